#include "support/NoteCommandsFixture.h"
#include "support/QStringPrinter.h"
#include "support/RecordingAccessibility.h"

#include "store/CNoteInfo.h"
#include "store/CUserPassword.h"
#include "view/CNoteListView.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>

#include <algorithm>
#include <functional>

namespace {

// A screen reader listening while the selected note changes.
class Announcement : public NoteCommands
{
protected:
    void SetUp() override
    {
        NoteCommands::SetUp();
        WriteNotes({{QString(), QStringLiteral("open"), QStringLiteral("Meeting"), QString()},
                    {QString(), QStringLiteral("other"), QStringLiteral("Home"), QString()}});
        ASSERT_TRUE(Start());
        SelectRow(0);
        RecordingAccessibility::Instance().Clear();
        RecordingAccessibility::Instance().setActive(true);
    }

    void TearDown() override
    {
        RecordingAccessibility::Instance().setActive(false);
        RecordingAccessibility::Instance().Clear();
        NoteCommands::TearDown();
    }

    // What the notifications that showed themselves said, in order.
    static QStringList Notifications()
    {
        QStringList said;
        for (const RecordingAccessibility::Event& event : RecordingAccessibility::Instance().Events()) {
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
                said << event.name;
        }
        return said;
    }

    // Where the last event of the type stands among all events, or -1.
    static int LastIndexOf(QAccessible::Event type)
    {
        const std::vector<RecordingAccessibility::Event>& events = RecordingAccessibility::Instance().Events();
        for (size_t index = events.size(); index > 0; --index) {
            if (events[index - 1].type == type)
                return int(index - 1);
        }
        return -1;
    }

