/*
 * Drives the running application's note list through the fixture's helpers. Each test writes
 * notes, starts the program, acts by clicks, keys and menu commands, then checks the list's model,
 * its accessibility text, selection, current row, scroll position and the document. A dialog that
 * a command opens is answered by a handler pushed onto Modal() before the command runs, so the
 * order is always push, then trigger. Row numbers name places in the list as shown, which after a
 * sort differ from the notes' places in the document. RowNote(row) gives the note a shown row
 * holds, and the checks go through it.
 */
#include "support/KestrinAppFixture.h"

#include "view/CNoteListView.h"
#include "support/DialogInput.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "view/CKestrinView.h"
#include "view/ViewColumns.h"

#include <QAccessible>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QApplication>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

namespace {

// Adds only a many-notes start to the shared fixture; the other tests write their own notes and
// then call Start themselves.
class NoteListView : public KestrinAppFixture
{
protected:
    // Starts on notes titled "note 0" to "note 199", too many to show at once.
    void StartWithManyNotes()
    {
        std::vector<PlainNote> notes;
        // Each note has only a title, and nothing is sorted, so note i sits in row i until a row
        // is deleted; the delete tests rely on this when they expect "note 101" at row 100.
        for (int i = 0; i < 200; ++i)
            notes.push_back({QString(), QStringLiteral("note %1").arg(i), QString(), QString()});
        WriteNotes(notes);
        ASSERT_TRUE(Start());
    }
};

TEST_F(NoteListView, ShowsThreeColumnsAndPadlocksOnLockedNotesOnly)
{
    // The third note's lock state, 999, is neither unlocked nor NOTE_LOCKED, and it must be shown
    // without a padlock like an open note.
    WriteNotes({{QStringLiteral("t1"), QStringLiteral("open"), QString(), QString()},
                {QStringLiteral("t2"), QStringLiteral("locked"), QString(), QStringLiteral("x"), NOTE_LOCKED},
                {QStringLiteral("t3"), QStringLiteral("odd word"), QString(), QString(), 999}});
    ASSERT_TRUE(Start());
    const QAbstractItemModel* model = List().model();
    ASSERT_EQ(model->columnCount(), 3);
    const QStringList headings{QStringLiteral("Title"), QStringLiteral("Category"), QStringLiteral("Time")};
    // Expected starting pixel widths in column order: Title, Category, Time.
    const int widths[] = {200, 132, 148};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString(), headings[column]);
        // The last column stretches to fill the window; the others keep their width.
        if (column < 2)
            EXPECT_EQ(List().columnWidth(column), widths[column]);
        else
            EXPECT_GE(List().columnWidth(column), widths[column]);
    }
    // The padlock has visible pixels; the blank picture has none.
    auto visiblePixels = [&](int row) {
        // Renders the title cell's decoration at 16 by 16 and counts pixels whose alpha is above
        // zero, so a fully transparent blank picture gives 0 and any padlock gives more.
        const QImage image = model->index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0;
        return count;
    };
    EXPECT_EQ(visiblePixels(0), 0);
    EXPECT_GT(visiblePixels(1), 0);
    EXPECT_EQ(visiblePixels(2), 0) << "only 234 counts as locked";
}

