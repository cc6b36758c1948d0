/*
 * Tests Find and Find Next on the note list. The FindCommands fixture queues an answer for the
 * modal Find dialog before each command, filling its text box and two check boxes and confirming.
 * Each test then checks the selected row and the captured messages. A search without a hit adds
 * one NO_MATCH message and leaves the selection alone. Cases cover matching case, titles only,
 * locked bodies, stopping at the last hit without wrapping, the kept criteria, sorted rows,
 * scrolling and an empty list.
 */
#include "support/DialogInput.h"
#include "support/KestrinAppFixture.h"

#include "view/CNoteListView.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/ScrambleText.h"
#include "view/ViewColumns.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QScrollBar>

using namespace DialogInput;

namespace {

// The text and title of the message a search without a hit adds to m_messages. Tests compare whole
// message lists against it.
const std::pair<QString, QString> NO_MATCH{QStringLiteral("No matching items found!"), QStringLiteral("Find")};

// The answer for one Find dialog. Both flags default to false, so a Criteria made from text alone
// searches titles and bodies and ignores case.
struct Criteria
{
    QString text;
    bool matchCase = false;
    bool titlesOnly = false;
};

// Adds to KestrinAppFixture the notes most searches run over, plus helpers that answer the Find
// dialog. Each helper queues its answer before choosing the command, because the command opens the
// dialog modally and only a queued handler fills it and closes it.
class FindCommands : public KestrinAppFixture
{
protected:
    // The notes most cases search, in document order. Row 2 is locked.
    void StartWithNotes()
    {
        WriteNotes({{QString(), QStringLiteral("Shopping list"), QString(), QStringLiteral("milk, eggs")},
                    {QString(), QStringLiteral("ABC meeting"), QString(), QStringLiteral("agenda")},
                    {QString(), QStringLiteral("Secret plan"), QString(), QStringLiteral("The treasure is under the oak"),
                     NOTE_LOCKED},
                    {QString(), QStringLiteral("Recipes"), QString(), QStringLiteral("flour and abc sugar")}});
        ASSERT_TRUE(Start());
    }

    // Answers the next Find dialog with the criteria and confirms it.
    void PushFind(const Criteria& criteria)
    {
        // The criteria are captured by value because the handler runs later, while the menu
        // command holds the dialog open.
        Modal().Push([criteria](QDialog& dialog) {
            Type(dialog, "findText", criteria.text);
            SetCheck(dialog, "matchCase", criteria.matchCase);
            SetCheck(dialog, "titlesOnly", criteria.titlesOnly);
            DialogInput::PressOk(dialog);
        });
    }

    // The push must come before the menu item, since choosing the item blocks in the dialog until
    // a queued handler answers it.
    void Find(const Criteria& criteria)
    {
        PushFind(criteria);
        ChooseMenuItem(&Actions::find);
    }

