/*
 * Walks a view of a text line by line through one start offset. Next moves the offset past each
 * LF, SkipBlank tries each line on a copy, and Rest measures what is left without moving.
 */
#include "kestrin-file/import/TextLines.h"

#include <algorithm>

QStringView TextLines::Next()
{
    const qsizetype end = m_text.indexOf(u'\n', m_start);
    if (end < 0) {
        const QStringView last = m_text.sliced(m_start);
        // One past the size marks the end, so an empty last line is still returned once before
        // AtEnd.
        m_start = m_text.size() + 1;
        return last;
    }
    const QStringView line = m_text.sliced(m_start, end - m_start);
    m_start = end + 1;
    return line;
}

void TextLines::SkipBlank()
{
    while (!AtEnd()) {
        TextLines ahead = *this;
        if (!IsBlank(ahead.Next()))
            return;
        *this = ahead;
    }
}

std::pair<qsizetype, qsizetype> TextLines::Rest() const
{
    if (AtEnd())
        return {m_text.size(), 0};
    qsizetype end = m_text.size();
    for (;;) {
        // The last line left, from its start to end.
        const qsizetype lineStart = end > m_start ? std::max(m_text.lastIndexOf(u'\n', end - 1) + 1, m_start) : m_start;
        if (!IsBlank(m_text.sliced(lineStart, end - lineStart)))
            return {m_start, end - m_start};
        // Every line left is blank, which gives an empty rest.
        if (lineStart == m_start)
            return {m_start, 0};
        end = lineStart - 1; // its LF goes too
    }
}
