/*
 * Runs each note through two finders built from one search text: titles always go through the
 * plain one, and bodies go through the masked one when the note is locked, else through the plain
 * one.
 */
#include "view/CNoteMatcher.h"

#include "store/CNoteInfo.h"
#include "store/ScrambleText.h"
#include "view/CFoldTable.h"

#include <algorithm>

namespace {

// The search text as the finders take it: folded unless the case must
// match.
QString SearchForm(QString text, bool matchCase)
{
    // The search text is folded with the same table the finders use on texts, so both sides meet
    // in one form.
    if (!matchCase) {
        const CFoldTable& table = CFoldTable::Instance();
        std::ranges::transform(text, text.begin(), [&table](QChar unit) { return QChar(table.Fold(unit.unicode())); });
    }
    return text;
}

} // namespace

CNoteMatcher::CNoteMatcher(const QString& searchText, bool matchCase, bool titlesOnly)
    : m_plain(SearchForm(searchText, matchCase), !matchCase, 0)
    , m_scrambled(SearchForm(searchText, matchCase), !matchCase, SCRAMBLE_MASK)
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
