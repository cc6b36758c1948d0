/*
 * The table behind a list control: each row keeps an opaque item, an image index and, per column,
 * either a fixed text or nothing, in which case the text source is asked for it each time the cell
 * is read. Inserting a column shifts every row's fixed-column bits and texts so they stay with
 * their columns. Display, decoration, tooltip and accessibility roles are all derived in data()
 * from CellText and the image list. ApplyOrder reorders rows in bulk and remaps persistent
 * indexes, so selections follow their rows.
 */
#include "platform/ui/CListCtrlModel.h"

#include "platform/ui/CImageList.h"

#include <algorithm>

namespace {

constexpr size_t MAX_COLUMNS = 32;
static_assert(sizeof(CListCtrlModel::Row) <= 24, "a row stays small");

// No value at all for an empty text, so that views fall back to their own.
QVariant OrNothing(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

CListCtrlModel::CListCtrlModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int CListCtrlModel::InsertColumn(int column, const QString& heading)
{
    // Column may equal the column count, which appends. The 32-column cap keeps every column
    // within a quint32 bit mask.
    if (column < 0 || column > int(m_headings.size()) || m_headings.size() >= MAX_COLUMNS)
        return -1;
    beginInsertColumns(QModelIndex(), column, column);
    m_headings.insert(m_headings.begin() + column, heading);
    ShiftColumns(column);
    endInsertColumns();
    return column;
}

// Example for column 1 and fixedColumns 0b101: below is 0b1, the result is 1 | (0b100 << 1) =
// 0b1001, so column 0 stays and old column 2 becomes 3.
void CListCtrlModel::ShiftColumns(int column)
{
    const quint32 below = (1u << column) - 1;
    for (Row& row : m_rows) {
        row.fixedColumns = (row.fixedColumns & below) | ((row.fixedColumns & ~below) << 1);
        // A row whose texts end before the new column needs no insertion, since its bits beyond
        // that point are clear.
        if (row.fixed && int(row.fixed->texts.size()) > column)
            row.fixed->texts.insert(row.fixed->texts.begin() + column, QString());
    }
}

void CListCtrlModel::ResetRows(std::vector<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CListCtrlModel::InsertRow(int place, void* item, int image)
{
    if (place < 0 || m_headings.empty())
        return -1;
    // A place past the end appends: with 3 rows, place 100 becomes 3.
    place = std::min(place, rowCount());
    beginInsertRows(QModelIndex(), place, place);
    m_rows.insert(m_rows.begin() + place, Row{item, image, 0, {}});
    endInsertRows();
    return place;
}

// Row and column must be in range; nothing here checks them.
void CListCtrlModel::SetCellText(int row, int column, const QString& text)
{
    Row& entry = m_rows[size_t(row)];
    entry.fixedColumns |= 1u << column;
    if (!entry.fixed)
        entry.fixed = new FixedTexts;
    std::vector<QString>& texts = entry.fixed->texts;
    // Growing fills lower columns with empty strings, but their bits stay clear, so CellText still
    // asks the text source for them.
    if (int(texts.size()) <= column)
        texts.resize(size_t(column) + 1);
    texts[size_t(column)] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole, Qt::EditRole});
}

void CListCtrlModel::SetImage(int row, int image)
{
    Row& entry = m_rows[size_t(row)];
    // Leaves an unchanged image alone, so no repaint is signalled.
    if (entry.image == image)
        return;
    entry.image = image;
    // The tooltip and accessible texts come from the image too, so they change with it.
    emit dataChanged(index(row, 0), index(row, 0),
                     {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole});
}

void CListCtrlModel::RemoveRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void CListCtrlModel::RemoveAllRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// newOrder must name each current row exactly once.
void CListCtrlModel::ApplyOrder(const std::vector<int>& newOrder)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_reorderedRows.reserve(m_rows.size());
    std::vector<int> newPlace(m_rows.size());
    // The rows are gathered in no order in memory: each is asked for a few
    // places before it is moved.
    constexpr size_t ROWS_AHEAD = 16;
    for (size_t place = 0; place < newOrder.size(); ++place) {
        if (place + ROWS_AHEAD < newOrder.size())
            __builtin_prefetch(&m_rows[size_t(newOrder[place + ROWS_AHEAD])]);
        m_reorderedRows.push_back(std::move(m_rows[size_t(newOrder[place])]));
        // newPlace inverts newOrder: for {2,0,1}, newPlace becomes {1,2,0}, so old row 2 now sits
        // at place 0.
        newPlace[size_t(newOrder[place])] = int(place);
    }
    m_rows.swap(m_reorderedRows);
    // Keeps the capacity for the next sort while dropping the moved-from rows.
    m_reorderedRows.clear();
    // The remapping must come before layoutChanged, so views see selections already at their rows'
    // new places.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after << index(newPlace[size_t(old.row())], old.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString CListCtrlModel::CellText(int row, int column) const
{
    const Row& entry = m_rows[size_t(row)];
    if (entry.fixedColumns & (1u << column))
        return entry.fixed->texts[size_t(column)];
    // Without a text source or an item the cell reads as empty.
    return m_textSource && entry.item ? m_textSource(entry.item, column) : QString();
}

QString CListCtrlModel::ImageDescription(const QModelIndex& index) const
{
    if (index.column() != 0 || !m_images)
        return QString();
    return m_images->GetDescription(m_rows[size_t(index.row())].image);
}

QString CListCtrlModel::AccessibleText(const QModelIndex& index) const
{
    // A cell without a meaningful picture is called by its text alone.
    const QString description = ImageDescription(index);
    if (description.isEmpty())
        return QString();
    const QString text = CellText(index.row(), index.column());
    // With text "Draft" and description "Locked" the result is "Draft, Locked".
    return text.isEmpty() ? description : text + QStringLiteral(", ") + description;
}

int CListCtrlModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CListCtrlModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant CListCtrlModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes from other models or out of range before any row is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellText(index.row(), index.column());
    case Qt::DecorationRole:
        // Only the first column shows the row's picture.
        if (index.column() == 0 && m_images)
            return m_images->GetImage(m_rows[size_t(index.row())].image);
        return QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return OrNothing(ImageDescription(index));
    case Qt::AccessibleTextRole:
        return OrNothing(AccessibleText(index));
    default:
        return QVariant();
    }
}

QVariant CListCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Any other orientation, section or role gets no value, so views fall back to their own.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount() || role != Qt::DisplayRole)
        return QVariant();
    return m_headings[size_t(section)];
}

Qt::ItemFlags CListCtrlModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the first column's label can be edited in place.
    if (index.column() == 0)
        result |= Qt::ItemIsEditable;
    return result;
}