    void FindNext() { ChooseMenuItem(&Actions::findNext); }


};

TEST_F(FindCommands, SelectsTheFirstRowWhoseTitleOrBodyMatches)
{
    struct Case
    {
        Criteria criteria;
        int row; // -1: the no-match message
    };
    // Traced on the four notes. "abc" ignoring case first matches the title "ABC meeting" at row
    // 1. Matching case, it skips that title and finds the body "flour and abc sugar" at row 3.
    // Adding titles only, no title holds lowercase "abc", so nothing matches. "list  " fails
    // because the title ends at "list" and the two trailing blanks do not match. An empty text
    // matches the first row even with both boxes checked.
    const Case cases[] = {
        {{QStringLiteral("abc")}, 1},
        {{QStringLiteral("abc"), true}, 3},
        {{QStringLiteral("abc"), true, true}, -1},
        {{QStringLiteral("SUGAR")}, 3},
        {{QStringLiteral("sugar"), false, true}, -1},
        {{QStringLiteral("treasure")}, 2},
        {{QStringLiteral("Treasure"), true}, -1},
        {{QStringLiteral("list  ")}, -1},
        {{QString()}, 0},
        {{QString(), true, true}, 0},
    };
    StartWithNotes();
    for (const Case& c : cases) {
        // Case has no name field, so the trace names each case by its criteria.
        SCOPED_TRACE(qPrintable(QStringLiteral("\"%1\" case %2 titles %3")
                                    .arg(c.criteria.text)
                                    .arg(c.criteria.matchCase)
                                    .arg(c.criteria.titlesOnly)));
        // Cleared for each case, so only the message from this search is compared.
        m_messages.clear();
        Find(c.criteria);
        EXPECT_EQ(SelectedRow(), c.row);
        if (c.row == -1)
            EXPECT_EQ(m_messages, (std::vector{NO_MATCH}));
        else
            EXPECT_TRUE(m_messages.empty());
    }
    // None of the searches marks the document changed.
    EXPECT_FALSE(Doc().HasChanges());
}

TEST_F(FindCommands, ALockedBodyIsFoundWithoutThePasswordAndStaysScrambled)
{
    StartWithNotes();
    const CNoteInfo* locked = RowNote(2);
    QString stored = QStringLiteral("The treasure is under the oak");
    // ScrambleText changes the string in place, giving the form the test expects a locked body to
    // have in the document.
    ScrambleText(stored);
    ASSERT_EQ(locked->m_strText, stored);

    // The strict modal seam fails the test if the password were asked for.
    Find({QStringLiteral("OAK")});
    // The hit at row 2 shows that the case-insensitive "OAK" is found in the locked body's plain
    // words, even though the stored text is scrambled.
    EXPECT_EQ(SelectedRow(), 2);
    // Passing over it without a hit leaves it as it was too.
    FindNext();
    EXPECT_EQ(m_messages, (std::vector{NO_MATCH}));
    // "sugar" must pass over the locked row 2 to reach its hit at row 3.
    Find({QStringLiteral("sugar")});
    EXPECT_EQ(SelectedRow(), 3);

    // locked points into the document, so these checks see the note as it is after all three
    // searches.
    EXPECT_EQ(locked->m_strText, stored);
    EXPECT_TRUE(locked->IsLocked());
    EXPECT_FALSE(Doc().HasChanges());
}

TEST_F(FindCommands, FindNextStepsDownThroughTheHitsAndDoesNotWrap)
{
    // Ignoring case, "apple" hits the title at row 0, the body "with APPLE" at row 2 and the title
    // "Apples" at row 3. Rows 1 and 4 have no hit.
    WriteNotes({{QString(), QStringLiteral("apple pie"), QString(), QString()},
                {QString(), QStringLiteral("pear"), QString(), QString()},
                {QString(), QStringLiteral("pear"), QString(), QStringLiteral("with APPLE")},
                {QString(), QStringLiteral("Apples"), QString(), QString()},
                {QString(), QStringLiteral("plum"), QString(), QString()}});
    ASSERT_TRUE(Start());
    Find({QStringLiteral("apple")});
    EXPECT_EQ(SelectedRow(), 0);
    FindNext();
    EXPECT_EQ(SelectedRow(), 2);
    // Offscreen there is no window manager to hand the activation back to
    // the main window after a dialog, and its keys work only while it is
    // active.
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    // The test expects Ctrl+4 to act as Find Next, moving the selection from row 2 to row 3.
    PressKey(Qt::CTRL | Qt::Key_4);
    EXPECT_EQ(SelectedRow(), 3);
    EXPECT_TRUE(m_messages.empty());

    // Past the last hit: the message, and the selection stays where it was.
    ClickButton(&Actions::findNext);
    EXPECT_EQ(m_messages, (std::vector{NO_MATCH}));
    EXPECT_EQ(SelectedRow(), 3);
    FindNext();
    // A second miss adds a second message, and the selection stays on the last hit.
    EXPECT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(SelectedRow(), 3);

    // Find always starts again at the top.
    Find({QStringLiteral("apple")});
    EXPECT_EQ(SelectedRow(), 0);
    // Run again with row 0 already selected, Find still reports row 0. This shows it does not
    // begin after the selection.
    Find({QStringLiteral("apple")});
    EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(FindCommands, FindNextBeforeAnyFindMatchesTheRowAfterTheSelectedOne)
{
    StartWithNotes();
    // With no Find before it, Find Next is expected to match the first row after the selection.
    // With nothing selected it lands on row 0, from row 2 it lands on row 3, and from the last row
    // it reports no match.
    FindNext();
    EXPECT_EQ(SelectedRow(), 0);
    SelectRow(2);
    FindNext();
    EXPECT_EQ(SelectedRow(), 3);
    FindNext();
    EXPECT_EQ(m_messages, (std::vector{NO_MATCH}));
    EXPECT_EQ(SelectedRow(), 3);
}

TEST_F(FindCommands, TheDialogKeepsItsCriteriaAndCancellingSearchesNothing)
{
    StartWithNotes();
    SelectRow(1);
    // The selection is cleared before the dialog comes up.
    Modal().Push([this](QDialog& dialog) {
        EXPECT_EQ(SelectedRow(), -1);
        EXPECT_EQ(Text(dialog, "findText"), QString());
        EXPECT_FALSE(IsChecked(dialog, "matchCase"));
        EXPECT_FALSE(IsChecked(dialog, "titlesOnly"));
        Type(dialog, "findText", QString(70, u'x'));
        EXPECT_EQ(Text(dialog, "findText").size(), 64) << "the box takes 64 characters";
        Type(dialog, "findText", QStringLiteral("Recipes"));
        SetCheck(dialog, "matchCase", true);
        SetCheck(dialog, "titlesOnly", true);
        DialogInput::PressOk(dialog);
    });
    PressKey(Qt::CTRL | Qt::Key_F);
    // "Recipes" with matching case and titles only can match only the title at row 3.
    EXPECT_EQ(SelectedRow(), 3);

    // The next Find shows what the last one kept; closing it searches
    // nothing, keeps the criteria and leaves no row selected.
    Modal().Push([](QDialog& dialog) {
        EXPECT_EQ(Text(dialog, "findText"), QStringLiteral("Recipes"));
        EXPECT_TRUE(IsChecked(dialog, "matchCase"));
        EXPECT_TRUE(IsChecked(dialog, "titlesOnly"));
        Type(dialog, "findText", QStringLiteral("ABC"));
        DialogInput::PressClose(dialog);
    });
    ClickButton(&Actions::find);
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_TRUE(m_messages.empty());
    // The "ABC" typed before closing was not kept. With no row selected, Find Next searches for
    // "Recipes" from the top and reaches row 3.
    FindNext();
    EXPECT_EQ(SelectedRow(), 3) << "Find Next searches for the kept \"Recipes\"";
}

TEST_F(FindCommands, SearchesTheRowsInTheirOrderAfterASort)
{
    WriteNotes({{QString(), QStringLiteral("b note"), QString(), QStringLiteral("kiwi")},
                {QString(), QStringLiteral("c note"), QString(), QStringLiteral("kiwi")},
                {QString(), QStringLiteral("a note"), QString(), QStringLiteral("kiwi")}});
    ASSERT_TRUE(Start());
    // Clicking the Title heading sorts the rows so that "a note" comes first. Every body holds
    // "kiwi", so the order of the hits shows which order the search follows.
    ClickHeading(COLUMN_TITLE);
    Find({QStringLiteral("kiwi")});
    ASSERT_EQ(SelectedRow(), 0);
    EXPECT_EQ(RowNote(0)->m_strTitle, QStringLiteral("a note"));
    FindNext();
    EXPECT_EQ(RowNote(SelectedRow())->m_strTitle, QStringLiteral("b note"));
}

TEST_F(FindCommands, AHitFarDownIsScrolledFullyIntoView)
{
    // 300 rows make the list taller than its view, and only row 250 matches.
    std::vector<PlainNote> notes(300, PlainNote{QString(), QStringLiteral("filler"), QString(), QString()});
    notes[250].title = QStringLiteral("needle");
    WriteNotes(notes);
    ASSERT_TRUE(Start());
    ASSERT_EQ(List().verticalScrollBar()->value(), 0);
    Find({QStringLiteral("needle")});
    ASSERT_EQ(SelectedRow(), 250);
    const QRect row = List().visualRect(List().model()->index(250, 0));
    // contains() with a rectangle holds only if the whole row lies inside the viewport, not just
    // part of it.
    EXPECT_TRUE(List().viewport()->rect().contains(row)) << "the whole row is shown";
}

TEST_F(FindCommands, AnEmptyListHasNoMatch)
{
    ASSERT_TRUE(Start());
    // An empty text matches the first row when rows exist, but with no rows both Find and Find
    // Next add the message.
    Find({QString()});
    FindNext();
    EXPECT_EQ(m_messages, (std::vector{NO_MATCH, NO_MATCH}));
}

} // namespace
