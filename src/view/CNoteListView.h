#pragma once

#include <QPersistentModelIndex>
#include <QTimer>
#include <QTreeView>

class CNoteListModel;

// The list of notes on screen: a report-style tree view without branches,
// one row selected at most. No widget per row, so the list stays fast with
// any number of rows.
//
// The list has a current row whenever it has rows, from the first time it
// takes the focus (at start) on, selected or not: the keys always work
// from a row a reader can name.
// Selecting a row by the program never scrolls the list: ScrollToRow
// does. A title is edited in place after F2, whichever cell of the row is
// current, or after a click on the selected row's title once the time for
// a double click has passed; anything else the user does in between
// (another click, a command, a dialog) calls that edit off. Typing is
// limited to the title's length; the model takes the edited title. Tab
// ends the edit as Enter does and leaves that note selected. While a title
// is edited, the keys of the window's enabled actions still reach those
// actions. A long title is cut short in its middle, so that its end (the
// part number of a split note) stays in sight.
//
// The headings take the keyboard's focus too (CColumnHeader); the one the
// rows are sorted by shows it until the rows leave that order. While a
// heading has the focus, the selected row is drawn as in a window that is
// not active, so that it does not look like the focus holder.
//
// Assistive technology finds the list as a table of its headings, cells
// and the title's editor, named "Title" (the accessibility code installs
// that at start-up); a cell whose text changes tells it its new name, and
// the current cell is told of when the list takes the focus, both through
// CListAnnouncements.
class CNoteListView : public QTreeView
{
    Q_OBJECT

public:
    explicit CNoteListView(CNoteListModel* model, QWidget* parent = nullptr);
    ~CNoteListView() override;

    // The object name of the box in which a title is edited.
    static constexpr char TITLE_EDITOR_NAME[] = "titleEditor";

    // The selected row, or -1.
    int SelectedRow() const;
    // Selects the row and makes it current, or takes its selection away
    // (it stays current).
    void SetRowSelected(int row, bool selected);
    // Gives the list the keyboard's focus and tells assistive technology
    // of the current cell anew: after rows went, the cell a reader held
    // may be gone.
    void FocusCurrentCell();
    void ScrollToRow(int row);
    // The heading of the column the rows are now sorted by, ascending.
    void ShowSortedBy(int column);
    // Ends a title edit under way as Enter would.
    void CommitEdit();
    // The box in which a title is being edited, or none.
    QWidget* TitleEditor() const;

    // Wide enough for every column whole, and a dozen rows high.
    QSize sizeHint() const override;

signals:
    // The user clicked the column's heading.
    void columnClicked(int column);

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;

private:
    class TitleDelegate;

    void EditClickedTitle();
    void AnnounceCurrentCell();
    // New rows, all rows anew, or a changed text in the sorted column leave
    // the order a heading shows.
    void ForgetSortedColumn();

    // The title being edited. The view owns the editor, and destroys it
    // without a close when its row goes, so the editor is asked of the
    // view each time, never kept.
    QPersistentModelIndex m_editIndex;
    // Whether the view scrolls by itself, as it was before rows went.
    bool m_autoScrollBeforeRemoval = true;
    // A press on the title of the row that was selected already.
    bool m_pressOnSelectedTitle = false;
    QTimer m_titleClick;
};
