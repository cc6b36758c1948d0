#include "view/CNoteMatcher.h"

#include "store/CNoteInfo.h"
#include "store/ScrambleText.h"

#include <algorithm>

namespace {

QChar FoldUnit(QChar unit)
{
    return unit.toCaseFolded();
}

QString Folded(QString text)
{
    std::ranges::transform(text, text.begin(), &FoldUnit);
    return text;
}

} // namespace

CNoteMatcher::CNoteMatcher(const QString& searchText, bool matchCase, bool titlesOnly)
    : m_strFind(matchCase ? searchText : Folded(searchText))
    , m_bMatchCase(matchCase)
    , m_bTitlesOnly(titlesOnly)
{
}

bool CNoteMatcher::Matches(const CNoteInfo& note) const
{
    if (Contains(note.m_strTitle, 0))
        return true;
    if (m_bTitlesOnly)
        return false;
    // A locked body is compared through the mask, unit by unit, so its
    // plain form exists nowhere, not even for the length of the search.
    return Contains(note.m_strText, note.IsLocked() ? SCRAMBLE_MASK : 0);
}

bool CNoteMatcher::Contains(QStringView text, char16_t mask) const
{
    if (m_bMatchCase && mask == 0)
        return text.contains(m_strFind, Qt::CaseSensitive);
    // The empty text is in every text, the empty one included.
    if (m_strFind.isEmpty())
        return true;
    const bool fold = !m_bMatchCase;
    const auto found = std::search(text.begin(), text.end(), m_strFind.begin(), m_strFind.end(),
                                   [mask, fold](QChar unit, QChar wanted) {
                                       const QChar plain(char16_t(unit.unicode() ^ mask));
                                       return (fold ? FoldUnit(plain) : plain) == wanted;
                                   });
    return found != text.end();
}
