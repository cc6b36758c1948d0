#include "store/CKestrinDoc.h"

#include "store/CNoteInfo.h"

#include "platform/core/CArchive.h"

namespace {
CObject* CreateDocument()
{
    return new CKestrinDoc;
}
} // namespace

const CRuntimeClass CKestrinDoc::classCKestrinDoc{"CKestrinDoc", CRuntimeClass::NOT_STORED, &CreateDocument};

CKestrinDoc::CKestrinDoc()
    : m_noteList(CNoteInfo::classCNoteInfo)
{
    m_noteList.SetLoadLimit(MAX_NOTES);
    m_noteList.SetElementMaker([this]() -> CObject* { return m_arena.Create<CNoteInfo>(); });
    m_categoryList.SetLoadLimit(MAX_CATEGORIES);
    for (const char16_t* category : {u"Meeting", u"Quick Note", u"Phone Call", u"Miscellaneous"})
        m_categoryList.Add(QString::fromUtf16(category));
}

CKestrinDoc::~CKestrinDoc()
{
    // Normally Close has destroyed the notes already; a document that never
    // opened (a refused file, say) still holds what it read.
    DestroyNotes();
}

void CKestrinDoc::Persist(CArchive& ar)
{
    ar.SetArena(&m_arena);
    m_noteList.Persist(ar);
    m_categoryList.Persist(ar);
}

CNoteInfo* CKestrinDoc::GetNoteAt(qsizetype index) const
{
    return static_cast<CNoteInfo*>(m_noteList.GetAt(index));
}

void CKestrinDoc::AddNote(CNoteInfo* note)
{
    m_noteList.AddTail(note);
}

bool CKestrinDoc::FindNote(const CNoteInfo* note) const
{
    return m_noteList.Find(note) >= 0;
}

void CKestrinDoc::RemoveNote(CNoteInfo* note)
{
    const qsizetype index = m_noteList.Find(note);
    if (index < 0)
        return;
    m_noteList.RemoveAt(index);
    DestroyNote(note);
}

qsizetype CKestrinDoc::FindCategory(const QString& category) const
{
    for (qsizetype i = 0; i < m_categoryList.GetSize(); ++i) {
        if (m_categoryList.GetAt(i) == category)
            return i;
    }
    return -1;
}

bool CKestrinDoc::QueryClose()
{
    if (!HasChanges())
        return true;
    if (!SaveDocument())
        return false;
    return CDocument::QueryClose();
}

void CKestrinDoc::Close()
{
    DestroyNotes();
    m_categoryList.RemoveAll();
    CDocument::Close();
}

void CKestrinDoc::DestroyNote(CNoteInfo* note)
{
    // A note in the arena gives its memory back with the arena.
    if (m_arena.Owns(note))
        note->~CNoteInfo();
    else
        delete note;
}

void CKestrinDoc::DestroyNotes()
{
    for (CObject* note : m_noteList)
        DestroyNote(static_cast<CNoteInfo*>(note));
    m_noteList.RemoveAll();
    m_arena.Clear();
}
