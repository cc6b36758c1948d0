/*
 * Gives assistive technology a table view of the list of notes. The factory picks the interface
 * for the list, its column header and its title editor. The list's interface hands out headings,
 * cells and the editor as children under one flat index. Cells are made on first request,
 * registered with Qt and kept by child index in m_cellIds, and all of them are dropped on any
 * model change other than changed data, or when the interface is destroyed. Selection is one row
 * at most, read from the view's SelectedRow and set through SetRowSelected.
 */
#include "accessibility/CNoteListAccessible.h"

#include "accessibility/CAccessibleItem.h"
#include "accessibility/CAnnouncer.h"
#include "accessibility/CColumnHeaderAccessible.h"
#include "accessibility/CTitleEditorAccessible.h"

#include "view/CColumnHeader.h"
#include "view/CListAnnouncements.h"
#include "view/CNoteListView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>

namespace {

// Qt calls this for objects it has no interface for yet. Returning nullptr leaves the object to
// Qt's other factories and its own interfaces. A line edit is taken only when it has the title
// editor's object name and its grandparent is a note list; any other line edit gets nothing here.
QAccessibleInterface* MakeAccessible(const QString&, QObject* object)
{
    if (auto* list = qobject_cast<CNoteListView*>(object))
        return new CNoteListAccessible(list);
    if (auto* header = qobject_cast<CColumnHeader*>(object))
        return new CColumnHeaderAccessible(header);
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (!editor || editor->objectName() != QLatin1String(CNoteListView::TITLE_EDITOR_NAME) || !editor->parentWidget())
        return nullptr;
    // The editor lies on the list's scrolled area.
    auto* list = qobject_cast<CNoteListView*>(editor->parentWidget()->parentWidget());
    return list ? new CTitleEditorAccessible(editor, list) : nullptr;
}

// Null is skipped, as when a row, column or section lies outside the table and no child is found
// for it.
void Send(QAccessibleInterface* about, QAccessible::Event type)
{
    if (!about)
        return;
    QAccessibleEvent event(about, type);
    QAccessible::updateAccessibility(&event);
}

// Row and column are the model's. cellAt turns them into the child index that counts the headings'
// row, so the event names the right cell.
void SendCellEvent(QAbstractItemView& list, int row, int column, QAccessible::Event type)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list);
    if (table && table->tableInterface())
        Send(table->tableInterface()->cellAt(row, column), type);
}

void SendHeadingEvent(QHeaderView& header, int section, QAccessible::Event type)
{
    if (QAccessibleInterface* headings = QAccessible::queryAccessibleInterface(&header))
        Send(headings->child(section), type);
}

void SayAsOwners(QWidget& owner, const QString& message)
{
    CAnnouncer::Of(owner).Announce(message);
}

} // namespace

// One cell: called by the text the model gives assistive technology (its
// text, and the padlock's meaning where there is one), selected with its
// row.
class CNoteListAccessible::Cell : public CAccessibleItem, public QAccessibleTableCellInterface
{
public:
    // The cell stores only a place, so after rows move it reads whatever note is at that row now.
    Cell(CNoteListView* view, int row, int column)
        : m_view(view)
        , m_row(row)
        , m_column(column)
    {
    }

