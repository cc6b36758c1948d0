/*
 * Tests the Open Note command, which shows the selected note in the note dialog and writes a
 * confirmed edit back. The OpenNote fixture starts the window with one note selected and reads
 * what the dialog shows. Handlers queued on the modal seam answer the unlock check and the note
 * dialog in the order they come up. Cases cover edits and the changed mark, length limits checked
 * on OK, locked notes opened with the right password and kept scrambled, wiping of plain copies of
 * a locked body, a stored password without a hash, and wrong or cancelled checks.
 */
#include "support/FreedBufferWatch.h"
#include "support/NoteCommandsFixture.h"

#include "dialogs/CNoteDlg.h"

#include "store/CUserPassword.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/ScrambleText.h"
#include "view/ViewColumns.h"

#include <QApplication>

namespace {

// The message text and title expected when the password check fails.
const std::pair<QString, QString> AUTHORIZATION_FAILED{QStringLiteral("Authorization failed!"),
                                                       QStringLiteral("Error")};

class OpenNote : public NoteCommands
{
protected:
    // Writes the one note, starts the window and selects its row, so Open has a note to work on.
    void StartWithNote(const PlainNote& note)
    {
        WriteNotes({note});
        ASSERT_TRUE(Start());
        SelectRow(0);
    }

    // What the note dialog showed when it came up.
    struct Shown
    {
        QString title;
        QString category;
        QString body;
    };
    // Called at the start of a handler, this captures what the dialog came up with, before any
    // typing.
    static Shown Read(const QDialog& dialog)
    {
        return {DialogInput::Text(dialog, "title"), Category(dialog)->currentText(),
                Body(dialog)->toPlainText()};
    }
};

TEST_F(OpenNote, ShowsTheNoteAndAConfirmedEditGoesToTheNoteAndItsRow)
{
    StartWithNote({QStringLiteral("t1"), QStringLiteral("plan"), QStringLiteral("Work"), QStringLiteral("a\r\nb")});
    Shown shown;
    Modal().Push([&shown](QDialog& dialog) {
        shown = Read(dialog);
        EXPECT_EQ(QApplication::focusWidget(), DialogInput::Find<QWidget>(dialog, "title")) << "the title comes first";
        DialogInput::Type(dialog, "title", QStringLiteral("plan B"));
        TypeCategory(dialog, QStringLiteral("Phone Call"));
        TypeBody(dialog, QStringLiteral("c\nd"));
        DialogInput::PressOk(dialog);
    });
    PressKey(Qt::CTRL | Qt::Key_O);

    EXPECT_EQ(shown.title, QStringLiteral("plan"));
    EXPECT_EQ(shown.category, QStringLiteral("Work"));
    // The stored \r\n is shown as a single \n in the body box. The typed \n is stored back as
    // \r\n.
    EXPECT_EQ(shown.body, QStringLiteral("a\nb"));
    const CNoteInfo* note = Doc().GetNoteAt(0);
    EXPECT_EQ(note->m_strTitle, QStringLiteral("plan B"));
    EXPECT_EQ(note->m_strCategory, QStringLiteral("Phone Call"));
    EXPECT_EQ(note->m_strText, QStringLiteral("c\r\nd"));
    EXPECT_EQ(note->m_strTime, QStringLiteral("t1")) << "the time never changes";
    EXPECT_EQ(ColumnTexts(COLUMN_TITLE), QStringList{QStringLiteral("plan B")});
    EXPECT_EQ(ColumnTexts(COLUMN_CATEGORY), QStringList{QStringLiteral("Phone Call")});
    EXPECT_EQ(ColumnTexts(COLUMN_TIME), QStringList{QStringLiteral("t1")});
    EXPECT_EQ(Doc().GetCategoryCount(), 4) << "a listed category is not added again";
    EXPECT_TRUE(Doc().HasChanges());
}

TEST_F(OpenNote, ConfirmedUnchangedMarksModifiedAndCancelledChangesNothing)
{
    StartWithNote({QStringLiteral("t1"), QStringLiteral("plan"), QStringLiteral("Work"), QStringLiteral("body")});
    const CNoteInfo* note = Doc().GetNoteAt(0);
    // Cancelled runs first because the changed mark stays once set. "Work" is not among the four
    // starting categories, so only the confirmed run adds it.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        PushNoteDialog({}, confirm);
        ChooseMenuItem(&Actions::openNote);
        EXPECT_EQ(note->m_strTitle, QStringLiteral("plan"));
        EXPECT_EQ(note->m_strCategory, QStringLiteral("Work"));
        EXPECT_EQ(note->m_strText, QStringLiteral("body"));
        EXPECT_EQ(Doc().HasChanges(), confirm);
        // Confirming offers the note's category to the list like a typed one.
        EXPECT_EQ(Doc().FindCategory(QStringLiteral("Work")) != -1, confirm);
    }
}

