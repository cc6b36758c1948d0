#pragma once

#include <QAccessibleWidget>

#include <unordered_map>

class CNoteListView;

// Qt's gap: Qt shows a tree view as a tree; a list of notes is read as a table.
//
// What assistive technology finds of the list of notes: a table whose
// children are the headings, then every cell row by row, then the title's
// editor while a title is edited. The headings count as the first row, as
// the view itself counts them in the focus and selection events it sends,
// so those events name the right cell.
//
// A cell is its place, not its note: it always tells what is at its row
// and column now. Cells are made when first asked for and dropped when
// rows come, go or move, as a screen reader then asks again.
class CNoteListAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit CNoteListAccessible(CNoteListView* view);
    ~CNoteListAccessible() override;

    // Makes assistive technology ask this interface about every list of
    // notes, CColumnHeaderAccessible about its headings and
    // CTitleEditorAccessible about its title editor, and gives the list
    // (CListAnnouncements) the ways to tell of its cells and headings and to
    // say its messages (CAnnouncer). Installing them again changes nothing.
    static void Install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    class Cell;

    CNoteListView* View() const;
    // The child index of the cell, counting the headings' row.
    int CellIndex(int row, int column) const;
    // The child index the title's editor has while it is open.
    int EditorIndex() const;
    QAccessibleInterface* HeadingOf(int column) const;
    void DropCells();

    mutable std::unordered_map<int, QAccessible::Id> m_cellIds;
};