    // A cell can be asked about after its row is gone, until DropCells runs. Every reading
    // therefore first checks that the view still lives and that row and column are still inside
    // the model. Negative values are not checked, because child() never makes them.
    bool isValid() const override
    {
        return m_view && m_view->model() && m_row < m_view->model()->rowCount()
               && m_column < m_view->model()->columnCount();
    }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        const QModelIndex index = Index();
        switch (t) {
        // A cell with no accessible text reads its display text instead, so a title with no
        // AccessibleTextRole is heard by its title.
        case QAccessible::Name: {
            const QString name = index.data(Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
        }
        case QAccessible::Description:
            return index.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return QString();
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        // The cell is focused only while the view itself has focus, not its header or editor.
        state.focused = m_view->hasFocus() && m_view->currentIndex() == Index();
        state.editable = Index().flags().testFlag(Qt::ItemIsEditable);
        // The cell is invisible when its rect lies wholly outside the viewport, for example a row
        // scrolled above the top.
        state.invisible = !m_view->viewport()->rect().intersects(m_view->visualRect(Index()));
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect area = m_view->visualRect(Index());
        // visualRect is in viewport coordinates, so it is mapped from the viewport, not from the
        // view, to the screen.
        return QRect(m_view->viewport()->mapToGlobal(area.topLeft()), area.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // Whole rows are selected, so every column of a selected row counts as selected.
    bool isSelected() const override { return isValid() && m_view->selectionModel()->isRowSelected(m_row, QModelIndex()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        // The parent is asked of Qt anew. If the view's interface is not a CNoteListAccessible,
        // the cast fails and no heading is given.
        const auto* table = dynamic_cast<const CNoteListAccessible*>(parent());
        QAccessibleInterface* heading = table ? table->HeadingOf(m_column) : nullptr;
        return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>();
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Callers must have checked isValid first: this uses the view and model without checks.
    QModelIndex Index() const { return m_view->model()->index(m_row, m_column); }

    QPointer<CNoteListView> m_view;
    int m_row;
    int m_column;
};

void CNoteListAccessible::Install()
{
    // Qt keeps each factory once at most.
    QAccessible::removeFactory(&MakeAccessible);
    QAccessible::installFactory(&MakeAccessible);
    // The view gets these functions so that it can send cell and heading events and speak messages
    // without knowing these interfaces.
    CListAnnouncements::Install(&SayAsOwners, &SendCellEvent, &SendHeadingEvent);
}

CNoteListAccessible::CNoteListAccessible(CNoteListView* view)
    : QAccessibleWidget(view, QAccessible::Table)
{
}

// Qt holds the cells by registered id, so they are deleted here and do not stay registered once
// their table is gone.
CNoteListAccessible::~CNoteListAccessible()
{
    DropCells();
}

CNoteListView* CNoteListAccessible::View() const
{
    return static_cast<CNoteListView*>(widget());
}

int CNoteListAccessible::columnCount() const
{
    return View()->model() ? View()->model()->columnCount() : 0;
}

int CNoteListAccessible::rowCount() const
{
    return View()->model() ? View()->model()->rowCount() : 0;
}

// With 3 columns, the headings take indexes 0 to 2. Row 0, column 1 is (0+1)*3+1 = 4. The last
// cell of 5 rows is 6*3-1 = 17, and CellIndex(rowCount(), 0) = 18 is one past it.
int CNoteListAccessible::CellIndex(int row, int column) const
{
    return (row + 1) * columnCount() + column;
}

int CNoteListAccessible::EditorIndex() const
{
    // The editor comes right after the last cell (18 in that example), or -1 while no title is
    // edited.
    return View()->TitleEditor() ? CellIndex(rowCount(), 0) : -1;
}

int CNoteListAccessible::childCount() const
{
    return CellIndex(rowCount(), 0) + (View()->TitleEditor() ? 1 : 0);
}

QAccessibleInterface* CNoteListAccessible::HeadingOf(int column) const
{
    // The column number is passed as it is as the header interface's child index.
    QAccessibleInterface* headings = QAccessible::queryAccessibleInterface(View()->header());
    return headings ? headings->child(column) : nullptr;
}

QAccessibleInterface* CNoteListAccessible::child(int index) const
{
    const int columns = columnCount();
    // With no columns, there are neither headings nor cells. EditorIndex then works out to 0, so
    // the editor cannot be reached either.
    if (index < 0 || columns == 0)
        return nullptr;
    if (index < columns)
        return HeadingOf(index);
    // This is tested before the range check below, because EditorIndex equals
    // CellIndex(rowCount(), 0), which that check would reject.
    if (index == EditorIndex())
        return QAccessible::queryAccessibleInterface(View()->TitleEditor());
    if (index >= CellIndex(rowCount(), 0))
        return nullptr;
    // operator[] inserts a zero id on the first request, which marks a cell not made yet. Each
    // cell is made and registered once, and later requests return the same interface.
    QAccessible::Id& id = m_cellIds[index];
    // Index 4 with 3 columns gives row 4/3-1 = 0 and column 4%3 = 1.
    if (!id)
        id = QAccessible::registerAccessibleInterface(new Cell(View(), index / columns - 1, index % columns));
    return QAccessible::accessibleInterface(id);
}

int CNoteListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (const auto* cell = dynamic_cast<const Cell*>(child))
        return cell->isValid() && cell->parent() == this ? CellIndex(cell->rowIndex(), cell->columnIndex()) : -1;
    if (child->object() && child->object() == View()->TitleEditor())
        return EditorIndex();
    // Headings are recognised by role and looked up in the header. Their index there equals the
    // table's, because the headings come first.
    if (child->role() == QAccessible::ColumnHeader) {
        QAccessibleInterface* headings = QAccessible::queryAccessibleInterface(View()->header());
        return headings ? headings->indexOfChild(child) : -1;
    }
    return -1;
}

QAccessibleInterface* CNoteListAccessible::childAt(int x, int y) const
{
    const QPoint point(x, y);
    QWidget* editor = View()->TitleEditor();
    // The editor is tried first because it lies on the rows' area, over the cell it edits.
    if (editor && editor->isVisible() && editor->rect().contains(editor->mapFromGlobal(point)))
        return child(EditorIndex());
    const QHeaderView* header = View()->header();
    const QPoint onHeader = header->viewport()->mapFromGlobal(point);
    if (header->isVisible() && header->viewport()->rect().contains(onHeader))
        return HeadingOf(header->logicalIndexAt(onHeader));
    const QPoint onRows = View()->viewport()->mapFromGlobal(point);
    const QModelIndex index = View()->viewport()->rect().contains(onRows) ? View()->indexAt(onRows) : QModelIndex();
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* CNoteListAccessible::focusChild() const
{
    if (QWidget* editor = View()->TitleEditor(); editor && editor->hasFocus())
        return child(EditorIndex());
    if (View()->header()->hasFocus())
        return QAccessible::queryAccessibleInterface(View()->header())->focusChild();
    const QModelIndex current = View()->currentIndex();
    // A current index counts only while the view itself has focus; otherwise no child has focus.
    return View()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
}

void* CNoteListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* CNoteListAccessible::cellAt(int row, int column) const
{
    // Without this check, row -1, column 2 would give CellIndex 2, which is a heading, and a row
    // past the end would reach the editor's index.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(CellIndex(row, column));
}

int CNoteListAccessible::selectedCellCount() const
{
    // At most one row is selected, so the result is 0 or columnCount().
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface*> CNoteListAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    for (const int row : selectedRows()) {
        for (int column = 0; column < columnCount(); ++column)
            cells << cellAt(row, column);
    }
    return cells;
}

QString CNoteListAccessible::columnDescription(int column) const
{
    return View()->model() ? View()->model()->headerData(column, Qt::Horizontal).toString() : QString();
}

int CNoteListAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

QList<int> CNoteListAccessible::selectedRows() const
{
    // SelectedRow is negative when nothing is selected.
    const int row = View()->SelectedRow();
    return row < 0 ? QList<int>() : QList<int>{row};
}

bool CNoteListAccessible::isRowSelected(int row) const
{
    return row >= 0 && row == View()->SelectedRow();
}

bool CNoteListAccessible::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    View()->SetRowSelected(row, true);
    return true;
}

bool CNoteListAccessible::unselectRow(int row)
{
    // Only the selected row can be unselected; any other row gives false and changes nothing.
    if (!isRowSelected(row))
        return false;
    View()->SetRowSelected(row, false);
    return true;
}

void CNoteListAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // A changed text is read anew from the same cell; anything else moves
    // cells to other notes or out of the table.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        DropCells();
}

void CNoteListAccessible::DropCells()
{
    // Deleting a registered interface frees its Cell. Clearing the map then lets child() make new
    // cells at the same indexes.
    for (const auto& [index, id] : m_cellIds)
        QAccessible::deleteAccessibleInterface(id);
    m_cellIds.clear();
}
