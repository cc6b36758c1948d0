#pragma once

#include "ui/CCaptionDialog.h"

#include <QString>

#include <memory>

class CKestrinDoc;

namespace Ui {
class CNoteDlg;
}

// A note's title, category and body, for New Note and Open Note. The
// category box offers the document's categories, and a category typed in
// that the document does not have yet joins its list when the dialog is
// confirmed. A locked note's body is plain here and nowhere else in the
// program, so the dialog wipes each copy of the body it holds: the one it
// was given when the text is read back, and the last one when it goes.
class CNoteDlg : public CCaptionDialog
{
public:
    // The document whose categories the dialog offers and extends.
    CNoteDlg(CKestrinDoc& doc, CModalRuns& runs, QWidget* parent);
    ~CNoteDlg() override;

    void SetTitle(const QString& title);
    QString Title() const;
    // The category as stored; once confirmed, as typed less the blanks
    // around it.
    void SetCategory(const QString& category);
    QString Category() const;
    // The body, with CR LF line breaks: the one given until the dialog is
    // confirmed, then the one read back.
    void SetText(QString text);
    QString Text() const { return m_strText; }

protected:
    bool Validate() override;

private:
    CKestrinDoc& m_doc;
    std::unique_ptr<Ui::CNoteDlg> m_ui;
    QString m_strText;
};