    // The new names that cells of the list were given, in order; takes
    // them. A cell has no QObject of its own.
    QStringList TakeRenamedCells() const
    {
        QStringList names;
        for (const RecordingAccessibility::Said& said : RecordingAccessibility::Instance().Renamed()) {
            if (!said.object)
                names << said.text;
        }
        RecordingAccessibility::Instance().Clear();
        return names;
    }
};

// A screen reader passes over a table cell's new name; what it speaks is
// a notification that shows itself.
TEST_F(Announcement, LockingAndUnlockingIsSaidAndRenamesTheTitleCell)
{
    PressKey(Qt::CTRL | Qt::Key_L);
    ASSERT_TRUE(RowNote(0)->IsLocked());
    EXPECT_EQ(Notifications(), QStringList{QStringLiteral("Note \"open\" locked.")});
    QStringList renames = TakeRenamedCells();
    EXPECT_TRUE(renames.contains(QStringLiteral("open, Locked"))) << qPrintable(renames.join(u'|'));
    EXPECT_FALSE(renames.contains(QStringLiteral("other"))) << "another row said something";

    PushUnlock(QString());
    ChooseMenuItem(&Actions::lockNote);
    ASSERT_FALSE(RowNote(0)->IsLocked());
    EXPECT_EQ(Notifications(), QStringList{QStringLiteral("Note \"open\" unlocked.")});
    renames = TakeRenamedCells();
    EXPECT_TRUE(renames.contains(QStringLiteral("open"))) << qPrintable(renames.join(u'|'));
    EXPECT_FALSE(renames.contains(QStringLiteral("open, Locked")));

    // A wrong password changes nothing, and nothing is said of a change.
    PressKey(Qt::CTRL | Qt::Key_L);
    ASSERT_TRUE(CUserPassword::Store(App().Profile(), QStringLiteral("Kestrel")));
    RecordingAccessibility::Instance().Clear();
    PushUnlock(QStringLiteral("wrong"));
    ChooseMenuItem(&Actions::lockNote);
    ASSERT_TRUE(RowNote(0)->IsLocked());
    EXPECT_EQ(Notifications(), QStringList());
}

// After Delete the keys work from the row that took the gone one's place:
// the focus event names a cell that lives on, of that row's note, and the
// notification of what happened comes after it, which a reader's speech
// of the focus would otherwise cut short.
TEST_F(Announcement, DeleteSaysWhatWentAndFocusesALiveCellOfTheNoteNowSelected)
{
    struct Step
    {
        const char* name;
        int row;
        bool fromHeadings;
        QString said;
        QString focused;
    };
    const Step steps[] = {
        {"a middle row", 1, false, QStringLiteral("Note \"B\" deleted. \"C\" is selected."), QStringLiteral("C")},
        {"the bottom row", 1, false, QStringLiteral("Note \"C\" deleted. \"A\" is selected."), QStringLiteral("A")},
        {"from the headings", 0, true, QStringLiteral("Note \"A\" deleted. No notes left."), QString()},
    };
    Stop();
    WriteNotes({{QString(), QStringLiteral("A"), QString(), QString()},
                {QString(), QStringLiteral("B"), QString(), QString()},
                {QString(), QStringLiteral("C"), QString(), QString()}});
    ASSERT_TRUE(Start());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        SelectRow(step.row);
        List().setFocus();
        if (step.fromHeadings)
            PressKey(Qt::Key_Tab);
        RecordingAccessibility::Instance().Clear();
        PressKey(Qt::CTRL | Qt::Key_D);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), &List());
        EXPECT_EQ(Notifications(), QStringList{step.said});
        const int said = LastIndexOf(QAccessible::ObjectShow);
        if (step.focused.isEmpty())
            continue;
        const std::vector<RecordingAccessibility::Event>& events = RecordingAccessibility::Instance().Events();
        const auto focus =
            std::find_if(events.begin(), events.end(), [&step](const RecordingAccessibility::Event& event) {
                return event.type == QAccessible::Focus && event.role == QAccessible::Cell && event.name == step.focused;
            });
        ASSERT_NE(focus, events.end()) << "no cell of the selected note took the focus";
        EXPECT_LT(focus - events.begin(), said) << "the notification came before the focus";
        const RecordingAccessibility::Event& last = events[size_t(LastIndexOf(QAccessible::Focus))];
        QAccessibleInterface* cell = QAccessible::accessibleInterface(last.id);
        ASSERT_TRUE(cell && cell->isValid()) << "the focus was left on a cell that is gone";
        EXPECT_EQ(cell->text(QAccessible::Name), step.focused);
        EXPECT_EQ(cell, QAccessible::queryAccessibleInterface(&List())->focusChild());
    }
}

// The keys work from the top row before anything is selected, and a
// reader is told of that row when the list takes the focus.
TEST_F(Announcement, AtStartTheListFocusesTheTopRowUnselected)
{
    Stop();
    ASSERT_TRUE(Start());
    RecordingAccessibility::Instance().Clear();
    List().setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(SelectedRow(), -1);
    const int focus = LastIndexOf(QAccessible::Focus);
    ASSERT_NE(focus, -1);
    const RecordingAccessibility::Event& told = RecordingAccessibility::Instance().Events()[size_t(focus)];
    EXPECT_EQ(told.role, QAccessible::Cell);
    EXPECT_EQ(told.name, QStringLiteral("open"));
}

