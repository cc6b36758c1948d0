/*
 * Tests the New Note command. The note dialog is answered by a queued handler, and the test then
 * checks the document and the list: where the new note goes and what it is stamped with, which
 * categories join the category list, that cancelling changes nothing, and that each box stops at
 * its length limit.
 */
#include "support/NoteCommandsFixture.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "view/ViewColumns.h"

#include <algorithm>

namespace {

using NewNote = NoteCommands;

TEST_F(NewNote, ABodyAloneMakesANoteOnTopSelectedAndStampedWithTheTime)
{
    WriteNotes({{QStringLiteral("t1"), QStringLiteral("first"), QString(), QString()},
                {QStringLiteral("t2"), QStringLiteral("second"), QString(), QString()}});
    ASSERT_TRUE(Start());
    // Row 1 is selected beforehand, so the test shows that the new row takes the selection.
    SelectRow(1);
    PushNoteDialog({.body = QStringLiteral("line one\nline two")});
    PressKey(Qt::CTRL | Qt::Key_N);

    ASSERT_EQ(Doc().GetNoteCount(), 3);
    // The new note is appended after the two read from the file, at document index 2.
    const CNoteInfo* note = Doc().GetNoteAt(2);
    EXPECT_TRUE(note->m_strTitle.isEmpty());
    EXPECT_TRUE(note->m_strCategory.isEmpty());
    // The dialog's line break is stored as \r\n.
    EXPECT_EQ(note->m_strText, QStringLiteral("line one\r\nline two"));
    EXPECT_EQ(note->m_strTime, QStringLiteral("03/10/1998 02:05:09 PM"));
    EXPECT_EQ(note->m_nLockState, NOTE_UNLOCKED);
    EXPECT_TRUE(Doc().HasChanges());

    // Shown on top and the only selected row, while the document keeps it last.
    EXPECT_EQ(RowNote(0), note);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(List().selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(List().currentIndex().row(), 0) << "the new row has the focus";
    // The new, empty title is shown on top, and the earlier notes follow in their previous order.
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE),
              (QStringList{QString(), QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(ColumnTexts(COLUMN_TIME)[0], QStringLiteral("03/10/1998 02:05:09 PM"));
    EXPECT_FALSE(ShowsPadlock(0));
}

TEST_F(NewNote, NeitherTitleNorBodyMakesNoNoteButATypedCategoryJoinsTheList)
{
    ASSERT_TRUE(Start());
    // Only a category is typed. With no title and no body, no note is made.
    PushNoteDialog({.category = QStringLiteral("Garden")});
    ChooseMenuItem(&Actions::newNote);

    EXPECT_EQ(Doc().GetNoteCount(), 0);
    EXPECT_EQ(List().model()->rowCount(), 0);
    EXPECT_FALSE(Doc().HasChanges()) << "a new category alone marks nothing";
    // The document starts with four categories, so Garden is appended at index 4 rather than
    // sorted in.
    ASSERT_EQ(Doc().GetCategoryCount(), 5);
    EXPECT_EQ(Doc().GetCategoryAt(4), QStringLiteral("Garden"));

    // The next dialog offers it, in sorted order with the others.
    QStringList offered;
    Modal().Push([&offered](QDialog& dialog) {
        QComboBox* combo = Category(dialog);
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        EXPECT_TRUE(combo->currentText().isEmpty()) << "no entry is picked for the user";
        DialogInput::PressClose(dialog);
    });
    ClickButton(&Actions::newNote);
    // The dialog's combo offers the categories sorted, while the document keeps Garden last.
    QStringList expected{QStringLiteral("Meeting"), QStringLiteral("Quick Note"), QStringLiteral("Phone Call"),
                         QStringLiteral("Miscellaneous"), QStringLiteral("Garden")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(offered, expected);
}

TEST_F(NewNote, CancelledChangesNothingAtAll)
{
    ASSERT_TRUE(Start());
    // false answers the dialog by closing it. Even the typed category stays out of the list.
    PushNoteDialog({QStringLiteral("title"), QStringLiteral("Garden"), QStringLiteral("body")}, false);
    ChooseMenuItem(&Actions::newNote);
    EXPECT_EQ(Doc().GetNoteCount(), 0);
    EXPECT_EQ(List().model()->rowCount(), 0);
    EXPECT_EQ(Doc().GetCategoryCount(), 4);
    EXPECT_FALSE(Doc().HasChanges());
}

TEST_F(NewNote, ACategoryIsTrimmedAndComparedExactly)
{
    struct Case
    {
        const char* name;
        QString typed;
        QString stored;
        bool joinsTheList;
    };
    // "meeting" differs from the listed "Meeting" only in case. Because the comparison is exact,
    // it joins the list as a new entry.
    const Case cases[] = {
        {"listed", QStringLiteral("Meeting"), QStringLiteral("Meeting"), false},
        {"listed with blanks", QStringLiteral("  Meeting "), QStringLiteral("Meeting"), false},
        {"another case", QStringLiteral("meeting"), QStringLiteral("meeting"), true},
        {"new", QStringLiteral(" Travel"), QStringLiteral("Travel"), true},
        // 22 letters and a blank on each side fill the 24 characters.
        {"at the limit", QStringLiteral(" abcdefghijklmnopqrstuv "), QStringLiteral("abcdefghijklmnopqrstuv"), true},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read in each case, because every category that joins the list makes it longer for the
        // next case.
        const qsizetype before = Doc().GetCategoryCount();
        PushNoteDialog({QStringLiteral("title"), c.typed, std::nullopt});
        ChooseMenuItem(&Actions::newNote);
        ASSERT_TRUE(m_messages.empty());
        // The note just added is shown on top, so its category appears in row 0.
        EXPECT_EQ(RowNote(0)->m_strCategory, c.stored);
        EXPECT_EQ(ColumnTexts(COLUMN_CATEGORY)[0], c.stored);
        ASSERT_EQ(Doc().GetCategoryCount(), before + (c.joinsTheList ? 1 : 0));
        if (c.joinsTheList) {
            // A joining category goes at the end of the document's list, at index before.
            EXPECT_EQ(Doc().GetCategoryAt(before), c.stored);
        }
    }
}

TEST_F(NewNote, TheBoxesTakeNoMoreThanTheirLimits)
{
    ASSERT_TRUE(Start());
    // Every typed text is longer than its limit. The boxes cut each one, so confirming brings no
    // over-limit message.
    PushNoteDialog({QString(70, u't'), QString(30, u'c'), QString(2050, u'b')});
    ChooseMenuItem(&Actions::newNote);
    ASSERT_EQ(Doc().GetNoteCount(), 1);
    const CNoteInfo* note = Doc().GetNoteAt(0);
    EXPECT_EQ(note->m_strTitle, QString(CNoteInfo::TITLE_LIMIT, u't'));
    EXPECT_EQ(note->m_strCategory, QString(CNoteInfo::CATEGORY_LIMIT, u'c'));
    EXPECT_EQ(note->m_strText, QString(CNoteInfo::TEXT_LIMIT, u'b'));
    EXPECT_TRUE(m_messages.empty());
}

} // namespace
