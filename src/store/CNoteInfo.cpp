#include "store/CNoteInfo.h"

#include "platform/core/CArchive.h"

namespace {
CObject* CreateNote()
{
    return new CNoteInfo;
}
} // namespace

const CRuntimeClass CNoteInfo::classCNoteInfo{"CNoteInfo", 1, &CreateNote};

// Registered before start-up, so the archive can make notes by class name.
static const CRuntimeClass::Registration registerNote(CNoteInfo::classCNoteInfo);

void CNoteInfo::Persist(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteString(m_strTime);
        ar.WriteString(m_strTitle);
        ar.WriteString(m_strCategory);
        ar.WriteString(m_strText);
        ar.WriteDWord(m_nLockState);
        return;
    }
    ar.ReadString(m_strTime);
    ar.ReadString(m_strTitle);
    ar.ReadString(m_strCategory);
    ar.ReadString(m_strText);
    m_nLockState = ar.ReadDWord();
}
