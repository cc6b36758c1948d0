#include "platform/ui/CListCtrlModel.h"

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CImageList.h"

#include <algorithm>

namespace {
const QString textCallbackMark;
constexpr size_t MAX_COLUMNS = 32;
} // namespace

const QString* const LPSTR_TEXTCALLBACK = &textCallbackMark;

CListCtrlModel::CListCtrlModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int CListCtrlModel::InsertColumn(int column, const LVCOLUMN& record)
{
    if (column < 0 || column > int(m_columns.size()) || m_columns.size() >= MAX_COLUMNS)
        return -1;
    Column added;
    if (record.mask & LVCF_TEXT)
        added.heading = QString::fromUtf16(record.pszText);
    beginInsertColumns(QModelIndex(), column, column);
    m_columns.insert(m_columns.begin() + column, added);
    ShiftColumns(column);
    endInsertColumns();
    return column;
}

void CListCtrlModel::ShiftColumns(int column)
{
    const quint32 below = (1u << column) - 1;
    for (Row& row : m_rows) {
        row.callbackColumns = (row.callbackColumns & below) | ((row.callbackColumns & ~below) << 1);
        if (int(row.texts.size()) > column)
            row.texts.insert(row.texts.begin() + column, QString());
    }
}

bool CListCtrlModel::SetCellText(Row& row, int column, const QString* text)
{
    const quint32 bit = 1u << column;
    if (text == LPSTR_TEXTCALLBACK) {
        if (row.callbackColumns & bit)
            return false;
        row.callbackColumns |= bit;
        if (int(row.texts.size()) > column)
            row.texts[size_t(column)] = QString();
        return true;
    }
    row.callbackColumns &= ~bit;
    if (int(row.texts.size()) <= column)
        row.texts.resize(size_t(column) + 1);
    row.texts[size_t(column)] = text ? *text : QString();
    return true;
}

int CListCtrlModel::InsertRow(const LVITEM& item)
{
    if (item.iItem < 0 || m_columns.empty())
        return -1;
    const int place = std::min(item.iItem, rowCount());
    Row row;
    if (item.mask & LVIF_PARAM)
        row.param = item.lParam;
    if (item.mask & LVIF_IMAGE)
        row.image = item.iImage;
    if (item.mask & LVIF_TEXT)
        SetCellText(row, 0, item.pszText);
    beginInsertRows(QModelIndex(), place, place);
    if (place == 0)
        m_rows.push_front(std::move(row));
    else
        m_rows.insert(m_rows.begin() + place, std::move(row));
    endInsertRows();
    return place;
}

bool CListCtrlModel::SetRow(const LVITEM& item)
{
    if (item.iItem < 0 || item.iItem >= rowCount() || item.iSubItem < 0 || item.iSubItem >= columnCount())
        return false;
    Row& row = m_rows[size_t(item.iItem)];
    bool changed = false;
    if (item.mask & LVIF_TEXT)
        changed |= SetCellText(row, item.iSubItem, item.pszText);
    if ((item.mask & LVIF_IMAGE) && row.image != item.iImage) {
        row.image = item.iImage;
        changed = true;
    }
    if ((item.mask & LVIF_PARAM) && row.param != item.lParam) {
        row.param = item.lParam;
        changed = true;
    }
    // A callback text set again changes nothing on screen; saying so for
    // every row of a large fill would cost more than the fill itself.
    if (changed)
        emit dataChanged(index(item.iItem, 0), index(item.iItem, columnCount() - 1));
    return true;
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

void CListCtrlModel::Sort(PFNLVCOMPARE compare, LPARAM sortParam)
{
    // Sort (parameter, position) pairs rather than rows: small, side by side
    // in memory, and the positions give the permutation that persistent
    // indexes need.
    std::vector<std::pair<LPARAM, int>> order;
    order.reserve(m_rows.size());
    for (size_t place = 0; place < m_rows.size(); ++place)
        order.emplace_back(m_rows[place].param, int(place));
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return compare(a.first, b.first, sortParam) < 0;
    });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::deque<Row> sorted;
    std::vector<int> newPlace(m_rows.size());
    for (size_t place = 0; place < order.size(); ++place) {
        sorted.push_back(std::move(m_rows[size_t(order[place].second)]));
        newPlace[size_t(order[place].second)] = int(place);
    }
    m_rows.swap(sorted);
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
    if (!(entry.callbackColumns & (1u << column)))
        return column < int(entry.texts.size()) ? entry.texts[size_t(column)] : QString();
    if (!m_owner)
        return QString();
    NMLVDISPINFO request{};
    request.hdr.code = LVN_GETDISPINFOW;
    request.item.mask = LVIF_TEXT;
    request.item.iItem = row;
    request.item.iSubItem = column;
    request.item.lParam = entry.param;
    LRESULT result = 0;
    m_owner->OnNotify(&request.hdr, &result);
    return request.item.pszText ? *request.item.pszText : QString();
}

int CListCtrlModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CListCtrlModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CListCtrlModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellText(index.row(), index.column());
    case Qt::DecorationRole:
        if (index.column() == 0 && m_images)
            return m_images->GetImage(m_rows[size_t(index.row())].image);
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[size_t(index.column())].alignment | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant CListCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].heading;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[size_t(section)].alignment | Qt::AlignVCenter);
    return QVariant();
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