// A screen reader hears "Locked" after a locked note's title, and the
// padlock's tooltip says the same; an unlocked note's row says nothing of it.
TEST_F(NoteListView, ALockedRowSaysSoToAssistiveTechnologyAndInItsTooltip)
{
    WriteNotes({{QString(), QStringLiteral("open"), QStringLiteral("Meeting"), QString()},
                {QString(), QStringLiteral("secret"), QStringLiteral("Meeting"), QStringLiteral("x"), NOTE_LOCKED}});
    ASSERT_TRUE(Start());
    // Reads through Qt's accessibility layer, as a screen reader would, instead of asking the
    // model; cellAt needs the table interface, hence the assertion.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&List());
    ASSERT_TRUE(list && list->tableInterface());
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Notes"));
    const auto said = [&](int row, int column, QAccessible::Text text) {
        QAccessibleInterface* cell = list->tableInterface()->cellAt(row, column);
        // A sentinel text in place of a null cell turns a missing cell into a failed comparison
        // instead of a crash.
        return cell ? cell->text(text) : QStringLiteral("<no cell>");
    };
    const auto tooltip = [&](int row, int column) {
        return List().model()->index(row, column).data(Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(said(0, COLUMN_TITLE, QAccessible::Name), QStringLiteral("open"));
    EXPECT_EQ(said(0, COLUMN_TITLE, QAccessible::Description), QString());
    EXPECT_EQ(tooltip(0, COLUMN_TITLE), QString());
    EXPECT_EQ(said(1, COLUMN_TITLE, QAccessible::Name), QStringLiteral("secret, Locked"));
    EXPECT_EQ(said(1, COLUMN_TITLE, QAccessible::Description), QStringLiteral("Locked"));
    EXPECT_EQ(tooltip(1, COLUMN_TITLE), QStringLiteral("Locked"));
    // The other cells are their texts alone.
    EXPECT_EQ(said(1, COLUMN_CATEGORY, QAccessible::Name), QStringLiteral("Meeting"));
    EXPECT_EQ(tooltip(1, COLUMN_CATEGORY), QString());

    // Locking a note changes what its row says.
    SelectRow(0);
    // Ctrl+L locks the selected note; the assertion stops the test if the lock did not happen,
    // since the checks below would then fail for the wrong reason.
    PressKey(Qt::CTRL | Qt::Key_L);
    ASSERT_TRUE(RowNote(0)->IsLocked());
    EXPECT_EQ(said(0, COLUMN_TITLE, QAccessible::Name), QStringLiteral("open, Locked"));
    EXPECT_EQ(tooltip(0, COLUMN_TITLE), QStringLiteral("Locked"));
}

// Each heading is clicked twice, and both clicks must give the same ascending order, so a second
// click does not reverse the sort.
TEST_F(NoteListView, SortsAscendingByTheClickedColumnIgnoringCase)
{
    struct Case
    {
        int column;
        QStringList expected;
    };
    // The first and third notes share a date, and 03:00 AM is earlier than 02:00 PM although "03"
    // sorts after "02" as text; the third and fourth share the whole time, so the time sort must
    // also cope with equal moments.
    WriteNotes({{QStringLiteral("03/10/1998 03:00:00 AM"), QStringLiteral("banana"), QStringLiteral("b"), QString()},
                {QStringLiteral("01/05/1999 09:00:00 AM"), QStringLiteral("Cherry"), QStringLiteral("A"), QString()},
                {QStringLiteral("03/10/1998 02:00:00 PM"), QStringLiteral("apple"), QStringLiteral("c"), QString()},
                {QStringLiteral("03/10/1998 02:00:00 PM"), QStringLiteral("_under"), QStringLiteral("a"), QString()}});
    ASSERT_TRUE(Start());
    const Case cases[] = {
        // Folding to lower case puts '_' before the letters.
        {COLUMN_TITLE, {QStringLiteral("_under"), QStringLiteral("apple"), QStringLiteral("banana"), QStringLiteral("Cherry")}},
        // Time by the moment: the year first, and 03:00 AM before 02:00 PM.
        {COLUMN_TIME, {QStringLiteral("03/10/1998 03:00:00 AM"), QStringLiteral("03/10/1998 02:00:00 PM"),
                       QStringLiteral("03/10/1998 02:00:00 PM"), QStringLiteral("01/05/1999 09:00:00 AM")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        for (int click = 0; click < 2; ++click) {
            ClickHeading(c.column);
            EXPECT_EQ(ColumnTexts(c.column), c.expected) << "click " << click;
        }
    }
    // Categories "A" and "a" differ only in case, so their order between themselves is left open;
    // only that both come before "b" and "c" is checked.
    ClickHeading(COLUMN_CATEGORY);
    const QStringList categories = ColumnTexts(COLUMN_CATEGORY);
    EXPECT_EQ(categories.mid(2), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(QStringList(categories.mid(0, 2)).join(QString()).toLower(), QStringLiteral("aa"));
    EXPECT_FALSE(Doc().HasChanges()) << "a sort changes only the rows";
    EXPECT_EQ(Doc().GetNoteAt(0)->m_strTitle, QStringLiteral("banana")) << "the document keeps its order";
}

TEST_F(NoteListView, TheSelectionFollowsItsNoteThroughASort)
{
    WriteNotes({{QString(), QStringLiteral("b"), QString(), QString()},
                {QString(), QStringLiteral("a"), QString(), QString()}});
    ASSERT_TRUE(Start());
    // Row 0 holds "b"; the title sort moves "a" above it, so the selection must follow "b" down to
    // row 1.
    SelectRow(0);
    ClickHeading(COLUMN_TITLE);
    ASSERT_EQ(SelectedRow(), 1);
    EXPECT_EQ(RowNote(1)->m_strTitle, QStringLiteral("b"));
}

TEST_F(NoteListView, RetitlingInPlaceChangesAnUnlockedNoteOnly)
{
    WriteNotes({{QString(), QStringLiteral("plain"), QString(), QString()},
                {QString(), QStringLiteral("secret"), QString(), QStringLiteral("body"), NOTE_LOCKED}});
    ASSERT_TRUE(Start());

    // The locked note refuses the new title: the shown text, the note and the document's changed
    // mark all stay as they were.
    EditTitle(1, QStringLiteral("renamed"), Qt::Key_Return);
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE)[1], QStringLiteral("secret"));
    EXPECT_EQ(RowNote(1)->m_strTitle, QStringLiteral("secret"));
    EXPECT_FALSE(Doc().HasChanges());

    // Seventy characters are typed but only 64 kept, and that capped text is what the note stores
    // and the row shows.
    EditTitle(0, QString(70, QChar(u'x')), Qt::Key_Return);
    EXPECT_EQ(RowNote(0)->m_strTitle, QString(64, QChar(u'x'))) << "the editor takes 64 characters";
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE)[0], QString(64, QChar(u'x')));
    EXPECT_TRUE(Doc().HasChanges());

    // Escape cancels the edit, so the 64-character title from the step before survives.
    EditTitle(0, QStringLiteral("gone"), Qt::Key_Escape);
    EXPECT_EQ(RowNote(0)->m_strTitle, QString(64, QChar(u'x')));

    EditTitle(0, QString(), Qt::Key_Return);
    EXPECT_TRUE(RowNote(0)->m_strTitle.isEmpty()) << "an empty title is accepted";

    // A later sort uses the new title.
    EditTitle(0, QStringLiteral("zzz"), Qt::Key_Return);
    ClickHeading(COLUMN_TITLE);
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE), (QStringList{QStringLiteral("secret"), QStringLiteral("zzz")}));
}

