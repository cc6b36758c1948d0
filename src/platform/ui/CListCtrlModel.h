#pragma once

#include <QAbstractTableModel>
#include <QSharedData>
#include <QSharedDataPointer>

#include <functional>
#include <vector>

class CImageList;

// The rows of a list control. A row holds its item, opaque to the list
// (for the program, a note in the document, which the row never owns), an image index and, per
// column, either a fixed text or nothing, in which case the text is asked
// of the owner's text source whenever a cell is drawn. A list has at most
// 32 columns. What a row's picture means is its first cell's tooltip and
// is said after the cell's text to assistive technology.
class CListCtrlModel : public QAbstractTableModel
{
public:
    // The text of an item's column, as the owner keeps it.
    using TextSource = std::function<QString(const void* item, int column)>;

    // The fixed texts of a row, from column 0 to its last fixed column.
    struct FixedTexts : QSharedData
    {
        std::vector<QString> texts;
    };

    // Small, 24 bytes, so that a million rows cost little and a sort
    // moves little: a column's text is fixed when its bit is set, the text
    // then in fixed, which a row without fixed texts does not have.
    struct Row
    {
        void* item = nullptr;
        int image = 0;
        quint32 fixedColumns = 0;
        QSharedDataPointer<FixedTexts> fixed;
    };

    explicit CListCtrlModel(QObject* parent = nullptr);

    void SetTextSource(TextSource source) { m_textSource = std::move(source); }
    void SetImageList(const CImageList* images) { m_images = images; }

    // -1 when there is no such place or no room for another column.
    int InsertColumn(int column, const QString& heading);
    // Replaces every row at once, as one reset.
    void ResetRows(std::vector<Row> rows);
    // The row's place, or -1 when the list has no columns yet.
    int InsertRow(int place, void* item, int image);
    // A fixed text for the cell in place of the owner's.
    void SetCellText(int row, int column, const QString& text);
    void SetImage(int row, int image);
    void RemoveRow(int row);
    void RemoveAllRows();
    void* Item(int row) const { return m_rows[size_t(row)].item; }
    // Puts the rows in a new order: newOrder[i] is the old place of the row
    // that goes to place i. Persistent indexes (the selection among them)
    // follow their rows.
    void ApplyOrder(const std::vector<int>& newOrder);

    // The text a cell shows now.
    QString CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Makes room for a column at the place in every row.
    void ShiftColumns(int column);
    // What the picture of a row's first cell means; empty for other cells.
    QString ImageDescription(const QModelIndex& index) const;
    // What assistive technology calls a cell whose picture means something:
    // its text, then the picture's meaning. Empty for other cells.
    QString AccessibleText(const QModelIndex& index) const;

    TextSource m_textSource;
    const CImageList* m_images = nullptr;
    std::vector<QString> m_headings;
    std::vector<Row> m_rows;
    // Room for the rows in their next order, kept from one sort to the
    // next: a new list as long as the rows would cost its pages afresh at
    // every sort.
    std::vector<Row> m_reorderedRows;
};
