/*
 * Binary-searches the rows' first-column texts, which must already be sorted ignoring case, for
 * where a new entry's row goes.
 */
#include "ui/SortedRow.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <ranges>

int SortedRow(const QAbstractItemModel& model, const QString& text)
{
    const auto rows = std::views::iota(0, model.rowCount());
    // The first row sorting after text is the place; for example, B among A, B, C gives 2.
    const auto place = std::ranges::partition_point(rows, [&](int row) {
        return QString::compare(model.index(row, 0).data().toString(), text, Qt::CaseInsensitive) <= 0;
    });
    return static_cast<int>(place - rows.begin());
}