TEST_F(NoteListView, TheEditorLimitsTypingButKeepsALongerTitleFromTheFile)
{
    const QString longTitle(70, QChar(u'L'));
    WriteNotes({{QString(), longTitle, QString(), QString()}});
    ASSERT_TRUE(Start());
    SelectRow(0);
    QTest::keyClick(&List(), Qt::Key_F2);
    QLineEdit* editor = TitleEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), longTitle);
    // The editor opens on the full 70-character title read from the file, and pressing Return
    // without typing stores it unchanged, so the cap limits typing only.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(RowNote(0)->m_strTitle, longTitle);
}

TEST_F(NoteListView, OpenNoteAndLockNeedASelectedRowAndOtherCommandsDoNot)
{
    WriteNotes({{QString(), QStringLiteral("one"), QString(), QString()}});
    ASSERT_TRUE(Start());
    // With nothing selected, Delete and New stay enabled while Open Note and Lock do not.
    EXPECT_FALSE(IsMenuItemEnabled(&Actions::openNote));
    EXPECT_FALSE(IsMenuItemEnabled(&Actions::lockNote));
    EXPECT_TRUE(IsMenuItemEnabled(&Actions::deleteNote));
    EXPECT_TRUE(IsMenuItemEnabled(&Actions::newNote));
    SelectRow(0);
    EXPECT_TRUE(IsMenuItemEnabled(&Actions::openNote));
    EXPECT_TRUE(IsMenuItemEnabled(&Actions::lockNote));
}

TEST_F(NoteListView, F2RetitlesWhicheverCellOfTheSelectedRowIsCurrent)
{
    WriteNotes({{QStringLiteral("03/10/1998 02:05:09 PM"), QStringLiteral("one"), QStringLiteral("Meeting"), QString()}});
    ASSERT_TRUE(Start());
    for (int column : {COLUMN_CATEGORY, COLUMN_TIME}) {
        SCOPED_TRACE(column);
        // Clicking the centre of a non-title cell makes that column current, so F2 starts away
        // from the title; the editor that opens must still edit the title.
        const QRect cell = List().visualRect(List().model()->index(0, column));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        ASSERT_EQ(List().currentIndex().column(), column);
        PressKey(Qt::Key_F2);
        QLineEdit* editor = TitleEditor();
        ASSERT_TRUE(editor) << "F2 opened no editor";
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("title %1").arg(column));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(RowNote(0)->m_strTitle, QStringLiteral("title %1").arg(column));
        // The category is untouched, so F2 did not edit the clicked cell's own field.
        EXPECT_EQ(RowNote(0)->m_strCategory, QStringLiteral("Meeting"));
    }
}

