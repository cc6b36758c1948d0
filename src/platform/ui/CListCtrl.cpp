#include "platform/ui/CListCtrl.h"

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CImageList.h"
#include "ui/CLineInput.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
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

} // namespace

// Opens the label editor through the owner and hands the edited text back
// to it, rather than writing it into the model: the owner decides whether
// the row changes.
class CListCtrl::LabelDelegate : public QStyledItemDelegate
{
public:
    explicit LabelDelegate(CListCtrl* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* editor = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (!editor)
            return nullptr;
        // The owner sees the editor already holding the label, so a limit
        // it sets applies to typing, not to the text there.
        editor->setText(index.data(Qt::EditRole).toString());
        CLineInput::Of(*editor);
        if (!m_list->BeginLabelEdit(editor, index.row())) {
            delete editor;
            return nullptr;
        }
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        m_list->EndLabelEdit(index.row(), &text);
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
        const QList<QAction*> commands = m_list->window()->actions();
        return std::any_of(commands.begin(), commands.end(), [&pressed](const QAction* command) {
            return command->isEnabled() && command->shortcuts().contains(pressed);
        });
    }

    CListCtrl* m_list;
};

CListCtrl::CListCtrl(QWidget* parent)
    : QTreeView(parent)
    , m_model(new CListCtrlModel(this))
{
    setModel(m_model);
    setItemDelegate(new LabelDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(true);
    connect(header(), &QHeaderView::sectionClicked, this, &CListCtrl::OnHeaderClicked);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CListCtrl::ForgetCurrentWithoutSelection);
    m_labelClick.setSingleShot(true);
    connect(&m_labelClick, &QTimer::timeout, this, &CListCtrl::EditClickedLabel);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, &m_labelClick, &QTimer::stop);
}

CListCtrl::~CListCtrl() = default;

QSize CListCtrl::sizeHint() const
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

void CListCtrl::SetStyle(quint32 style)
{
    setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                             : QAbstractItemView::ExtendedSelection);
    // A click on a selected label is this list's own; the view's delayed
    // edit on such a click would outlive a dialog opened meanwhile.
    m_editLabels = style & LVS_EDITLABELS;
    setEditTriggers(m_editLabels ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers);
}

void CListCtrl::SetTextSource(CListCtrlModel::TextSource source)
{
    m_model->SetTextSource(std::move(source));
}

CImageList* CListCtrl::SetImageList(CImageList* images, int which)
{
    if (which != LVSIL_SMALL)
        return nullptr;
    CImageList* previous = m_smallImages;
    m_smallImages = images;
    m_model->SetImageList(images);
    if (images)
        setIconSize(images->GetImageSize());
    viewport()->update();
    return previous;
}

int CListCtrl::InsertColumn(int column, const QString& heading, int width)
{
    const int inserted = m_model->InsertColumn(column, heading);
    if (inserted >= 0)
        setColumnWidth(inserted, width);
    return inserted;
}

void CListCtrl::SetItems(std::vector<CListCtrlModel::Row> rows)
{
    m_model->ResetRows(std::move(rows));
}

int CListCtrl::InsertItem(int row, void* item, int image)
{
    return m_model->InsertRow(row, item, image);
}

void* CListCtrl::GetItemData(int row) const
{
    return row >= 0 && row < GetItemCount() ? m_model->Item(row) : nullptr;
}

void CListCtrl::SetItemText(int row, int column, const QString& text)
{
    if (row >= 0 && row < GetItemCount() && column >= 0 && column < m_model->columnCount())
        m_model->SetCellText(row, column, text);
}

void CListCtrl::SetItemImage(int row, int image)
{
    if (row >= 0 && row < GetItemCount())
        m_model->SetImage(row, image);
}

void CListCtrl::SetItemState(int row, quint32 state, quint32 mask)
{
    if (row < 0 || row >= GetItemCount())
        return;
    const NoAutoScroll stay(*this);
    const QModelIndex index = m_model->index(row, 0);
    QItemSelectionModel* selection = selectionModel();
    if (mask & LVIS_SELECTED) {
        const auto command = (state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
        // One selected row at most: selecting one drops any other.
        const auto clear = (state & LVIS_SELECTED) && selectionMode() == QAbstractItemView::SingleSelection
                               ? QItemSelectionModel::Clear
                               : QItemSelectionModel::NoUpdate;
        selection->select(index, command | clear | QItemSelectionModel::Rows);
    }
    if (mask & LVIS_FOCUSED) {
        if (state & LVIS_FOCUSED)
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (selection->currentIndex().row() == row)
            selection->clearCurrentIndex();
    }
}

int CListCtrl::GetNextItem(int start, int flags) const
{
    const int count = GetItemCount();
    if (flags & LVNI_BELOW)
        return (start >= 0 && start + 1 < count) ? start + 1 : -1;
    if (flags & LVNI_SELECTED) {
        int next = -1;
        for (const QModelIndex& index : selectionModel()->selectedRows()) {
            if (index.row() > start && (next < 0 || index.row() < next))
                next = index.row();
        }
        return next;
    }
    return (start + 1 < count) ? start + 1 : -1;
}

int CListCtrl::GetItemCount() const
{
    return m_model->rowCount();
}

bool CListCtrl::DeleteItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    const NoAutoScroll stay(*this);
    m_model->RemoveRow(row);
    return true;
}

