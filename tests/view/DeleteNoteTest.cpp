/*
 * Tests the delete-note command through the note list. They check which row takes the selection
 * after a deletion, that the document and the list keep the same titles in the same order, and
 * that a locked note is removed only after the right user password. Each test drives the window
 * through the NoteCommands fixture and then checks the document, the list and the captured
 * messages.
 */
#include "support/NoteCommandsFixture.h"

#include "store/CUserPassword.h"
#include "store/CKestrinDoc.h"
#include "view/ViewColumns.h"

namespace {

using DeleteNote = NoteCommands;

// Reads the titles in document order, so they can be compared with the list's Title column to show
// both hold the same notes in the same order. An empty document gives an empty list.
QStringList DocumentTitles(const CKestrinDoc& doc)
{
    QStringList titles;
    for (qsizetype i = 0; i < doc.GetNoteCount(); ++i)
        titles << doc.GetNoteAt(i)->m_strTitle;
    return titles;
}

TEST_F(DeleteNote, TheRowThatMovesUpTakesTheSelectionOrElseTheTopRow)
{
    struct Step
    {
        const char* name;
        int row;
        QStringList left;
        int selected;
    };
    // The steps run in order on one list, each starting from what the previous one left. Take A B
    // C D and delete row 1 (B): C moves up into row 1 and takes the selection. Delete row 2 (D):
    // no row moves up, so the top row 0 is selected. Delete row 0 (A): C is left. Delete C:
    // nothing is left and -1 means no selection.
    const Step steps[] = {
        {"a middle row", 1, {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}, 1},
        {"the bottom row", 2, {QStringLiteral("A"), QStringLiteral("C")}, 0},
        {"the top row", 0, {QStringLiteral("C")}, 0},
        {"the only row", 0, {}, -1},
    };
    WriteNotes({{QString(), QStringLiteral("A"), QString(), QString()},
                {QString(), QStringLiteral("B"), QString(), QString()},
                {QString(), QStringLiteral("C"), QString(), QString()},
                {QString(), QStringLiteral("D"), QString(), QString()}});
    ASSERT_TRUE(Start());

    // Nothing selected: nothing to delete.
    PressKey(Qt::CTRL | Qt::Key_D);
    EXPECT_EQ(Doc().GetNoteCount(), 4);
    EXPECT_FALSE(Doc().HasChanges());

    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        SelectRow(step.row);
        ClickButton(&Actions::deleteNote);
        EXPECT_EQ(ColumnTexts(COLUMN_TITLE), step.left);
        EXPECT_EQ(DocumentTitles(Doc()), step.left);
        EXPECT_EQ(SelectedRow(), step.selected);
        // With no row left, there is no selection or focus row to check.
        if (step.selected != -1) {
            EXPECT_EQ(List().selectionModel()->selectedRows().size(), 1) << "one selected row";
            EXPECT_EQ(List().currentIndex().row(), step.selected) << "the selected row has the focus";
        }
        // The changed mark is never cleared between steps, so every step, the first included, must
        // leave it set.
        EXPECT_TRUE(Doc().HasChanges());
    }
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DeleteNote, ALockedNoteGoesOnlyWithTheUserPassword)
{
    struct Case
    {
        const char* name;
        std::optional<QString> typed;
        bool deleted;
        std::vector<std::pair<QString, QString>> messages;
    };
    // The wrong password differs from the stored one only by a trailing blank, so the check must
    // compare exactly. A cancelled check shows no message. The right password comes last because
    // it is the only case that removes the note.
    const Case cases[] = {
        {"wrong",
         QStringLiteral("Kestrel "),
         false,
         {{QStringLiteral("Authorization failed!"), QStringLiteral("Error")}}},
        {"cancelled", std::nullopt, false, {}},
        {"right", QStringLiteral("Kestrel"), true, {}},
    };
    WriteNotes({{QString(), QStringLiteral("open"), QString(), QString()},
                {QString(), QStringLiteral("diary"), QString(), QStringLiteral("dear diary"), NOTE_LOCKED}});
    ASSERT_TRUE(Start());
    // The password is stored after the window starts; the test expects the check to use it anyway.
    ASSERT_TRUE(CUserPassword::Store(App().Profile(), QStringLiteral("Kestrel")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectRow(1);
        PushUnlock(c.typed);
        ChooseMenuItem(&Actions::deleteNote);
        EXPECT_EQ(m_messages, c.messages);
        m_messages.clear();
        // Row 1 is the locked note each time, so a refused or cancelled delete leaves both notes.
        // After the right password, only one note is left.
        EXPECT_EQ(Doc().GetNoteCount(), c.deleted ? 1 : 2);
        EXPECT_EQ(List().model()->rowCount(), c.deleted ? 1 : 2);
        EXPECT_EQ(Doc().HasChanges(), c.deleted);
    }
    // Once the locked note at row 1 is gone, the selection falls to row 0, the only row left.
    EXPECT_EQ(SelectedRow(), 0);
}

} // namespace
