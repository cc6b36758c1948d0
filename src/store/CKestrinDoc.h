#pragma once

#include "platform/core/CArena.h"
#include "platform/core/CDocument.h"
#include "platform/core/CObList.h"
#include "platform/core/CRuntimeClass.h"
#include "platform/core/CStringArray.h"

class CNoteInfo;

// The one document: every note, which it owns, and the list of categories
// that the note dialog offers.
//
// The notes it loads are made in its arena, one large block for many notes
// rather than several allocations each, and their texts stay in the
// buffers the file was read into, which the arena keeps. Notes added
// later are ordinary heap objects. The document tells the two apart when it
// destroys a note, and clears the arena only once every note is destroyed:
// nothing else points into the arena, as a note's texts copy their
// characters whenever they are copied (see CCompactText).
class CKestrinDoc : public CDocument
{
public:
    static const CRuntimeClass classCKestrinDoc;

    // More than any real notebook holds; a file that claims more is
    // refused before it can make memory run out. The smallest note in a
    // file takes 10 bytes and about 56 in memory, so a file of a million
    // empty notes still loads within 1.25 times its size and 64 MB.
    static constexpr quint64 MAX_NOTES = 1'000'000;
    static constexpr quint64 MAX_CATEGORIES = 1'000'000;

    CKestrinDoc();
    ~CKestrinDoc() override;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCKestrinDoc; }
    // The note list, then the category list, in the archive's direction.
    void Persist(CArchive& ar) override;

    qsizetype GetNoteCount() const { return m_noteList.GetCount(); }
    CNoteInfo* GetNoteAt(qsizetype index) const;
    // Appends the note; the document owns it from then on.
    void AddNote(CNoteInfo* note);
    // Whether this very note (by identity) is in the list.
    bool FindNote(const CNoteInfo* note) const;
    // Takes the note out of the list and destroys it.
    void RemoveNote(CNoteInfo* note);

    qsizetype GetCategoryCount() const { return m_categoryList.GetSize(); }
    QString GetCategoryAt(qsizetype index) const { return m_categoryList.GetAt(index); }
    // The first index whose category equals the text exactly (case counts),
    // or -1.
    qsizetype FindCategory(const QString& category) const;
    // Appends the text; callers look for duplicates first.
    void AddCategory(const QString& category) { m_categoryList.Add(category); }
    void RemoveCategory(qsizetype index) { m_categoryList.RemoveAt(index); }

    // Saves a modified document without a question; false when that save
    // fails, so the program stays open with its changes.
    bool QueryClose() override;
    // Destroys every note, empties both lists, then closes the document.
    void Close() override;

private:
    void DestroyNote(CNoteInfo* note);
    void DestroyNotes();

    CArena m_arena;
    CObList m_noteList;
    CStringArray m_categoryList;
};