TEST_F(NoteListView, AClickOnTheSelectedTitleEditsItUnlessADialogComesFirst)
{
    WriteNotes({{QString(), QStringLiteral("one"), QString(), QString()}});
    ASSERT_TRUE(Start());
    SelectRow(0);
    // Two separate clicks on the same row; the second, on an already selected title, is what
    // starts the edit, and it arrives only after a delay, hence the wait of up to 3 seconds.
    SelectRow(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return TitleEditor() != nullptr; }, 3000))
        << "a second click on the title opens its editor";
    QTest::keyClick(TitleEditor(), Qt::Key_Escape);

    // The same click, then Open Note before the editor comes: the dialog's
    // title must stay.
    SelectRow(0);
    Modal().Push([](QDialog& dialog) {
        DialogInput::Type(dialog, "title", QStringLiteral("from the dialog"));
        DialogInput::PressOk(dialog);
    });
    // Ctrl+O opens the note's dialog right after a click that would otherwise start an edit.
    PressKey(Qt::CTRL | Qt::Key_O);
    // Waiting two double-click intervals gives any delayed edit time to start, so finding no
    // editor afterwards is a real result.
    QTest::qWait(2 * QApplication::doubleClickInterval());
    EXPECT_EQ(TitleEditor(), nullptr);
    EXPECT_EQ(RowNote(0)->m_strTitle, QStringLiteral("from the dialog"));
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE), QStringList{QStringLiteral("from the dialog")});
}

// The keys always work from a row; being current selects nothing, so the
// commands that need a selected note still do nothing.
TEST_F(NoteListView, TheListAlwaysHasACurrentRowThatNeedNotBeSelected)
{
    WriteNotes({{QString(), QStringLiteral("one"), QString(), QString()},
                {QString(), QStringLiteral("two"), QString(), QString()}});
    ASSERT_TRUE(Start());
    EXPECT_EQ(List().currentIndex().row(), 0) << "at start";
    EXPECT_EQ(SelectedRow(), -1) << "at start";
    SelectRow(1);
    EXPECT_EQ(List().currentIndex().row(), 1);
    // Find takes the selection away before its dialog.
    Modal().Push([](QDialog& dialog) { DialogInput::PressClose(dialog); });
    ChooseMenuItem(&Actions::find);
    EXPECT_EQ(SelectedRow(), -1);
    // Giving the list focus back must leave row 1 current without selecting it again.
    List().setFocus(Qt::TabFocusReason);
    EXPECT_EQ(List().currentIndex().row(), 1) << "after Find cleared the selection";
    // Open Note and Lock with a current row but no selection must do nothing; HasChanges staying
    // false shows that Lock changed nothing.
    PressKey(Qt::CTRL | Qt::Key_O);
    PressKey(Qt::CTRL | Qt::Key_L);
    EXPECT_FALSE(Doc().HasChanges());
    // A list emptied and filled again makes its new top row current.
    SelectRow(0);
    // Ctrl+D deletes the selected note, and doing it twice from row 0 empties the two-note list,
    // leaving no valid current index.
    PressKey(Qt::CTRL | Qt::Key_D);
    SelectRow(0);
    PressKey(Qt::CTRL | Qt::Key_D);
    ASSERT_EQ(List().model()->rowCount(), 0);
    EXPECT_FALSE(List().currentIndex().isValid());
    // New Note's dialog is answered with a title, so the emptied list gets one row, which must
    // become current.
    Modal().Push([](QDialog& dialog) {
        DialogInput::Type(dialog, "title", QStringLiteral("three"));
        DialogInput::PressOk(dialog);
    });
    ChooseMenuItem(&Actions::newNote);
    EXPECT_EQ(List().currentIndex().row(), 0);
}

