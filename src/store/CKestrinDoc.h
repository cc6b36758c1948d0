#pragma once

#include "core/CArena.h"
#include "core/CDataFile.h"

#include <QObject>
#include <QString>

#include <vector>

class CNoteInfo;

// The one document: every note and the list of categories that the note
// dialog offers. Every change goes through its operations, and each
// operation marks the document modified and signals the change, so that
// whoever shows the notes, or keeps a record of changes, follows it.
//
// Its arena owns the notes: each is made there, one large block for many
// notes rather than several allocations each, and the texts of the notes
// a file gives stay in the buffers the file was read into, which the arena
// keeps. A note taken out of the list is destroyed at once; its few bytes
// in the arena come back when the arena is cleared, once every note is
// destroyed (on Close or a new load). Nothing else points into the arena,
// as a note's texts copy their characters whenever they are copied (see
// CCompactText).
class CKestrinDoc : public QObject
{
    Q_OBJECT

public:
    // More than any real notebook holds; a file that claims more is
    // refused before it can make memory run out. The smallest note in a
    // file takes 10 bytes and about 48 in memory, so a file of a million
    // empty notes still loads within 1.25 times its size and 64 MB.
    static constexpr quint64 MAX_NOTES = 1'000'000;
    static constexpr quint64 MAX_CATEGORIES = 1'000'000;

    // What of a note a change touched.
    enum class NotePart {
        Title = 0x1,
        Category = 0x2,
        Text = 0x4,
        Lock = 0x8,
    };
    Q_DECLARE_FLAGS(NoteParts, NotePart)

    CKestrinDoc();
    ~CKestrinDoc() override;

    // The note list, then the category list, in the archive's direction.
    // Loading replaces both lists.
    void Persist(CArchive& ar);

    // The file the document is kept in: its path, what the last open or
    // save found, and how a save meets a file another program changed.
    CDataFile& DataFile() { return m_file; }
    const CDataFile& DataFile() const { return m_file; }
    const QString& GetPathName() const { return m_file.GetPathName(); }
    // What went wrong in the last failed open, save or copy.
    const QString& ErrorString() const { return m_file.ErrorString(); }
    // Reads the file at path (see CDataFile::Open) and clears the modified
    // flag; false, with ErrorString, when it cannot be read.
    bool OpenDocument(const QString& path);
    // Writes the whole document to its file (see CDataFile::Save) and
    // clears the modified flag; false when nothing was saved, and the flag
    // stays.
    bool SaveDocument();
    // Writes the whole document to a new file in the folder (see
    // CDataFile::WriteCopy); the modified flag stays as it is.
    QString WriteCopy(const QString& folder, const QString& word);

    bool HasChanges() const { return m_modified; }
    // Every operation below that changes the document marks it itself.
    void MarkModified() { m_modified = true; }

    qsizetype GetNoteCount() const { return qsizetype(m_noteList.size()); }
    CNoteInfo* GetNoteAt(qsizetype index) const { return m_noteList[size_t(index)]; }
    // Whether this very note (by identity) is in the list.
    bool FindNote(const CNoteInfo* note) const;

    // The changes a user makes to the notes. Each marks the document
    // modified and signals.
    //
    // Appends a note with the texts and lock word of this one, owned by the
    // document from then on; the note in the list.
    CNoteInfo* AddNote(CNoteInfo note);
    // Takes the note out of the list and destroys it; a note not in the
    // list is left alone and nothing is marked.
    void RemoveNote(CNoteInfo* note);
    void RetitleNote(CNoteInfo* note, const QString& title);
    // The body as the note keeps it: scrambled while it is locked.
    void EditNote(CNoteInfo* note, const QString& title, const QString& category, const QString& text);
    // Locks or unlocks the note, scrambling its body or restoring it.
    void SetNoteLocked(CNoteInfo* note, bool locked);

    qsizetype GetCategoryCount() const { return qsizetype(m_categoryList.size()); }
    const QString& GetCategoryAt(qsizetype index) const { return m_categoryList[size_t(index)]; }
    // The first index whose category equals the text exactly (case counts),
    // or -1.
    qsizetype FindCategory(const QString& category) const;
    // Appends the text and marks the document; callers look for duplicates
    // first.
    void AddCategory(const QString& category);
    // Appends a category typed into the note dialog. This one change marks
    // nothing: the category reaches the file with the next change that is
    // saved.
    void AddCategoryUnmarked(const QString& category);
    void RemoveCategory(qsizetype index);

    // Saves a modified document without a question; false when that save
    // fails, so the program stays open with its changes.
    bool QueryClose();
    // Destroys every note and empties both lists; notesReset tells
    // whatever shows them.
    void Close();

signals:
    // The note was appended to the list.
    void noteAdded(CNoteInfo* note);
    // Parts of the note changed.
    void noteChanged(CNoteInfo* note, CKestrinDoc::NoteParts parts);
    // The note has left the list; it is destroyed when the signal returns.
    void noteRemoved(CNoteInfo* note);
    // Every note was replaced at once: a file was read, or the document
    // closed and holds none.
    void notesReset();
    // A category was added or removed.
    void categoriesChanged();

private:
    void StoreNotes(CArchive& ar) const;
    void LoadNotes(CArchive& ar);
    void StoreCategories(CArchive& ar) const;
    void LoadCategories(CArchive& ar);
    void DestroyNotes();

    CDataFile m_file;
    bool m_modified = false;
    CArena m_arena;
    std::vector<CNoteInfo*> m_noteList;
    std::vector<QString> m_categoryList;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CKestrinDoc::NoteParts)
