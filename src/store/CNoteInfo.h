#pragma once

#include "core/CArchive.h"
#include "core/CCompactText.h"

#include <QStringView>

inline constexpr quint32 NOTE_UNLOCKED = 174;
inline constexpr quint32 NOTE_LOCKED = 234;

// One note. While it is locked, m_strText holds the scrambled body, in
// memory and in the data file; the other texts are always plain.
//
// The texts are compact (one pointer each, nothing more when empty), so
// that a million notes fit in memory in proportion to their file. They
// read like QStrings: QStringView takes them as they are, and they convert
// to a QString of its own. The notes of a document live in its arena (see
// CKestrinDoc).
class CNoteInfo
{
public:
    // The longest texts the window and kestrin-file let a note take, in
    // code units; a line break of the body counts two. A longer text read
    // from a file is kept as it is.
    static constexpr int TITLE_LIMIT = 64;
    static constexpr int CATEGORY_LIMIT = 24;
    static constexpr int TEXT_LIMIT = 2048;

    // The class record in front of the notes in the data file.
    static constexpr CArchive::ObjectClass ARCHIVE_CLASS{"CNoteInfo", 1};

    CNoteInfo() = default;
    // A note with the texts as it keeps them: a locked note's body
    // scrambled. Any lock word is taken.
    CNoteInfo(QStringView time, QStringView title, QStringView category, QStringView text,
              quint32 lockState = NOTE_UNLOCKED);
    // The same from a plain body, which a locked note scrambles.
    static CNoteInfo WithPlainText(QStringView time, QStringView title, QStringView category, QStringView plainText,
                                   quint32 lockState);

    // The four texts, then the lock word as 4 raw bytes. The lock word is
    // taken unchanged: a value other than 174 or 234 is kept as it is.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    // Only 234 counts as locked; any other lock word is unlocked.
    bool IsLocked() const { return m_nLockState == NOTE_LOCKED; }

    CCompactText m_strTime;
    CCompactText m_strTitle;
    CCompactText m_strCategory;
    CCompactText m_strText;
    quint32 m_nLockState = NOTE_UNLOCKED;
};
