#include "support/NoteCommandsFixture.h"
#include "support/QStringPrinter.h"
#include "support/RecordingAccessibility.h"

#include "store/CNoteInfo.h"
#include "view/CNoteListView.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>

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

TEST_F(Announcement, LockingAndUnlockingTheSelectedNoteRenamesItsTitleCell)
{
    PressKey(Qt::CTRL | Qt::Key_L);
    ASSERT_TRUE(RowNote(0)->IsLocked());
    QStringList renames = TakeRenamedCells();
    EXPECT_TRUE(renames.contains(QStringLiteral("open, Locked"))) << qPrintable(renames.join(u'|'));
    EXPECT_FALSE(renames.contains(QStringLiteral("other"))) << "another row said something";

    PushUnlock(QString());
    ChooseMenuItem(&Actions::lockNote);
    ASSERT_FALSE(RowNote(0)->IsLocked());
    renames = TakeRenamedCells();
    EXPECT_TRUE(renames.contains(QStringLiteral("open"))) << qPrintable(renames.join(u'|'));
    EXPECT_FALSE(renames.contains(QStringLiteral("open, Locked")));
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
