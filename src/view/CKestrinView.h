#pragma once

#include "dialogs/CFindDlg.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/ListViewTypes.h"

class CKestrinDoc;
class CListCtrl;
class CNoteInfo;
class CProfileFile;
class QHeaderView;

// The list of notes: one row per note with its title, category and
// creation time, and a padlock on locked notes. Rows point into the
// document and ask it for their texts when drawn. The view also carries
// out every note, category and password command; the main window shows
// its list and runs the commands.
class CKestrinView : public CCmdTarget
{
    DECLARE_MESSAGE_MAP()

public:
    // The list is made without a parent, for the main window to take in;
    // the password checks read the settings file.
    CKestrinView(CKestrinDoc& document, CProfileFile& settings);
    ~CKestrinView() override;

    CKestrinDoc* GetDocument() const { return &m_document; }
    CListCtrl& GetListCtrl() const { return *m_pListCtrl; }
    // The headings of the list's columns, whose widths the main window
    // keeps from one run to the next.
    QHeaderView* GetColumnHeader() const;

    // Builds the pictures and columns and fills the rows, once the
    // document has been read.
    void OnInitialUpdate();
    // The note a row shows, or nullptr for no such row.
    CNoteInfo* NoteAt(int row) const;
    // Puts one row per note in the list, in document order, at once.
    void FillRows();
    // Takes every row away: they point into the closed document.
    void OnDocumentClosed();
    // Ends an in-place title edit as Enter would, so that a command or
    // closing keeps it.
    void EndEditing();
    bool HasSelection() const { return SelectedRow() != -1; }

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

protected:
    // The list itself (CKestrinView.cpp).
    void OnBeginLabelEdit(NMLVDISPINFO& info, LRESULT& result);
    void OnEndLabelEdit(NMLVDISPINFO& info, LRESULT& result);
    // Sorts the rows by the column, ascending: titles and categories by
    // their text with letter case ignored, times by the moment they stand
    // for. The document's order does not change.
    void OnColumnClick(NMLISTVIEW& info, LRESULT& result);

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
    QWidget* GetWidget() const;

    CKestrinDoc& m_document;
    CProfileFile& m_settings;
    CImageList m_imageList;
    CListCtrl* m_pListCtrl;
    // The criteria of Find and Find Next, kept for the view's whole life.
    CFindDlg m_findDlg;
};
