#pragma once

#include "ui/CCaptionDialog.h"

#include <memory>

class CKestrinDoc;

namespace Ui {
class CCategoryListDlg;
}

// Adds categories to the document's list and removes them. Every change
// goes into the document when its button is pressed; closing the dialog,
// either way, undoes nothing. The list shows the categories sorted while
// the document keeps them in the order they came, so an entry is linked to
// the document's by its text, never by its position.
class CCategoryListDlg : public CCaptionDialog
{
public:
    CCategoryListDlg(CKestrinDoc& doc, CModalRuns& runs, QWidget* parent);
    ~CCategoryListDlg() override;

private:
    // "Add", or Enter in the box: the typed text without the blanks around
    // it, unless it is empty or listed already.
    void OnAddCategory();
    // "Delete": every selected entry.
    void OnDeleteCategory();
    void AddEntry(const QString& category);

    CKestrinDoc& m_doc;
    std::unique_ptr<Ui::CCategoryListDlg> m_ui;
};
