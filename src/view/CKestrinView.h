#pragma once

#include "platform/ui/CImageList.h"
#include "platform/ui/CListView.h"
#include "platform/ui/ListViewTypes.h"

#include <QString>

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
    CKestrinView();
    ~CKestrinView() override;

    CKestrinDoc* GetDocument() const;
    void OnInitialUpdate() override;

    // The note a row shows, or nullptr for no such row.
    CNoteInfo* NoteAt(int row) const;
    // Puts one row per note in the list, in document order, at once.
    void FillRows();

protected:
    bool PreCreateWindow(CREATESTRUCT& create) override;

    // The list itself (CKestrinView.cpp).
    void OnBeginLabelEdit(NMLVDISPINFO& info, LRESULT& result);
    void OnEndLabelEdit(NMLVDISPINFO& info, LRESULT& result);
    // Sorts the rows by the column, ascending: titles and categories by
    // their text with letter case ignored, times by the moment they stand
    // for. The document's order does not change.
    void OnColumnClick(NMLISTVIEW& info, LRESULT& result);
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
    // A column's text as a fixed copy.
    void SetRowText(int row, int column, const QString& text);
    void SetRowImage(int row, int image);

    // The first row from first on that the find criteria match, or -1.
    int FindRowFrom(int first) const;
    // Selects the row found and brings it into view, or says that none was.
    void ShowFindResult(int row);
    // Sets or clears a row's selected and focused states together.
    void SetRowSelection(int row, bool selected);

    bool BuildImageList();
    bool InsertColumns();
    // Puts the note's row on top, its texts asked of the note when drawn;
    // selected and focused when select is set. False when the list refuses.
    bool InsertNoteRow(CNoteInfo* note, bool select);
    int SelectedRow() const;

    CImageList m_imageList;
    CListCtrl* m_pListCtrl = nullptr;
    // The criteria of Find and Find Next, kept for the view's whole life:
    // what the last confirmed Find took.
    QString m_strFind;
    bool m_bMatchCase = false;
    bool m_bTitlesOnly = false;
};
