#pragma once

#include <QStringView>

#include <array>
#include <string>

// Whether texts of UTF-16 code units hold one search text: the search of a
// single title or body, made for being run over a million of them.
//
// Each unit of a text is XORed with a mask before it is compared (a locked
// body is searched as it is stored, scrambled, so its plain form exists
// nowhere), then, unless the case must match, folded (CFoldTable) and
// compared with the search text folded the same way. No copy of a text is
// made.
//
// A text is read eight units at a time: the units that may stand where a
// match would begin and where it would end are tested in all eight places
// at once, and only places that pass both are compared in full.
class CTextFinder
{
public:
    // The search text is folded already when fold is set.
    CTextFinder(QStringView wanted, bool fold, char16_t mask);

    bool IsIn(QStringView text) const;

private:
    // The stored units that give one unit of the search text, repeated to
    // fill the array; count says how many differ, and is 0 when there are
    // more than the array holds.
    struct Variants
    {
        static constexpr int MOST = 4;
        std::array<char16_t, MOST> units{};
        int count = 0;
    };
    using Scan = bool (CTextFinder::*)(const char16_t* text, qsizetype starts) const;

    Variants VariantsOf(char16_t wanted) const;
    // Whether the search text matches the text from at on.
    bool MatchesAt(const char16_t* at) const;
    // Whether a match starts at one of the first starts places: place by
    // place, or eight at a time with the variants of the first and last
    // unit of the search text tested lane by lane (Count of each at most).
    bool ScanEachPlace(const char16_t* text, qsizetype starts) const;
    template <int Count>
    bool ScanBlocks(const char16_t* text, qsizetype starts) const;
    template <int Count>
    bool BlockMatches(const char16_t* text, qsizetype from) const;

    // Folded when fold is set, else as stored: XORed with the mask.
    std::u16string m_wanted;
    bool m_bFold;
    char16_t m_mask;
    Variants m_first;
    Variants m_last;
    Scan m_scan = &CTextFinder::ScanEachPlace;
};