// A sort tells which heading the rows are now sorted by, by the headings'
// descriptions, and says the new order.
TEST_F(Announcement, SortingDescribesTheSortedHeadingAndSaysTheNewOrder)
{
    struct Step
    {
        const char* name;
        std::function<void()> act;
        // The headings told of, with their new descriptions.
        QStringList described;
        QStringList said;
    };
    const QString sorted = QStringLiteral("Sorted ascending");
    const Step steps[] = {
        {"Space on Title", [this] { PressKey(Qt::Key_Space); }, {QStringLiteral("Title: ") + sorted},
         {QStringLiteral("Sorted by Title")}},
        {"Space on Category",
         [this] {
             PressKey(Qt::Key_Right);
             PressKey(Qt::Key_Space);
         },
         {QStringLiteral("Title: "), QStringLiteral("Category: ") + sorted},
         {QStringLiteral("Sorted by Category")}},
        {"Category again", [this] { PressKey(Qt::Key_Enter); }, {}, {QStringLiteral("Sorted by Category")}},
        {"a click on Time",
         [this] { ClickHeading(2); },
         {QStringLiteral("Category: "), QStringLiteral("Time: ") + sorted},
         {QStringLiteral("Sorted by Time")}},
        {"a new note on top",
         [this] {
             PushNoteDialog({.title = QStringLiteral("new")});
             ChooseMenuItem(&Actions::newNote);
         },
         {QStringLiteral("Time: ")}, {}},
    };
    List().setFocus();
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), List().header());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        RecordingAccessibility::Instance().Clear();
        step.act();
        QStringList described;
        for (const RecordingAccessibility::Event& event : RecordingAccessibility::Instance().Events()) {
            if (event.type == QAccessible::DescriptionChanged && event.role == QAccessible::ColumnHeader)
                described << event.name + QStringLiteral(": ") + event.description;
        }
        EXPECT_EQ(described, step.described);
        EXPECT_EQ(Notifications(), step.said);
    }
}

// The list tells of the cell that takes the focus by its place, which
// must lead to the cell of the note now current.
TEST_F(Announcement, TheFocusNamesTheCellOfTheNoteMovedTo)
{
    List().setFocus();
    ASSERT_TRUE(List().hasFocus());
    RecordingAccessibility::Instance().Clear();
    PressKey(Qt::Key_Down);
    ASSERT_EQ(List().SelectedRow(), 1);
    QStringList focused;
    for (const RecordingAccessibility::Said& said : RecordingAccessibility::Instance().Focused())
        focused << said.text;
    ASSERT_FALSE(focused.isEmpty());
    EXPECT_EQ(focused.back(), QStringLiteral("other"));

    RecordingAccessibility::Instance().Clear();
    PressKey(Qt::Key_F2);
    ASSERT_FALSE(RecordingAccessibility::Instance().Focused().empty());
    EXPECT_EQ(RecordingAccessibility::Instance().Focused().back().text, QStringLiteral("Title"));
}

// Qt tells of a widget taking the focus; what a reader says last must be
// the heading or the cell the keys now work on, not the row or the table.
TEST_F(Announcement, TabToTheHeadingsAndBackEndsOnAHeadingThenOnTheCurrentCell)
{
    const auto lastFocused = [] {
        QCoreApplication::processEvents();
        const std::vector<RecordingAccessibility::Said>& focused = RecordingAccessibility::Instance().Focused();
        return focused.empty() ? QStringLiteral("(nothing)") : focused.back().text;
    };
    List().setFocus();
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), List().header());
    EXPECT_EQ(lastFocused(), QStringLiteral("Title"));
    PressKey(Qt::Key_Right);
    EXPECT_EQ(lastFocused(), QStringLiteral("Category"));
    // The heading told of reports itself focused, and it alone.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&List());
    for (int column = 0; column < table->tableInterface()->columnCount(); ++column)
        EXPECT_EQ(table->child(column)->state().focused, column == 1) << "heading " << column;
    EXPECT_EQ(table->focusChild(), table->child(1));
    PressKey(Qt::SHIFT | Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), &List());
    EXPECT_EQ(lastFocused(), QStringLiteral("open"));
}

TEST_F(Announcement, ATitleEditedInPlaceIsTheCellsNewName)
{
    EditTitle(0, QStringLiteral("renamed"), Qt::Key_Return);
    ASSERT_EQ(RowNote(0)->m_strTitle, QStringLiteral("renamed"));
    const QStringList renames = TakeRenamedCells();
    EXPECT_EQ(renames, QStringList{QStringLiteral("renamed")});
}

} // namespace
