#include "view/CNoteListView.h"

#include "view/CColumnHeader.h"
#include "view/CListAnnouncements.h"
#include "view/CNoteListModel.h"
#include "view/ViewColumns.h"

#include "store/CNoteInfo.h"
#include "ui/CLineInput.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Sets the view's automatic scrolling off for its life: a row selected by
// the program stays where it is on screen.
class NoAutoScroll
{
public:
    explicit NoAutoScroll(QAbstractItemView& view)
        : m_view(view)
        , m_saved(view.hasAutoScroll())
    {
        view.setAutoScroll(false);
    }
    ~NoAutoScroll() { m_view.setAutoScroll(m_saved); }
    NoAutoScroll(const NoAutoScroll&) = delete;
    NoAutoScroll& operator=(const NoAutoScroll&) = delete;

private:
    QAbstractItemView& m_view;
    bool m_saved;
};

constexpr int COLUMN_WIDTHS[COLUMN_COUNT] = {200, 132, 148};

} // namespace

// The title's editor, which holds the title and takes typing up to the
// title's length; Qt's own editing hands what it holds to the model.
class CNoteListView::TitleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Limits typing only: a longer title from the file is not cut short.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            CLineInput::Of(*line).SetLimit(CNoteInfo::TITLE_LIMIT);
        editor->setObjectName(QLatin1String(TITLE_EDITOR_NAME));
        editor->setAccessibleName(CNoteListModel::Heading(COLUMN_TITLE));
        return editor;
    }

    // Titles that differ only at their end, as the parts of a split note
    // ("Diary (1/3)", "Diary (2/3)") do, stay told apart at any width; the
    // other columns are short texts cut at their end as usual.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == COLUMN_TITLE)
            option->textElideMode = Qt::ElideMiddle;
    }

    // The view has the delegate watch its editors. The key of a command
    // the window answers now goes to that command, even where the editor
    // has a use of its own for it (Ctrl+E moves to the end of the line);
    // the command ends the edit as Enter would.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && IsCommandKey(*static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    bool IsCommandKey(const QKeyEvent& key) const
    {
        const QKeySequence pressed(key.keyCombination());
        const QList<QAction*> commands = static_cast<QWidget*>(parent())->window()->actions();
        return std::any_of(commands.begin(), commands.end(), [&pressed](const QAction* command) {
            return command->isEnabled() && command->shortcuts().contains(pressed);
        });
    }
};

CNoteListView::CNoteListView(CNoteListModel* model, QWidget* parent)
    : QTreeView(parent)
{
    setHeader(new CColumnHeader(this));
    setModel(model);
    setItemDelegate(new TitleDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on a selected title is this list's own; the view's delayed
    // edit on such a click would outlive a dialog opened meanwhile.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(true);
    // Ascending only: the rows are never sorted the other way.
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CNoteListView::ForgetSortedColumn);
    connect(model, &QAbstractItemModel::modelReset, this, &CNoteListView::ForgetSortedColumn);
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { setAutoScroll(m_autoScrollBeforeRemoval); });
    for (int column = 0; column < COLUMN_COUNT; ++column)
        setColumnWidth(column, COLUMN_WIDTHS[column]);
    connect(header(), &QHeaderView::sectionClicked, this, &CNoteListView::columnClicked);
    m_titleClick.setSingleShot(true);
    connect(&m_titleClick, &QTimer::timeout, this, &CNoteListView::EditClickedTitle);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, &m_titleClick, &QTimer::stop);
}

CNoteListView::~CNoteListView() = default;

QSize CNoteListView::sizeHint() const
{
    constexpr int VISIBLE_ROWS = 12;
    const int frame = 2 * frameWidth();
    // The last column stretches; room for its widest shown text keeps that
    // text whole when the window opens.
    const int last = header()->count() - 1;
    const int lastOverflow = last >= 0 ? std::max(0, sizeHintForColumn(last) - columnWidth(last)) : 0;
    const int width = header()->length() + lastOverflow + verticalScrollBar()->sizeHint().width() + frame;
    const int rowHeight = std::max(fontMetrics().height(), iconSize().height()) + 4;
    const int height = header()->sizeHint().height() + VISIBLE_ROWS * rowHeight + frame;
    return QSize(width, height);
}

int CNoteListView::SelectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void CNoteListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // While rows go, Qt makes the row after them current and scrolls it
    // fully into view; the rows that move up take the gone ones' place on
    // screen instead, so the list stays where it was.
    m_autoScrollBeforeRemoval = hasAutoScroll();
    setAutoScroll(false);
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void CNoteListView::SetRowSelected(int row, bool selected)
{
    if (row < 0 || row >= model()->rowCount())
        return;
    const NoAutoScroll stay(*this);
    const QModelIndex index = model()->index(row, 0);
    QItemSelectionModel* selection = selectionModel();
    if (selected) {
        // One selected row at most: selecting one drops any other.
        selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        return;
    }
    selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void CNoteListView::FocusCurrentCell()
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    // Told now, before whatever the caller says next; the word queued by
    // the focus change repeats it for the same cell, which changes nothing.
    AnnounceCurrentCell();
}

