#pragma once

#include "dialogs/CFindDlg.h"
#include "platform/core/CRuntimeClass.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListView.h"
#include "platform/ui/ListViewTypes.h"

class CKestrinDoc;
class CListCtrl;
class CNoteInfo;

// The list of notes: one row per note with its title, category and
// creation time, and a padlock on locked notes. Rows point into the
// document and ask it for their texts when drawn. The view also answers
// every note, category and password command.
class CKestrinView : public CListView
{
    DECLARE_MESSAGE_MAP()

public:
    static const CRuntimeClass classCKestrinView;

    CKestrinView();
    ~CKestrinView() override;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCKestrinView; }
    CKestrinDoc* GetDocument() const;
    void OnInitialUpdate() override;

    // The row comparison of a column sort: case-insensitive order of the
    // column's texts; any other column compares equal.
    static int CompareNotes(LPARAM first, LPARAM second, LPARAM column);

protected:
    bool PreCreateWindow(CREATESTRUCT& create) override;

    // The list itself (CKestrinView.cpp).
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnUpdateNeedSelection(CCmdUI* pCmdUI);

    // Notes: new, open, delete, lock (CKestrinViewNotes.cpp).
    void OnNoteNew();
    void OnNoteOpen();
    void OnNoteDelete();
    void OnNoteLock();

    // Find, the category list and the password (CKestrinViewSearch.cpp).
    void OnNoteFind();
    void OnNoteFindNext();
    void OnCategoryEdit();
    void OnPasswordChange();

private:
    // Notes: runs the unlock check and says so when the password was
    // wrong; true only for the user password.
    bool PassesUnlockCheck();
    // A column's text as a fixed copy, or LPSTR_TEXTCALLBACK.
    void SetRowText(int row, int column, const QString* text);
    void SetRowImage(int row, int image);

    // The first row from first on that the find criteria match, or -1.
    int FindRowFrom(int first) const;
    // Selects the row found and brings it into view, or says that none was.
    void ShowFindResult(int row);
    // Sets or clears a row's selected and focused states together.
    void SetRowSelection(int row, bool selected);

    bool BuildImageList();
    bool InsertColumns();
    void FillRows();
    // Puts the note's row on top, its texts asked of the note when drawn;
    // selected and focused when select is set. False when the list refuses.
    bool InsertNoteRow(const CNoteInfo* note, bool select);
    CNoteInfo* NoteAt(int row) const;
    int SelectedRow() const;

    CImageList m_imageList;
    CListCtrl* m_pListCtrl = nullptr;
    // The criteria of Find and Find Next, kept for the view's whole life.
    CFindDlg m_findDlg;
    // The text OnGetDispInfo last handed to the list, which copies it.
    QString m_displayText;
};
