#include "view/CNoteMatcher.h"

#include "store/CNoteInfo.h"
#include "store/ScrambleText.h"
#include "view/CFoldTable.h"

#include <algorithm>

namespace {

QString Folded(QString text)
{
    const CFoldTable& table = CFoldTable::Instance();
    std::ranges::transform(text, text.begin(), [&table](QChar unit) { return QChar(table.Fold(unit.unicode())); });
    return text;
}

} // namespace

CNoteMatcher::CNoteMatcher(const QString& searchText, bool matchCase, bool titlesOnly)
    : m_plain(matchCase ? searchText : Folded(searchText), !matchCase, 0)
    , m_scrambled(matchCase ? searchText : Folded(searchText), !matchCase, SCRAMBLE_MASK)
    , m_bTitlesOnly(titlesOnly)
{
}

bool CNoteMatcher::Matches(const CNoteInfo& note) const
{
    if (m_plain.IsIn(note.m_strTitle))
        return true;
    if (m_bTitlesOnly)
        return false;
    return (note.IsLocked() ? m_scrambled : m_plain).IsIn(note.m_strText);
}
