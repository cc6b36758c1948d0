#include "view/CNoteTextKey.h"

#include "platform/core/TextCompare.h"

namespace {
constexpr qsizetype UNITS_PER_WORD = 4;
} // namespace

CNoteTextKey::CNoteTextKey(QStringView text)
    : m_text(text)
{
    // Past the text's end, or its first NUL, every unit counts as 0, the
    // smallest: a text sorts before its longer forms, as CompareNoCase has
    // it.
    bool ended = false;
    for (qsizetype i = 0; i < 2 * UNITS_PER_WORD; ++i) {
        const quint64 unit = ended || i >= text.size() ? 0 : text[i].toLower().unicode();
        ended = unit == 0;
        quint64& word = i < UNITS_PER_WORD ? m_high : m_low;
        word = (word << 16) | unit;
    }
}

bool CNoteTextKey::operator<(const CNoteTextKey& other) const
{
    if (m_high != other.m_high)
        return m_high < other.m_high;
    if (m_low != other.m_low)
        return m_low < other.m_low;
    return CompareNoCase(m_text, other.m_text) < 0;
}
