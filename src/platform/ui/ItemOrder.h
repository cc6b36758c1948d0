#pragma once

#include <QAbstractItemModel>
#include <QString>

#include <algorithm>
#include <ranges>

// Sorted lists of list boxes and combo boxes. The dialog template asks for
// one; the control remembers it, and AddString asks.
inline constexpr char SORTED_LIST_PROPERTY[] = "kestrinSortedList";

inline void MarkSortedList(QObject& control)
{
    control.setProperty(SORTED_LIST_PROPERTY, true);
}

inline bool IsSortedList(const QObject& control)
{
    return control.property(SORTED_LIST_PROPERTY).toBool();
}

// Where a sorted list places a new entry: after every entry that does not
// sort after it, letter case ignored, so equal entries keep the order in
// which they came.
inline int SortedRow(const QAbstractItemModel& model, const QString& text)
{
    const auto rows = std::views::iota(0, model.rowCount());
    const auto place = std::ranges::partition_point(rows, [&](int row) {
        return QString::compare(model.index(row, 0).data().toString(), text, Qt::CaseInsensitive) <= 0;
    });
    return static_cast<int>(place - rows.begin());
}

// Where AddString puts an entry: its sorted place, or the end.
inline int AddStringRow(const QObject& control, const QAbstractItemModel& model, const QString& text)
{
    return IsSortedList(control) ? SortedRow(model, text) : model.rowCount();
}
