#pragma once

#include <QStringView>

// Orders two texts code unit by code unit, each unit folded to lower case
// first, as zero-terminated texts compare: negative, zero or positive as a
// sorts before, with or after b. A text ends at its first NUL, so a text
// comes before its longer forms and what follows a NUL never counts. The
// result is the difference of the first pair of folded units that differ.
int CompareNoCase(QStringView a, QStringView b);

