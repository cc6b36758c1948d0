#pragma once

#include "platform/ui/CBusyIndicator.h"
#include "platform/ui/CListCtrlModel.h"
#include "platform/ui/ListViewTypes.h"

#include <QPersistentModelIndex>
#include <QTimer>
#include <QTreeView>

#include <type_traits>
#include <utility>
#include <vector>

class CCmdTarget;
class CImageList;
class QLineEdit;

// A report-style list: a model of rows and a tree view without branches.
// No widget per row; texts are asked of the owner when a row is drawn, so
// the list stays fast with any number of rows.
//
// Its operations answer as the platform's list control does: -1 for no
// row or a failed insertion. Label editing and column clicks go to the
// owner's message map as notifications. A row looks current only while it
// is selected, and selecting a row never scrolls the list: EnsureVisible
// does. A label is edited after F2, whichever cell of the row is current,
// or after a click on the selected row's label once the time for a double
// click has passed; anything else the user does in between (another click,
// a command, a dialog) calls that edit off. While a label is edited, the
// keys of the window's enabled actions still reach those actions.
class CListCtrl : public QTreeView
{
public:
    explicit CListCtrl(QWidget* parent = nullptr);
    ~CListCtrl() override;

    void SetOwner(CCmdTarget* owner) { m_owner = owner; }
    // LVS_SINGLESEL and LVS_EDITLABELS take effect; report style is the
    // only one there is.
    void SetStyle(quint32 style);
    // Where the texts of cells without a fixed text come from.
    void SetTextSource(CListCtrlModel::TextSource source);

    CImageList* SetImageList(CImageList* images, int which);
    int InsertColumn(int column, const QString& heading, int width);
    // Every row at once, top to bottom, each text from the text source.
    void SetItems(std::vector<CListCtrlModel::Row> rows);
    int InsertItem(int row, void* item, int image);
    // The row's item, or nullptr for no such row.
    void* GetItemData(int row) const;
    // A fixed text the list keeps in place of the text source's.
    void SetItemText(int row, int column, const QString& text);
    void SetItemImage(int row, int image);
    // Sets or clears LVIS_SELECTED and LVIS_FOCUSED as the mask says.
    void SetItemState(int row, quint32 state, quint32 mask);
    // The next row after start (-1: from the top) with the flag: the
    // selected row, or the row below start. -1 when there is none.
    int GetNextItem(int start, int flags) const;
    int GetItemCount() const;
    bool DeleteItem(int row);
    void DeleteAllItems();
    bool EnsureVisible(int row, bool partialOK);

    // Reorders the rows: keyOf makes each row's key once, from its item,
    // and orderOf, given the keys in row order, gives the rows in their new
    // order. prefetch is handed each item a few rows before its key is
    // made, to ask the processor for the memory keyOf will read
    // (__builtin_prefetch); with a million rows in no particular order in
    // memory, making the keys otherwise mostly waits. The work steps a
    // busy indicator that is up.
    template <class KeyOf, class Prefetch, class OrderOf>
    void OrderItems(KeyOf keyOf, Prefetch prefetch, OrderOf orderOf);

    // The in-place title editor while a label is being edited, else nullptr.
    QLineEdit* GetEditControl() const;
    // Ends a label edit under way as Enter would.
    void CommitLabelEdit();

    CListCtrlModel* Model() const { return m_model; }

    // Wide enough for every column whole, and a dozen rows high.
    QSize sizeHint() const override;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    class LabelDelegate;
    friend class LabelDelegate;

    // The label editor opens: false when the owner refuses the edit.
    bool BeginLabelEdit(QLineEdit* editor, int row);
    // The label editor closes with the text, or nullptr when cancelled.
    void EndLabelEdit(int row, const QString* text);
    LRESULT Notify(NMHDR& header, int code);
    void OnHeaderClicked(int column);
    // No row looks current while none is selected.
    void ForgetCurrentWithoutSelection();
    void EditClickedLabel();

    CCmdTarget* m_owner = nullptr;
    CListCtrlModel* m_model;
    CImageList* m_smallImages = nullptr;
    // The label being edited. The view owns the editor, and destroys it
    // without a close when its row goes, so the editor is asked of the
    // view each time, never kept.
    QPersistentModelIndex m_editIndex;
    // The editor only while the owner is told that it opens.
    QLineEdit* m_openingEditor = nullptr;
    bool m_editLabels = false;
    // A press on the label of the row that was selected already.
    bool m_pressOnSelectedLabel = false;
    QTimer m_labelClick;
};

template <class KeyOf, class Prefetch, class OrderOf>
void CListCtrl::OrderItems(KeyOf keyOf, Prefetch prefetch, OrderOf orderOf)
{
    using Key = std::invoke_result_t<KeyOf, const void*>;
    // The item itself is asked for first; prefetch, which reads the item
    // to find what it points to, comes when the item has arrived. Both go
    // far enough ahead that many notes are on their way at once.
    constexpr int ITEM_AHEAD = 64;
    constexpr int PREFETCH_AHEAD = 32;
    const int count = GetItemCount();
    std::vector<Key> keys;
    keys.reserve(size_t(count));
    for (int row = 0; row < count; ++row) {
        if (row + ITEM_AHEAD < count)
            __builtin_prefetch(m_model->Item(row + ITEM_AHEAD));
        if (row + PREFETCH_AHEAD < count)
            prefetch(m_model->Item(row + PREFETCH_AHEAD));
        keys.push_back(keyOf(m_model->Item(row)));
        CBusyIndicator::Step();
    }
    m_model->ApplyOrder(orderOf(std::move(keys)));
}
