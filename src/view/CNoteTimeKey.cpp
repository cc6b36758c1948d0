/*
 * Orders time keys by their seconds, with texts that do not read after all that do, and breaks
 * ties by text.
 */
#include "view/CNoteTimeKey.h"

#include "core/TextCompare.h"

CNoteTimeKey::CNoteTimeKey(QStringView text, const DayHalves& halves)
    : m_text(text)
    , m_seconds(CNoteTime::Seconds(text, halves))
{
}

bool CNoteTimeKey::operator<(const CNoteTimeKey& other) const
{
    const bool read = m_seconds >= 0;
    const bool otherRead = other.m_seconds >= 0;
    // Exactly one side reads, and that one goes first.
    if (read != otherRead)
        return read;
    if (read && m_seconds != other.m_seconds)
        return m_seconds < other.m_seconds;
    return CompareNoCase(m_text, other.m_text) < 0;
}
