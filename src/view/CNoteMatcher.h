#pragma once

#include "view/CTextFinder.h"

#include <QString>

class CNoteInfo;

// The row test of Find and Find Next: whether a note's title, or unless
// only titles are searched its body, contains the search text.
//
// Without "match case" both sides are folded code unit by code unit
// (QChar::toCaseFolded of each unit), the search text once and the note's
// texts as they are read, so no folded copy of a body is ever made. A unit
// of a surrogate pair folds to itself, so letters beyond the basic plane
// compare exactly. QStringView::contains with Qt::CaseInsensitive is not
// used: it folds a whole pair as one character, and so misses a search
// text that begins with the second half of a pair even where the
// case-sensitive search finds it.
//
// A matcher only reads, and may test notes from several threads at once.
class CNoteMatcher
{
public:
    CNoteMatcher(const QString& searchText, bool matchCase, bool titlesOnly);

    // A locked body is searched in plain form without the password; the
    // note is never changed.
    bool Matches(const CNoteInfo& note) const;

private:
    // Titles and unlocked bodies.
    CTextFinder m_plain;
    // Locked bodies as they are stored, scrambled: compared through the
    // mask, unit by unit, so their plain form exists nowhere, not even for
    // the length of the search.
    CTextFinder m_scrambled;
    bool m_bTitlesOnly;
};
