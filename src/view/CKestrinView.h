#pragma once

#include <QObject>
#include <QString>

class CKestrinDoc;
class CLocalTime;
class CModalRuns;
class CNoteInfo;
class CNoteListModel;
class CNoteListView;
class CProfileFile;
class QHeaderView;
class QWidget;

// The list of notes: one row per note with its title, category and
// creation time, and a padlock on locked notes. Rows point into the
// document and ask it for their texts when drawn; sorting reorders the
// rows, never the document. The view also carries out every note,
// category and password command; the main window shows its list and runs
// the commands.
class CKestrinView : public QObject
{
    Q_OBJECT

public:
    // The list is made in the window, which owns it and its rows; the
    // password checks read the settings file, and the dialogs and messages
    // come up through the modal runs.
    CKestrinView(CKestrinDoc& document, CProfileFile& settings, CModalRuns& runs, const CLocalTime& clock,
                 QWidget& window);

    CKestrinDoc* GetDocument() const { return &m_document; }
    CNoteListView& GetList() const { return *m_list; }
    CNoteListModel& GetModel() const { return *m_model; }
    // The headings of the list's columns, whose widths the main window
    // keeps from one run to the next.
    QHeaderView* GetColumnHeader() const;

    // Gives the rows their pictures, once the document has been read.
    void OnInitialUpdate();
    // The note a row shows, or nullptr for no such row.
    CNoteInfo* NoteAt(int row) const;
    // Ends an in-place title edit as Enter would, so that a command or
    // closing keeps it.
    void EndEditing();
    bool HasSelection() const;
    // Sorts the rows by the column, ascending: titles and categories by
    // their text with letter case ignored, times by the moment they stand
    // for. The document's order does not change.
    void SortByColumn(int column);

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

signals:
    // A row was selected, or the selection went.
    void selectionChanged();

private:
    // Notes: runs the unlock check and says so when the password was
    // wrong; true only for the user password.
    bool PassesUnlockCheck();

    // The first row from first on that the find criteria match, or -1.
    int FindRowFrom(int first) const;
    // Selects the row found and brings it into view, or says that none was.
    void ShowFindResult(int row);
    int SelectedRow() const;
    // The title of the row's note, as the announcements quote it.
    QString TitleAt(int row) const;

    CKestrinDoc& m_document;
    CProfileFile& m_settings;
    CModalRuns& m_runs;
    // The moment a new note is made, and the locale the Time order reads.
    const CLocalTime& m_clock;
    CNoteListModel* m_model;
    CNoteListView* m_list;
    // The criteria of Find and Find Next, kept for the view's whole life:
    // what the last confirmed Find took.
    QString m_strFind;
    bool m_bMatchCase = false;
    bool m_bTitlesOnly = false;
};
