#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CRuntimeClass.h"

#include <QString>

inline constexpr quint32 NOTE_UNLOCKED = 174;
inline constexpr quint32 NOTE_LOCKED = 234;

// One note. While it is locked, m_strText holds the scrambled body, in
// memory and in the data file; the other texts are always plain.
class CNoteInfo : public CObject
{
public:
    static const CRuntimeClass classCNoteInfo;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCNoteInfo; }
    // The four texts, then the lock word as 4 raw bytes. The lock word is
    // taken unchanged: a value other than 174 or 234 is kept as it is.
    void Persist(CArchive& ar) override;

    // Only 234 counts as locked; any other lock word is unlocked.
    bool IsLocked() const { return m_nLockState == NOTE_LOCKED; }

    QString m_strTime;
    QString m_strTitle;
    QString m_strCategory;
    QString m_strText;
    quint32 m_nLockState = NOTE_UNLOCKED;
};
