#pragma once

#include <QStringView>

// Orders two texts code unit by code unit, each unit folded to lower case
// first: negative, zero or positive as a sorts before, with or after b.
// The result is the difference of the first pair of folded units that
// differ, or of the lengths when one text is the start of the other.
int CompareNoCase(QStringView a, QStringView b);
