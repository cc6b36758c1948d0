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

bool CNoteMatcher::Matches(CNoteInfo& note) const
{
    if (Contains(note.m_strTitle))
        return true;
    return !m_bTitlesOnly && BodyContains(note);
}

bool CNoteMatcher::Contains(QStringView text) const
{
    if (m_bMatchCase)
        return text.contains(m_strFind, Qt::CaseSensitive);
    // The empty text is in every text, the empty one included.
    if (m_strFind.isEmpty())
        return true;
    const auto found = std::search(text.begin(), text.end(), m_strFind.begin(), m_strFind.end(),
                                   [](QChar unit, QChar folded) { return FoldUnit(unit) == folded; });
    return found != text.end();
}

bool CNoteMatcher::BodyContains(CNoteInfo& note) const
{
    if (!note.IsLocked())
        return Contains(note.m_strText);
    ScrambleText(note.m_strText);
    const bool found = Contains(note.m_strText);
    ScrambleText(note.m_strText);
    return found;
}
