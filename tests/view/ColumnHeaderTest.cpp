/*
 * Drives the note list's column headings through the NoteCommands fixture. It checks that a mouse
 * click, Tab to the headings followed by Space or Enter, and the heading's accessible press action
 * all sort the same column ascending and show the same indicator. It also checks that Left and
 * Right stop at the ends of the headings and that other keys do nothing there. Finally it checks
 * when the indicator goes away: when a note is added, or when a note's text changes in the sorted
 * column. The tests share one started list, so each sort starts from the order the previous step
 * left.
 */
#include "support/NoteCommandsFixture.h"
#include "support/QStringPrinter.h"

#include "store/CNoteInfo.h"
#include "view/CNoteListView.h"
#include "view/ViewColumns.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>

#include <functional>

namespace {

// Adds notes whose values differ in every column, plus two ways of sorting other than a click.
class ColumnHeader : public NoteCommands
{
protected:
    // Every column's values differ, so each sort has one right order.
    void StartWithNotes()
    {
        // The fields are time, title and category. Sorting by time gives _under (1997), banana (3
        // AM), apple (2 PM the same day), then Cherry (1999).
        WriteNotes({{QStringLiteral("03/10/1998 03:00:00 AM"), QStringLiteral("banana"), QStringLiteral("b"), QString()},
                    {QStringLiteral("01/05/1999 09:00:00 AM"), QStringLiteral("Cherry"), QStringLiteral("C"), QString()},
                    {QStringLiteral("03/10/1998 02:00:00 PM"), QStringLiteral("apple"), QStringLiteral("d"), QString()},
                    {QStringLiteral("02/01/1997 11:00:00 PM"), QStringLiteral("_under"), QStringLiteral("a"), QString()}});
        ASSERT_TRUE(Start());
    }

    // Tab from the list to the headings, Home, Right up to the column,
    // then the key that sorts.
    void SortByKeys(int column, Qt::Key key) const
    {
        List().setFocus();
        PressKey(Qt::Key_Tab);
        // The helper stops here if the headings cannot take the focus, since the keys after this
        // would go to the rows.
        ASSERT_EQ(QApplication::focusWidget(), List().header()) << "Tab does not reach the headings";
        PressKey(Qt::Key_Home);
        // Home is on the first heading, so column presses of Right reach the heading with that
        // index.
        for (int step = 0; step < column; ++step)
            PressKey(Qt::Key_Right);
        PressKey(key);
    }

    void SortByAction(int column) const
    {
        // The headings are the first children of the list's table.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&List());
        ASSERT_TRUE(list);
        QAccessibleInterface* heading = list->child(column);
        // The heading must be reachable as an accessibility child and offer actions before the
        // press is attempted.
        ASSERT_TRUE(heading && heading->actionInterface()) << "no action on heading " << column;
        EXPECT_EQ(heading->role(), QAccessible::ColumnHeader);
        // The accessible name must equal the model's heading text for this column.
        EXPECT_EQ(heading->text(QAccessible::Name), List().model()->headerData(column, Qt::Horizontal).toString());
        EXPECT_TRUE(heading->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        heading->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

TEST_F(ColumnHeader, KeysAndTheHeadingsActionSortAsAClickDoes)
{
    struct Case
    {
        int column;
        QStringList titles;
    };
    // The expected titles for each column follow the values written in StartWithNotes, and every
    // order is ascending.
    const Case cases[] = {
        {COLUMN_TITLE, {QStringLiteral("_under"), QStringLiteral("apple"), QStringLiteral("banana"), QStringLiteral("Cherry")}},
        {COLUMN_CATEGORY, {QStringLiteral("_under"), QStringLiteral("banana"), QStringLiteral("Cherry"), QStringLiteral("apple")}},
        {COLUMN_TIME, {QStringLiteral("_under"), QStringLiteral("banana"), QStringLiteral("apple"), QStringLiteral("Cherry")}},
    };
    struct Way
    {
        const char* name;
        std::function<void(int)> sort;
    };
    const Way ways[] = {
        {"click", [this](int column) { ClickHeading(column); }},
        {"Space", [this](int column) { SortByKeys(column, Qt::Key_Space); }},
        {"Enter", [this](int column) { SortByKeys(column, Qt::Key_Return); }},
        {"press action", [this](int column) { SortByAction(column); }},
    };
    // Started once, so each way sorts the list that the previous case left.
    StartWithNotes();
    for (const Way& way : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << way.name << ", column " << c.column);
            way.sort(c.column);
            EXPECT_EQ(ColumnTexts(COLUMN_TITLE), c.titles);
            EXPECT_EQ(List().header()->sortIndicatorSection(), c.column);
            EXPECT_EQ(List().header()->sortIndicatorOrder(), Qt::AscendingOrder);
            // Back to another order, so that the next sort has work to do.
            ClickHeading(c.column == COLUMN_TITLE ? COLUMN_TIME : COLUMN_TITLE);
        }
    }
}

// End moves to the last heading, and Right past it must not wrap. "A" and Down must neither sort
// nor select a row.
TEST_F(ColumnHeader, LeftAndRightStopAtTheEndsAndOtherKeysSortNothing)
{
    StartWithNotes();
    const QStringList documentOrder = ColumnTexts(COLUMN_TITLE);
    List().setFocus();
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_End);
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_A);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE), documentOrder);
    EXPECT_EQ(SelectedRow(), -1) << "the rows' keys do not work on the headings";
    EXPECT_EQ(List().header()->sortIndicatorSection(), -1) << "no heading shows an order before a sort";
    PressKey(Qt::Key_Space);
    // Space on the last heading sorts by Time, so Time is the last column.
    EXPECT_EQ(List().header()->sortIndicatorSection(), COLUMN_TIME);
    // COLUMN_COUNT + 1 presses of Left is more than enough to reach the first heading, where Left
    // must stop.
    for (int step = 0; step < COLUMN_COUNT + 1; ++step)
        PressKey(Qt::Key_Left);
    // Enter here is Qt::Key_Enter, not the Key_Return used in the first test, and both sort.
    PressKey(Qt::Key_Enter);
    EXPECT_EQ(List().header()->sortIndicatorSection(), COLUMN_TITLE);
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE),
              (QStringList{QStringLiteral("_under"), QStringLiteral("apple"), QStringLiteral("banana"), QStringLiteral("Cherry")}));

    // Shift+Tab takes the focus back to the rows.
    PressKey(Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), &List());
}

