#pragma once

#include "platform/ui/ListViewTypes.h"

#include <QAbstractTableModel>

#include <deque>
#include <vector>

class CCmdTarget;
class CImageList;

// The rows of a list control. A row holds its parameter (for the program,
// a pointer into the document), an image index and, per column, either a
// fixed text or the mark that its text is asked of the owner on demand. A
// list has at most 32 columns.
// Rows are kept in a deque: the program inserts every row at the top.
class CListCtrlModel : public QAbstractTableModel
{
public:
    explicit CListCtrlModel(QObject* parent = nullptr);

    void SetOwner(CCmdTarget* owner) { m_owner = owner; }
    void SetImageList(const CImageList* images) { m_images = images; }

    int InsertColumn(int column, const LVCOLUMN& record);
    int InsertRow(const LVITEM& item);
    // Sets the text and image parts of a row record; false for no such row.
    bool SetRow(const LVITEM& item);
    void RemoveRow(int row);
    void RemoveAllRows();
    LPARAM RowParam(int row) const { return m_rows[size_t(row)].param; }
    // Reorders the rows by the comparison; persistent indexes (the
    // selection among them) follow their rows.
    void Sort(PFNLVCOMPARE compare, LPARAM sortParam);

    // The text a cell shows now, asked of the owner for a callback text.
    QString CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Small, so that a hundred thousand rows cost little: a column's text
    // is a callback when its bit is set, else a fixed copy in texts (which
    // may be shorter than the columns: a missing text is empty).
    struct Row
    {
        LPARAM param = 0;
        int image = 0;
        quint32 callbackColumns = 0;
        std::vector<QString> texts;
    };
    struct Column
    {
        QString heading;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    // False when the cell already held the same callback mark.
    static bool SetCellText(Row& row, int column, const QString* text);
    // Makes room for a column at the place in every row.
    void ShiftColumns(int column);

    CCmdTarget* m_owner = nullptr;
    const CImageList* m_images = nullptr;
    std::vector<Column> m_columns;
    std::deque<Row> m_rows;
};
