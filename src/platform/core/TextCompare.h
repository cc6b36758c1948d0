#pragma once

#include <QString>
#include <QStringView>

// Orders two texts code unit by code unit, each unit folded to lower case
// first: negative, zero or positive as a sorts before, with or after b.
// The result is the difference of the first pair of folded units that
// differ, or of the lengths when one text is the start of the other.
int CompareNoCase(QStringView a, QStringView b);

// The text with each unit folded as CompareNoCase folds it: two folded
// texts in plain code-unit order are in CompareNoCase's order, so a sort
// can fold each text once rather than at every comparison.
QString FoldedForCompare(QStringView text);
