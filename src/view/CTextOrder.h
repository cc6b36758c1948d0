#pragma once

#include <QStringView>

#include <vector>

// The order of texts by CompareNoCase (each unit folded to lower case, a
// text ending at its first NUL and coming before its longer forms), found
// eight folded units at a time: the texts are sorted by their first eight
// units held in two integers, then each run that agrees in them and goes
// on is sorted by its next eight, and so on. A sort thus compares integers
// only, and reads each text once per eight units that it shares with
// another, in order, rather than at every comparison from wherever it lies
// in memory; titles that begin alike ("Meeting notes ...") cost little.
// Texts equal by CompareNoCase come in no particular order.
class CTextOrder
{
public:
    // The places of the texts in their order: first the place of the
    // smallest. The texts are read while this runs only.
    static std::vector<int> Of(const std::vector<QStringView>& texts);
};