// The indicator stands while the rows keep its order: a click on the same
// heading keeps it ascending, and new rows on top take it away.
TEST_F(ColumnHeader, TheSortedColumnShowsAnAscendingIndicatorUntilARowIsAdded)
{
    // A new note added through the dialog, with its title given by PushNoteDialog, raises the row
    // count to 5 and clears the indicator.
    StartWithNotes();
    ASSERT_TRUE(List().header()->isSortIndicatorShown());
    // A second click on the same heading keeps the order ascending instead of reversing it.
    for (int click = 0; click < 2; ++click) {
        ClickHeading(COLUMN_CATEGORY);
        EXPECT_EQ(List().header()->sortIndicatorSection(), COLUMN_CATEGORY) << "click " << click;
        EXPECT_EQ(List().header()->sortIndicatorOrder(), Qt::AscendingOrder) << "click " << click;
    }
    PushNoteDialog({.title = QStringLiteral("new")});
    ChooseMenuItem(&Actions::newNote);
    ASSERT_EQ(List().model()->rowCount(), 5);
    EXPECT_EQ(List().header()->sortIndicatorSection(), -1);
}

// A changed text in the sorted column may be out of order, and the
// indicator goes; a change elsewhere, or of the padlock alone, keeps it.
TEST_F(ColumnHeader, TheIndicatorGoesWhenANoteChangesInTheSortedColumn)
{
    struct Case
    {
        const char* name;
        int sortedBy;
        // Changes the top row's note, with this text where it takes one.
        std::function<void(const QString&)> change;
        int shownAfter;
    };
    // Each change acts on the top row, which SelectRow(0) selects before the change.
    const auto retitle = [this](const QString& text) { EditTitle(0, text, Qt::Key_Return); };
    const auto lock = [this](const QString&) { PressKey(Qt::CTRL | Qt::Key_L); };
    const auto recategorize = [this](const QString& text) {
        PushNoteDialog({.category = text});
        ChooseMenuItem(&Actions::openNote);
    };
    // Sorted by title, a new title clears the indicator, while a lock alone keeps it. Sorted by
    // time, neither a new title nor a new category clears it, but a new category clears the
    // Category indicator.
    const Case cases[] = {
        {"title retitled", COLUMN_TITLE, retitle, -1},
        {"title locked", COLUMN_TITLE, lock, COLUMN_TITLE},
        {"time retitled", COLUMN_TIME, retitle, COLUMN_TIME},
        {"category edited", COLUMN_CATEGORY, recategorize, -1},
        {"time edited", COLUMN_TIME, recategorize, COLUMN_TIME},
    };
    StartWithNotes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickHeading(c.sortedBy);
        ASSERT_EQ(List().header()->sortIndicatorSection(), c.sortedBy);
        SelectRow(0);
        // Title, category and lock state are joined, so any of the three changes shows up as a
        // different string.
        const auto state = [this] {
            const CNoteInfo& note = *RowNote(0);
            return note.m_strTitle + u'|' + note.m_strCategory + u'|' + QString::number(note.IsLocked());
        };
        const QString before = state();
        // The case's name is the new text, and it differs from every title and category in the
        // list.
        c.change(QString::fromLatin1(c.name));
        ASSERT_NE(state(), before) << "the note did not change";
        EXPECT_EQ(List().header()->sortIndicatorSection(), c.shownAfter);
        // The lock action, with an unlock answer queued, unlocks the note again, so the next case
        // starts from an unlocked top row.
        if (RowNote(0)->IsLocked()) {
            PushUnlock(QString());
            ChooseMenuItem(&Actions::lockNote);
        }
    }
}

} // namespace
