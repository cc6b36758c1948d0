/*
 * Builds notes and moves their four texts and lock word through a CArchive. Store and Load follow
 * the same field order, which is the data file's layout.
 */
#include "store/CNoteInfo.h"

#include "store/ScrambleText.h"

CNoteInfo::CNoteInfo(QStringView time, QStringView title, QStringView category, QStringView text, quint32 lockState)
    : m_strTime(time)
    , m_strTitle(title)
    , m_strCategory(category)
    , m_strText(text)
    , m_nLockState(lockState)
{
}

CNoteInfo CNoteInfo::WithPlainText(QStringView time, QStringView title, QStringView category, QStringView plainText,
                                   quint32 lockState)
{
    CNoteInfo note(time, title, category, plainText, lockState);
    // Only lock word 234 scrambles; a note made with 174, or any other word, keeps its body plain.
    if (note.IsLocked())
        ScrambleText(note.m_strText);
    return note;
}

void CNoteInfo::Store(CArchive& ar) const
{
    ar.WriteString(m_strTime);
    ar.WriteString(m_strTitle);
    ar.WriteString(m_strCategory);
    ar.WriteString(m_strText);
    ar.WriteDWord(m_nLockState);
}

void CNoteInfo::Load(CArchive& ar)
{
    // The fields are read in exactly the order Store writes them.
    ar.ReadString(m_strTime);
    ar.ReadString(m_strTitle);
    ar.ReadString(m_strCategory);
    ar.ReadString(m_strText);
    m_nLockState = ar.ReadDWord();
}
