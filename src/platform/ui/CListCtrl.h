#pragma once

#include "platform/ui/ListViewTypes.h"

#include <QTreeView>

class CCmdTarget;
class CImageList;
class CListCtrlModel;
class QLineEdit;

// A report-style list: a model of rows and a tree view without branches.
// No widget per row; texts are asked of the owner when a row is drawn, so
// the list stays fast with any number of rows.
//
// Its operations answer as the platform's list control does: -1 for no
// row or a failed insertion. Notifications (display text, label editing,
// column clicks) go to the owner's message map.
class CListCtrl : public QTreeView
{
public:
    explicit CListCtrl(QWidget* parent = nullptr);
    ~CListCtrl() override;

    void SetOwner(CCmdTarget* owner);
    // LVS_SINGLESEL and LVS_EDITLABELS take effect; report style is the
    // only one there is.
    void SetStyle(quint32 style);

    CImageList* SetImageList(CImageList* images, int which);
    int InsertColumn(int column, const LVCOLUMN& record);
    int InsertItem(const LVITEM& item);
    bool SetItem(const LVITEM& item);
    // Fills the parts of the record its mask names (the parameter, the
    // image, the state); false for no such row.
    bool GetItem(LVITEM& item) const;
    // The next row after start (-1: from the top) with the flag: the
    // selected row, or the row below start. -1 when there is none.
    int GetNextItem(int start, int flags) const;
    int GetItemCount() const;
    bool DeleteItem(int row);
    void DeleteAllItems();
    bool EnsureVisible(int row, bool partialOK);
    bool SortItems(PFNLVCOMPARE compare, LPARAM sortParam);
    // The in-place title editor while a label is being edited, else nullptr.
    QLineEdit* GetEditControl() const { return m_editControl; }
    // Ends a label edit under way as Enter would.
    void CommitLabelEdit();

    CListCtrlModel* Model() const { return m_model; }

    // Wide enough for every column whole, and a dozen rows high.
    QSize sizeHint() const override;

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    class LabelDelegate;
    friend class LabelDelegate;

    void SetItemState(int row, quint32 state, quint32 mask);
    // The label editor opens: false when the owner refuses the edit.
    bool BeginLabelEdit(QLineEdit* editor, int row);
    // The label editor closes with the text, or nullptr when cancelled.
    void EndLabelEdit(int row, const QString* text);
    LRESULT Notify(NMLVDISPINFO& info, int code);
    void OnHeaderClicked(int column);

    CCmdTarget* m_owner = nullptr;
    CListCtrlModel* m_model;
    CImageList* m_smallImages = nullptr;
    QLineEdit* m_editControl = nullptr;
    int m_editRow = -1;
};