TEST_F(OpenNote, AnOverLongTextIsRefusedAndTheDialogStaysOpen)
{
    struct Case
    {
        const char* name;
        PlainNote note;
        int limit;
    };
    // The padded category below has 26 characters before trimming and 22 after.
    const QString letters22(22, u'c');
    // For the body by its line breaks, TEXT_LIMIT - 2 letters plus "\r\nb" make TEXT_LIMIT + 1
    // units. The box shows the break as one \n and so holds TEXT_LIMIT characters. The refusal
    // shows the check counts each break as two.
    const std::vector<Case> cases = {
        {"title", {QString(), QString(CNoteInfo::TITLE_LIMIT + 1, u't'), QString(), QString()}, CNoteInfo::TITLE_LIMIT},
        {"body", {QString(), QString(), QString(), QString(CNoteInfo::TEXT_LIMIT + 1, u'b')}, CNoteInfo::TEXT_LIMIT},
        {"body by its line breaks",
         {QString(), QString(), QString(), QString(CNoteInfo::TEXT_LIMIT - 2, u'b') + QStringLiteral("\r\nb")},
         CNoteInfo::TEXT_LIMIT},
        {"category", {QString(), QString(), QString(CNoteInfo::CATEGORY_LIMIT + 1, u'c'), QString()}, CNoteInfo::CATEGORY_LIMIT},
        // The limit counts the blanks that trimming would remove.
        {"category before trimming",
         {QString(), QString(), QStringLiteral("  ") + letters22 + QStringLiteral("  "), QString()},
         CNoteInfo::CATEGORY_LIMIT},
        // Category, body, title: the first one over its limit is named.
        {"category and title", {QString(), QString(CNoteInfo::TITLE_LIMIT + 1, u't'), QString(CNoteInfo::CATEGORY_LIMIT + 1, u'c'), QString()}, CNoteInfo::CATEGORY_LIMIT},
    };
    // Each case's note is written in case order and nothing sorts them, so row i holds the note of
    // case i.
    std::vector<PlainNote> notes;
    for (const Case& c : cases)
        notes.push_back(c.note);
    WriteNotes(notes);
    ASSERT_TRUE(Start());
    for (size_t row = 0; row < cases.size(); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.name);
        SelectRow(int(row));
        bool stayedOpen = false;
        // Pressing OK on an over-long text must leave the dialog open. The handler records that
        // and then closes the dialog, so the command ends without a change.
        Modal().Push([&stayedOpen](QDialog& dialog) {
            DialogInput::PressOk(dialog);
            stayedOpen = DialogInput::IsOpen(dialog);
            DialogInput::PressClose(dialog);
        });
        ChooseMenuItem(&Actions::openNote);
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(m_messages.size(), 1u);
        // Only the message text is compared, not its title.
        EXPECT_EQ(m_messages[0].first, QStringLiteral("Please enter no more than %1 characters.").arg(c.limit));
        m_messages.clear();
        const CNoteInfo* note = RowNote(int(row));
        EXPECT_EQ(note->m_strTitle, c.note.title);
        EXPECT_EQ(note->m_strCategory, c.note.category);
        EXPECT_EQ(note->m_strText, c.note.text);
    }
    // The refused confirms add no category, not even the over-long ones.
    EXPECT_EQ(Doc().GetCategoryCount(), 4);
    EXPECT_FALSE(Doc().HasChanges());
}

TEST_F(OpenNote, ALockedNoteShowsItsBodyToTheRightPasswordAndStaysScrambled)
{
    struct Case
    {
        const char* name;
        std::optional<QString> newBody;
        bool confirm;
        QString stored; // plain
    };
    // Cancelled first: the modified mark, once set, stays.
    const Case cases[] = {
        {"cancelled", QStringLiteral("lost"), false, QStringLiteral("dear\r\ndiary")},
        {"confirmed unchanged", std::nullopt, true, QStringLiteral("dear\r\ndiary")},
        {"confirmed with an edit", QStringLiteral("new\nwords"), true, QStringLiteral("new\r\nwords")},
    };
    StartWithNote({QString(), QStringLiteral("diary"), QString(), QStringLiteral("dear\r\ndiary"), NOTE_LOCKED});
    ASSERT_TRUE(CUserPassword::Store(App().Profile(), QStringLiteral("Kestrel")));
    const CNoteInfo* note = Doc().GetNoteAt(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each open asks for the password again. The unlock answer is queued before the note
        // dialog's, in the order they come up.
        PushUnlock(QStringLiteral("Kestrel"));
        QString shown;
        Modal().Push([&shown, &c](QDialog& dialog) {
            shown = Body(dialog)->toPlainText();
            if (c.newBody)
                TypeBody(dialog, *c.newBody);
            if (c.confirm)
                DialogInput::PressOk(dialog);
            else
                DialogInput::PressClose(dialog);
        });
        ChooseMenuItem(&Actions::openNote);
        // Every case sees the original words, because the cancelled "lost" was never kept and the
        // edit comes in the last case.
        EXPECT_EQ(shown, QStringLiteral("dear\ndiary"));
        // The body stays scrambled in the document after every case, edited or not.
        EXPECT_EQ(note->m_strText, Scrambled(c.stored));
        EXPECT_EQ(note->m_nLockState, NOTE_LOCKED);
        EXPECT_TRUE(ShowsPadlock(0));
        EXPECT_EQ(Doc().HasChanges(), c.confirm);
        EXPECT_TRUE(m_messages.empty());
    }
}

