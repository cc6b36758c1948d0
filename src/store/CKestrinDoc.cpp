/*
 * Keeps the notes and categories, and sends every change through methods that mark the document
 * modified and emit a signal. Notes are made in m_arena and listed by pointer in m_noteList.
 * Removing a note runs its destructor at once, but its memory comes back only when DestroyNotes
 * clears the arena. Persist writes or reads the notes, then the categories, through a CArchive
 * that m_file hands to it as the callback of OpenDocument, SaveDocument and WriteCopy.
 */
#include "store/CKestrinDoc.h"

#include "store/CNoteInfo.h"
#include "store/ScrambleText.h"

#include "core/CArchive.h"

#include <algorithm>

namespace {
// The smallest entries a data file can hold: a null tag in the note list,
// a text's one length byte in the category list.
constexpr qint64 SMALLEST_NOTE = 2;
constexpr qint64 SMALLEST_CATEGORY = 1;
} // namespace

CKestrinDoc::CKestrinDoc()
{
    // The categories a new document starts with; loading a file replaces them all, since
    // LoadCategories resizes the list to the file's count.
    for (const char16_t* category : {u"Meeting", u"Quick Note", u"Phone Call", u"Miscellaneous"})
        m_categoryList.push_back(QString::fromUtf16(category));
}

CKestrinDoc::~CKestrinDoc()
{
    // Normally Close has destroyed the notes already; a document that never
    // opened (a refused file, say) still holds what it read.
    DestroyNotes();
}

void CKestrinDoc::Persist(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Categories follow the notes, the order in which LoadNotes and then LoadCategories read
        // them back.
        StoreNotes(ar);
        StoreCategories(ar);
        return;
    }
    // The old notes are destroyed and the arena cleared before the archive is pointed at it, so
    // the texts read next land in an emptied arena.
    DestroyNotes();
    ar.SetArena(&m_arena);
    LoadNotes(ar);
    LoadCategories(ar);
    emit notesReset();
}

void CKestrinDoc::StoreNotes(CArchive& ar) const
{
    ar.WriteCount(quint64(m_noteList.size()), MAX_NOTES);
    for (const CNoteInfo* note : m_noteList) {
        ar.WriteObjectTag(CNoteInfo::ARCHIVE_CLASS);
        note->Store(ar);
    }
}

void CKestrinDoc::LoadNotes(CArchive& ar)
{
    const quint64 count = ar.ReadCount(SMALLEST_NOTE, MAX_NOTES);
    m_noteList.reserve(size_t(count));
    // A null entry counts toward the file's count but adds no note, so the list can end up shorter
    // than count.
    for (quint64 i = 0; i < count; ++i) {
        // A null entry holds no note.
        if (!ar.ReadObjectTag(CNoteInfo::ARCHIVE_CLASS))
            continue;
        // In the list before its fields are read, so that a note whose
        // load fails is destroyed with the others.
        CNoteInfo* const note = m_arena.Create<CNoteInfo>();
        m_noteList.push_back(note);
        note->Load(ar);
    }
}

void CKestrinDoc::StoreCategories(CArchive& ar) const
{
    ar.WriteCount(quint64(m_categoryList.size()), MAX_CATEGORIES);
    for (const QString& category : m_categoryList)
        ar.WriteString(category);
}

void CKestrinDoc::LoadCategories(CArchive& ar)
{
    const quint64 count = ar.ReadCount(SMALLEST_CATEGORY, MAX_CATEGORIES);
    // Resizing and then overwriting every slot drops the categories held before; a count of 0
    // leaves the list empty.
    m_categoryList.resize(size_t(count));
    for (QString& category : m_categoryList)
        category = ar.ReadString();
}

CNoteInfo* CKestrinDoc::AddNote(CNoteInfo note)
{
    CNoteInfo* const added = m_arena.Create<CNoteInfo>(std::move(note));
    m_noteList.push_back(added);
    MarkModified();
    emit noteAdded(added);
    return added;
}

bool CKestrinDoc::FindNote(const CNoteInfo* note) const
{
    return std::find(m_noteList.begin(), m_noteList.end(), note) != m_noteList.end();
}

void CKestrinDoc::RemoveNote(CNoteInfo* note)
{
    const auto found = std::find(m_noteList.begin(), m_noteList.end(), note);
    if (found == m_noteList.end())
        return;
    // The signal goes out while the note is still alive, and only then is the note destroyed; its
    // arena bytes stay until the next clear.
    m_noteList.erase(found);
    MarkModified();
    emit noteRemoved(note);
    note->~CNoteInfo();
}

void CKestrinDoc::RetitleNote(CNoteInfo* note, const QString& title)
{
    note->m_strTitle = title;
    MarkModified();
    emit noteChanged(note, NotePart::Title);
}

void CKestrinDoc::EditNote(CNoteInfo* note, const QString& title, const QString& category, const QString& text)
{
    note->m_strCategory = category;
    note->m_strText = text;
    note->m_strTitle = title;
    MarkModified();
    emit noteChanged(note, NotePart::Title | NotePart::Category | NotePart::Text);
}

void CKestrinDoc::SetNoteLocked(CNoteInfo* note, bool locked)
{
    // Locking sets 234 and scrambles the body; unlocking sets 174 and scrambles once more, which
    // restores it.
    note->m_nLockState = locked ? NOTE_LOCKED : NOTE_UNLOCKED;
    // Scrambling is its own inverse: the same call hides and restores.
    ScrambleText(note->m_strText);
    MarkModified();
    emit noteChanged(note, NotePart::Lock | NotePart::Text);
}

qsizetype CKestrinDoc::FindCategory(const QString& category) const
{
    const auto found = std::find(m_categoryList.begin(), m_categoryList.end(), category);
    return found == m_categoryList.end() ? -1 : qsizetype(found - m_categoryList.begin());
}

void CKestrinDoc::AddCategory(const QString& category)
{
    AddCategoryUnmarked(category);
    MarkModified();
}

void CKestrinDoc::AddCategoryUnmarked(const QString& category)
{
    m_categoryList.push_back(category);
    emit categoriesChanged();
}

void CKestrinDoc::RemoveCategory(qsizetype index)
{
    m_categoryList.erase(m_categoryList.begin() + index);
    MarkModified();
    emit categoriesChanged();
}

bool CKestrinDoc::OpenDocument(const QString& path)
{
    if (!m_file.Open(path, [this](CArchive& ar) { Persist(ar); }))
        return false;
    // The flag is cleared only when the open succeeded; a failed open leaves it as it was.
    m_modified = false;
    return true;
}

bool CKestrinDoc::SaveDocument()
{
    if (!m_file.Save([this](CArchive& ar) { Persist(ar); }))
        return false;
    m_modified = false;
    return true;
}

QString CKestrinDoc::WriteCopy(const QString& folder, const QString& word)
{
    return m_file.WriteCopy(folder, word, [this](CArchive& ar) { Persist(ar); });
}

bool CKestrinDoc::QueryClose()
{
    // An unchanged document closes at once; otherwise the result is that of the save.
    return !HasChanges() || SaveDocument();
}

void CKestrinDoc::Close()
{
    DestroyNotes();
    // Gives the list's storage back, as the notes' has gone.
    std::vector<QString>().swap(m_categoryList);
    emit notesReset();
}

void CKestrinDoc::DestroyNotes()
{
    for (CNoteInfo* note : m_noteList)
        note->~CNoteInfo();
    // Swapping with an empty vector gives the pointer array's storage back, not just its size; the
    // arena is cleared last, after every destructor has run.
    std::vector<CNoteInfo*>().swap(m_noteList);
    m_arena.Clear();
}
