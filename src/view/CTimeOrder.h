#pragma once

#include "view/CNoteTimeKey.h"

#include <vector>

// The order of time keys (see CNoteTimeKey), found without comparing keys
// one by one: the moments are sorted as plain integers, those that do not
// read as one going last, and only runs of equal moments are then put in
// the order of their texts (see CTextOrder). With a million notes, few
// moments are equal, so the sort moves small entries and rarely reads a
// text.
class CTimeOrder
{
public:
    // The places of the keys in their order: first the place of the
    // smallest. The keys' texts are read while this runs only.
    static std::vector<int> Of(const std::vector<CNoteTimeKey>& keys);
};