TEST_F(OpenNote, TheProgramsPlainCopiesOfALockedBodyAreWipedWhenTheDialogEnds)
{
    if (!FreedBufferWatch::Available())
        GTEST_SKIP() << "seeing what a freed buffer held needs AddressSanitizer's allocator hooks";
    StartWithNote({QString(), QStringLiteral("diary"), QString(), QStringLiteral("dear\r\ndiary"), NOTE_LOCKED});
    struct Case
    {
        const char* name;
        std::optional<QString> newBody;
        bool confirm;
    };
    const Case cases[] = {
        {"cancelled", QStringLiteral("never kept"), false},
        {"confirmed unchanged", std::nullopt, true},
        {"confirmed with an edit", QStringLiteral("new\nwords"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new watch for each case, so each case checks only the buffers it registered.
        FreedBufferWatch watch;
        // The copy the dialog was given, and the one it read back.
        std::vector<const void*> copies;
        // Registers the buffer behind a QString, sized in bytes as its length times sizeof(QChar),
        // and keeps the address to ask about once the dialog has gone.
        const auto keep = [&](const QString& text) {
            ASSERT_TRUE(watch.Watch(text.constData(), text.size() * qsizetype(sizeof(QChar))));
            copies.push_back(text.constData());
        };
        // No password is stored in this test, so an empty answer passes the check.
        PushUnlock(QString());
        Modal().Push([&](QDialog& dialog) {
            // The cast reaches CNoteDlg::Text(), the dialog's plain copy of the body with its \r\n
            // breaks.
            const auto& noteDialog = dynamic_cast<const CNoteDlg&>(dialog);
            ASSERT_EQ(noteDialog.Text(), QStringLiteral("dear\r\ndiary"));
            keep(noteDialog.Text());
            if (c.newBody)
                TypeBody(dialog, *c.newBody);
            if (!c.confirm) {
                DialogInput::PressClose(dialog);
                return;
            }
            DialogInput::PressOk(dialog);
            // Read after OK, this is the copy holding what was confirmed.
            keep(noteDialog.Text());
        });
        ChooseMenuItem(&Actions::openNote);
        // A cancelled dialog gives only the first copy, because the handler returns before OK.
        ASSERT_EQ(copies.size(), c.confirm ? 2u : 1u);
        for (const void* copy : copies)
            EXPECT_EQ(watch.FateOf(copy), FreedBufferWatch::Fate::FreedWiped);
    }
}

TEST_F(OpenNote, AStoredPasswordThatNothingCanMatchIsNamedWhenTheCheckFails)
{
    StartWithNote({QString(), QStringLiteral("diary"), QString(), QStringLiteral("dear diary"), NOTE_LOCKED});
    // The setting is written directly rather than through CUserPassword::Store, so the Password
    // entry holds the plain word and no hash. Typing that word therefore still fails.
    SetSetting(QStringLiteral("Prefs"), QStringLiteral("Password"), QStringLiteral("Kestrel"));
    PushUnlock(QStringLiteral("Kestrel"));
    ChooseMenuItem(&Actions::openNote);
    EXPECT_EQ(m_messages, (std::vector<std::pair<QString, QString>>{
                              {QStringLiteral("Authorization failed!\n\nThe Password entry in section [Prefs] of %1 holds "
                                              "no password hash. Deleting that line makes the password empty again.")
                                   .arg(ConfigPath()),
                               QStringLiteral("Error")}}));
}

TEST_F(OpenNote, ALockedNoteStaysShutToAWrongOrCancelledCheck)
{
    StartWithNote({QString(), QStringLiteral("diary"), QString(), QStringLiteral("dear diary"), NOTE_LOCKED});
    ASSERT_TRUE(CUserPassword::Store(App().Profile(), QStringLiteral("Kestrel")));
    // Taken after the password is stored. A refused or cancelled check must leave exactly these
    // scrambled units.
    const QString stored = Doc().GetNoteAt(0)->m_strText;
    struct Case
    {
        const char* name;
        std::optional<QString> typed;
        std::vector<std::pair<QString, QString>> messages;
    };
    const Case cases[] = {
        {"wrong", QStringLiteral("kestrel"), {AUTHORIZATION_FAILED}},
        {"cancelled", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No note dialog is answered: one coming up would fail the test.
        PushUnlock(c.typed);
        ChooseMenuItem(&Actions::openNote);
        EXPECT_EQ(m_messages, c.messages);
        m_messages.clear();
        EXPECT_EQ(Doc().GetNoteAt(0)->m_strText, stored);
        EXPECT_FALSE(Doc().HasChanges());
    }
}

} // namespace