// Tab in the title's editor ends the edit as Enter does: the edited note
// stays selected, so the next command acts on it, not on the note below.
TEST_F(NoteListView, TabEndsATitleEditOnTheEditedNote)
{
    WriteNotes({{QString(), QStringLiteral("one"), QString(), QString()},
                {QString(), QStringLiteral("two"), QString(), QString()}});
    // Tab and Backtab each get a fresh start, stopped at the end of the loop, because each pass
    // retitles and locks note 0.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ASSERT_TRUE(Start());
        EditTitle(0, QStringLiteral("edited"), key);
        EXPECT_EQ(RowNote(0)->m_strTitle, QStringLiteral("edited"));
        EXPECT_EQ(TitleEditor(), nullptr) << "an editor opened on another row";
        EXPECT_EQ(SelectedRow(), 0);
        // Focus is back on the list, so the Ctrl+L that follows reaches the list and acts on its
        // selection.
        EXPECT_EQ(QApplication::focusWidget(), &List());
        // Lock acts on the selected row; only note 0 being locked proves that Tab left the
        // selection on the edited row, not on the one below.
        PressKey(Qt::CTRL | Qt::Key_L);
        EXPECT_TRUE(RowNote(0)->IsLocked());
        EXPECT_FALSE(RowNote(1)->IsLocked());
        Stop();
    }
}

TEST_F(NoteListView, DeletingARowNeverScrollsTheList)
{
    ASSERT_NO_FATAL_FAILURE(StartWithManyNotes());
    // A 300-pixel-high window shows far fewer than 200 rows, so selecting rows 199 and 100 scrolls
    // the list, which the assertion below checks.
    Window().resize(600, 300);
    QCoreApplication::processEvents();
    for (int row : {199, 100}) {
        SCOPED_TRACE(row);
        SelectRow(row);
        const int scrolled = List().verticalScrollBar()->value();
        ASSERT_GT(scrolled, 0);
        ChooseMenuItem(&Actions::deleteNote);
        // Only a list grown too short to stay where it was moves, by as
        // little as it must.
        QScrollBar* bar = List().verticalScrollBar();
        // Deleting row 199, the last, shortens the list, so a value at the old maximum drops to
        // the new maximum; deleting row 100 leaves the maximum above the value, so the value must
        // not change at all.
        EXPECT_EQ(bar->value(), std::min(scrolled, bar->maximum()));
    }
    // After notes 199 and 100 are deleted, note 101 has moved up into row 100.
    EXPECT_EQ(SelectedRow(), 100) << "the row that moved up takes the selection";
    EXPECT_EQ(RowNote(100)->m_strTitle, QStringLiteral("note 101"));
}

TEST_F(NoteListView, DeletingARowAboveAPartlyShownOneLeavesTheListWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(StartWithManyNotes());
    QScrollBar* bar = List().verticalScrollBar();
    // A height at which the bottom row on screen is cut off.
    int lastWhole = -1;
    // Grows the window one pixel at a time, at scroll value 50, until the bottom row in view is
    // cut off; lastWhole is then the row just above it, the last one shown in full.
    for (int height = 300; height < 340 && lastWhole < 0; ++height) {
        Window().resize(600, height);
        QCoreApplication::processEvents();
        // The value is set on every pass because a resize may move the scroll bar.
        bar->setValue(50);
        const int bottom = List().viewport()->height();
        const QModelIndex cut = List().indexAt(QPoint(1, bottom - 1));
        if (cut.isValid() && List().visualRect(cut).bottom() >= bottom)
            lastWhole = cut.row() - 1;
    }
    ASSERT_GT(lastWhole, 50);
    SelectRow(lastWhole);
    // Selecting a row that is already fully shown must not scroll; deleting it pulls the cut-off
    // row up into the gap, and that must not scroll either.
    ASSERT_EQ(bar->value(), 50);
    ChooseMenuItem(&Actions::deleteNote);
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(SelectedRow(), lastWhole);
    EXPECT_EQ(RowNote(lastWhole)->m_strTitle, QStringLiteral("note %1").arg(lastWhole + 1));
}

TEST_F(NoteListView, DoubleClickAndEnterOpenNothing)
{
    WriteNotes({{QString(), QStringLiteral("one"), QString(), QString()}});
    ASSERT_TRUE(Start());
    SelectRow(0);
    const QRect rect = List().visualRect(List().model()->index(0, 1));
    // Double-clicks the category cell, then presses Return on the list.
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::keyClick(&List(), Qt::Key_Return);
    // Strict modal seam: any dialog would have failed the test.
    EXPECT_FALSE(Doc().HasChanges());
}

} // namespace
