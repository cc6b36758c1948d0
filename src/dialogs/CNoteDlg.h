#pragma once

#include "platform/ui/CDialog.h"

#include <QString>

class CKestrinDoc;

// A note's title, category and body, for New Note and Open Note. The
// category box offers the document's categories, and a category typed in
// that the document does not have yet joins its list when the dialog is
// confirmed. A locked note's body is plain here and nowhere else in the
// program, so the dialog wipes each copy of the body it lets go: the one
// it was given when the text is read back, and the last one when it goes.
class CNoteDlg : public CDialog
{
public:

    // The document whose categories the dialog offers and extends.
    CNoteDlg(CKestrinDoc& doc, QWidget* parentWindow);
    ~CNoteDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    QString m_strCategory;
    // The body, with CR LF line breaks.
    QString m_strText;
    QString m_strTitle;

private:
    CKestrinDoc& m_doc;
};
