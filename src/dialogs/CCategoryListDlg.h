#pragma once

#include "platform/ui/CDialog.h"

class CKestrinDoc;

// Adds categories to the document's list and removes them. Every change
// goes into the document when its button is pressed; closing the dialog,
// either way, undoes nothing. The list box shows the categories sorted
// while the document keeps them in the order they came, so an entry is
// linked to the document's by its text, never by its position.
class CCategoryListDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:

    CCategoryListDlg(CKestrinDoc& doc, QWidget* parentWindow);

    bool OnInitDialog() override;

    // "Add", or Enter in the box: the typed text without the blanks around
    // it, unless it is empty or listed already.
    void OnAddCategory();
    // "Delete": every selected entry.
    void OnDeleteCategory();

private:
    CKestrinDoc& m_doc;
};