void CNoteListView::ScrollToRow(int row)
{
    // Qt scrolls a row fully into view.
    scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
}

void CNoteListView::ShowSortedBy(int column)
{
    header()->setSortIndicator(column, Qt::AscendingOrder);
}

void CNoteListView::ForgetSortedColumn()
{
    header()->setSortIndicator(-1, Qt::AscendingOrder);
}

void CNoteListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QTreeView::dataChanged(topLeft, bottomRight, roles);
    // A changed text in the sorted column may stand out of its order.
    const int sorted = header()->sortIndicatorSection();
    if (sorted >= topLeft.column() && sorted <= bottomRight.column()
        && (roles.isEmpty() || roles.contains(Qt::DisplayRole)))
        ForgetSortedColumn();
    // Qt's own word of the change is a table event, which screen readers'
    // bridges do not pass on; a cell's new name they do.
    if (!QAccessible::isActive() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
            CListAnnouncements::TellOfCell(*this, row, column, QAccessible::NameChanged);
    }
}

bool CNoteListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // F2 edits the title of the row whichever of its cells is current.
    const QModelIndex target = trigger == EditKeyPressed && index.isValid() ? index.siblingAtColumn(COLUMN_TITLE) : index;
    if (!QTreeView::edit(target, trigger, event))
        return false;
    if (state() == EditingState)
        m_editIndex = target;
    return true;
}

void CNoteListView::mousePressEvent(QMouseEvent* event)
{
    m_titleClick.stop();
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressOnSelectedTitle = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
                             && index.isValid() && index.column() == COLUMN_TITLE
                             && selectionModel()->isRowSelected(index.row(), QModelIndex());
    QTreeView::mousePressEvent(event);
}

void CNoteListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (m_pressOnSelectedTitle && index.isValid() && index.column() == COLUMN_TITLE
        && index.row() == currentIndex().row())
        m_titleClick.start(QApplication::doubleClickInterval());
    m_pressOnSelectedTitle = false;
}

void CNoteListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_titleClick.stop();
    QTreeView::mouseDoubleClickEvent(event);
}

void CNoteListView::focusOutEvent(QFocusEvent* event)
{
    m_titleClick.stop();
    QTreeView::focusOutEvent(event);
}

void CNoteListView::focusInEvent(QFocusEvent* event)
{
    // The view makes the top row current when it takes the focus without
    // one; the list keeps a current row from then on.
    QTreeView::focusInEvent(event);
    // Qt tells of the list taking the focus once this returns; the current
    // cell is told of after that, so it is what a reader says last.
    QMetaObject::invokeMethod(this, &CNoteListView::AnnounceCurrentCell, Qt::QueuedConnection);
}

void CNoteListView::AnnounceCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (hasFocus() && QAccessible::isActive() && current.isValid())
        CListAnnouncements::TellOfCell(*this, current.row(), current.column(), QAccessible::Focus);
}

void CNoteListView::EditClickedTitle()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && hasFocus() && selectionModel()->isRowSelected(current.row(), QModelIndex()))
        edit(current.siblingAtColumn(COLUMN_TITLE), AllEditTriggers, nullptr);
}

void CNoteListView::CommitEdit()
{
    // An edit whose row has gone has no editor any more: nothing to end.
    if (QWidget* editor = TitleEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QWidget* CNoteListView::TitleEditor() const
{
    return m_editIndex.isValid() ? indexWidget(m_editIndex) : nullptr;
}

void CNoteListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    m_editIndex = QPersistentModelIndex();
    // Qt would go on to edit the next or the previous row's title, taking
    // the selection there, where the next command would then act.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::SubmitModelCache;
    QTreeView::closeEditor(editor, hint);
}

void CNoteListView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QTreeView::initViewItemOption(option);
    if (!header()->hasFocus())
        return;
    // Qt draws the rows of a view without the focus in the inactive
    // colours; where the palette has none of its own, the selection would
    // look as it does with the focus, and is drawn halfway to the rows'
    // background instead.
    QPalette& palette = option->palette;
    const QColor active = palette.color(QPalette::Active, QPalette::Highlight);
    if (palette.color(QPalette::Inactive, QPalette::Highlight) == active) {
        const QColor base = palette.color(QPalette::Active, QPalette::Base);
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         QColor((active.red() + base.red()) / 2, (active.green() + base.green()) / 2,
                                (active.blue() + base.blue()) / 2));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::Text));
    }
}
