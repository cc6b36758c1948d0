#pragma once

#include <QString>

class QAbstractItemModel;

// Where a sorted list of a dialog places a new entry: after every entry
// that does not sort after it, letter case ignored, so equal entries keep
// the order in which they came.
int SortedRow(const QAbstractItemModel& model, const QString& text);