void CListCtrl::DeleteAllItems()
{
    m_model->RemoveAllRows();
}

bool CListCtrl::EnsureVisible(int row, bool partialOK)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    Q_UNUSED(partialOK); // Qt scrolls a row fully into view either way.
    scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
    return true;
}

bool CListCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // F2 edits the title of the row whichever of its cells is current.
    if (trigger == EditKeyPressed && index.isValid() && index.column() != 0)
        return QTreeView::edit(index.siblingAtColumn(0), trigger, event);
    return QTreeView::edit(index, trigger, event);
}

void CListCtrl::mousePressEvent(QMouseEvent* event)
{
    m_labelClick.stop();
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressOnSelectedLabel = m_editLabels && event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
                             && index.isValid() && index.column() == 0
                             && selectionModel()->isRowSelected(index.row(), QModelIndex());
    QTreeView::mousePressEvent(event);
}

void CListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (m_pressOnSelectedLabel && index.isValid() && index.column() == 0 && index.row() == currentIndex().row())
        m_labelClick.start(QApplication::doubleClickInterval());
    m_pressOnSelectedLabel = false;
}

void CListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_labelClick.stop();
    QTreeView::mouseDoubleClickEvent(event);
}

void CListCtrl::focusOutEvent(QFocusEvent* event)
{
    m_labelClick.stop();
    QTreeView::focusOutEvent(event);
}

void CListCtrl::EditClickedLabel()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && hasFocus() && selectionModel()->isRowSelected(current.row(), QModelIndex()))
        QTreeView::edit(current.siblingAtColumn(0), QAbstractItemView::AllEditTriggers, nullptr);
}

void CListCtrl::focusInEvent(QFocusEvent* event)
{
    // The view makes the first row current when it gets the focus.
    QTreeView::focusInEvent(event);
    ForgetCurrentWithoutSelection();
}

void CListCtrl::ForgetCurrentWithoutSelection()
{
    if (!m_editIndex.isValid() && !selectionModel()->hasSelection() && currentIndex().isValid())
        selectionModel()->clearCurrentIndex();
}

LRESULT CListCtrl::Notify(NMHDR& header, int code)
{
    header.code = code;
    LRESULT result = 0;
    if (m_owner)
        m_owner->OnNotify(header, result);
    return result;
}

bool CListCtrl::BeginLabelEdit(QLineEdit* editor, int row)
{
    NMLVDISPINFO info;
    info.iItem = row;
    info.pItem = m_model->Item(row);
    m_openingEditor = editor;
    const bool refused = Notify(info, LVN_BEGINLABELEDITW) != 0;
    m_openingEditor = nullptr;
    if (refused)
        return false;
    m_editIndex = m_model->index(row, 0);
    return true;
}

QLineEdit* CListCtrl::GetEditControl() const
{
    if (m_openingEditor)
        return m_openingEditor;
    return qobject_cast<QLineEdit*>(indexWidget(m_editIndex));
}

void CListCtrl::EndLabelEdit(int row, const QString* text)
{
    NMLVDISPINFO info;
    info.iItem = row;
    info.pItem = row >= 0 ? m_model->Item(row) : nullptr;
    info.pszText = text;
    // A non-zero answer would let the control take the text itself; the
    // owner writes the text it accepts, so nothing more happens here.
    if (Notify(info, LVN_ENDLABELEDITW) != 0 && text)
        SetItemText(row, 0, *text);
}

void CListCtrl::CommitLabelEdit()
{
    // An edit whose row has gone has no editor any more: nothing to end.
    if (QLineEdit* editor = GetEditControl()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CListCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool editing = m_editIndex.isValid();
    m_editIndex = QPersistentModelIndex();
    // Escape: the edit ends without a text. A committed edit has reported
    // its text already through the delegate.
    if (hint == QAbstractItemDelegate::RevertModelCache && editing)
        EndLabelEdit(-1, nullptr);
    QTreeView::closeEditor(editor, hint);
}

void CListCtrl::OnHeaderClicked(int column)
{
    NMLISTVIEW info;
    info.iSubItem = column;
    Notify(info, LVN_COLUMNCLICK);
}
