#include "platform/ui/CListCtrl.h"

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CLineInput.h"
#include "platform/ui/CListCtrlModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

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

private:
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

void CListCtrl::SetOwner(CCmdTarget* owner)
{
    m_owner = owner;
    m_model->SetOwner(owner);
}

void CListCtrl::SetStyle(quint32 style)
{
    setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                             : QAbstractItemView::ExtendedSelection);
    setEditTriggers((style & LVS_EDITLABELS)
                        ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                        : QAbstractItemView::NoEditTriggers);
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

int CListCtrl::InsertColumn(int column, const LVCOLUMN& record)
{
    const int inserted = m_model->InsertColumn(column, record);
    if (inserted >= 0 && (record.mask & LVCF_WIDTH))
        setColumnWidth(inserted, record.cx);
    return inserted;
}

int CListCtrl::InsertItem(const LVITEM& item)
{
    const int row = m_model->InsertRow(item);
    if (row >= 0 && (item.mask & LVIF_STATE))
        SetItemState(row, item.state, item.stateMask);
    return row;
}

bool CListCtrl::SetItem(const LVITEM& item)
{
    if (!m_model->SetRow(item))
        return false;
    if (item.mask & LVIF_STATE)
        SetItemState(item.iItem, item.state, item.stateMask);
    return true;
}

bool CListCtrl::GetItem(LVITEM& item) const
{
    if (item.iItem < 0 || item.iItem >= GetItemCount())
        return false;
    if (item.mask & LVIF_PARAM)
        item.lParam = m_model->RowParam(item.iItem);
    if (item.mask & LVIF_STATE) {
        item.state = 0;
        if (selectionModel()->isRowSelected(item.iItem, QModelIndex()))
            item.state |= LVIS_SELECTED;
        if (currentIndex().row() == item.iItem && currentIndex().isValid())
            item.state |= LVIS_FOCUSED;
        item.state &= item.stateMask;
    }
    return true;
}

void CListCtrl::SetItemState(int row, quint32 state, quint32 mask)
{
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
        const QModelIndexList rows = selectionModel()->selectedRows();
        int next = -1;
        for (const QModelIndex& index : rows) {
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

bool CListCtrl::SortItems(PFNLVCOMPARE compare, LPARAM sortParam)
{
    if (!compare)
        return false;
    m_model->Sort(compare, sortParam);
    return true;
}

LRESULT CListCtrl::Notify(NMLVDISPINFO& info, int code)
{
    info.hdr.code = code;
    LRESULT result = 0;
    if (m_owner)
        m_owner->OnNotify(&info.hdr, &result);
    return result;
}

bool CListCtrl::BeginLabelEdit(QLineEdit* editor, int row)
{
    m_editControl = editor;
    m_editRow = row;
    NMLVDISPINFO info{};
    info.item.mask = LVIF_PARAM;
    info.item.iItem = row;
    info.item.lParam = m_model->RowParam(row);
    if (Notify(info, LVN_BEGINLABELEDITW) != 0) {
        m_editControl = nullptr;
        m_editRow = -1;
        return false;
    }
    return true;
}

void CListCtrl::EndLabelEdit(int row, const QString* text)
{
    NMLVDISPINFO info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = row;
    info.item.pszText = text;
    info.item.lParam = row >= 0 ? m_model->RowParam(row) : 0;
    // A non-zero answer would let the control take the text itself; the
    // owner writes the text it accepts, so nothing more happens here.
    if (Notify(info, LVN_ENDLABELEDITW) != 0 && text) {
        LVITEM apply{};
        apply.mask = LVIF_TEXT;
        apply.iItem = row;
        apply.pszText = text;
        m_model->SetRow(apply);
    }
}

void CListCtrl::CommitLabelEdit()
{
    if (QLineEdit* editor = m_editControl) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CListCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const int row = m_editRow;
    m_editControl = nullptr;
    m_editRow = -1;
    // Escape: the edit ends without a text. A committed edit has reported
    // its text already through the delegate.
    if (hint == QAbstractItemDelegate::RevertModelCache && row >= 0)
        EndLabelEdit(-1, nullptr);
    QTreeView::closeEditor(editor, hint);
}

void CListCtrl::OnHeaderClicked(int column)
{
    if (!m_owner)
        return;
    NMLISTVIEW info{};
    info.hdr.code = LVN_COLUMNCLICK;
    info.iItem = -1;
    info.iSubItem = column;
    LRESULT result = 0;
    m_owner->OnNotify(&info.hdr, &result);
}
