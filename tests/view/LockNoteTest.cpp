/*
 * Tests locking and unlocking a note with the Lock command. Locking asks for nothing and stores
 * the body scrambled at once. Unlocking asks for the user password through a queued unlock dialog
 * and gives the body back unit for unit. A lock word other than the locked one counts as unlocked.
 * Locked bodies survive a save and a fresh read byte for byte.
 */
#include "support/NoteCommandsFixture.h"

#include "store/CUserPassword.h"
#include "store/CKestrinDoc.h"
#include "store/ScrambleText.h"

#include <QFile>

namespace {

using LockNote = NoteCommands;

TEST_F(LockNote, LockingAndUnlockingGiveTheBodyBackCodeUnitForCodeUnit)
{
    // Line breaks, a surrogate pair, a lone surrogate and the mask's own unit.
    const QString body = QString::fromUtf16(u"a\r\nb\u00e9\U0001F426z") + QChar(0xD800) + QChar(0xFFFF);
    WriteNotes({{QString(), QStringLiteral("bird"), QString(), body}});
    ASSERT_TRUE(Start());
    const CNoteInfo* note = Doc().GetNoteAt(0);
    SelectRow(0);

    // Locking asks for nothing, with or without a stored password.
    PressKey(Qt::CTRL | Qt::Key_L);
    EXPECT_EQ(note->m_nLockState, NOTE_LOCKED);
    // The text is checked both against the fixture's scrambled copy and against the plain body. A
    // scramble that left the text as it was would fail the second check.
    EXPECT_EQ(note->m_strText, Scrambled(body));
    EXPECT_NE(note->m_strText, body);
    EXPECT_TRUE(ShowsPadlock(0));
    EXPECT_TRUE(Doc().HasChanges());

    // Saving clears the changed mark, so the mark seen after unlocking comes from the unlock
    // alone.
    ChooseMenuItem(&Actions::save);
    ASSERT_FALSE(Doc().HasChanges());

    // No password stored: an empty box is the password.
    PushUnlock(QString());
    // The same command unlocks a note that is already locked.
    ChooseMenuItem(&Actions::lockNote);
    EXPECT_EQ(note->m_nLockState, NOTE_UNLOCKED);
    EXPECT_EQ(note->m_strText, body);
    EXPECT_FALSE(ShowsPadlock(0));
    EXPECT_TRUE(Doc().HasChanges());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(LockNote, UnlockingTakesExactlyTheUserPassword)
{
    struct Case
    {
        const char* name;
        std::optional<QString> stored; // none: the password was never set
        std::optional<QString> typed;  // none: the check is cancelled
        bool unlocks;
        bool message;
    };
    const QString longPassword(32, u'p');
    // The cases run in order on one note, and a stored password can be replaced but never taken
    // away. So the two cases without a password come first. Exact, other case and trailing blank
    // share one stored password. The last case replaces it with 32 letters, and the 35 typed
    // letters are cut to match.
    const Case cases[] = {
        {"no password, a text", std::nullopt, QStringLiteral("x"), false, true},
        {"no password, an empty box", std::nullopt, QString(), true, false},
        {"exact", QStringLiteral("Kestrel"), QStringLiteral("Kestrel"), true, false},
        {"other case", QStringLiteral("Kestrel"), QStringLiteral("kestrel"), false, true},
        {"trailing blank", QStringLiteral("Kestrel"), QStringLiteral("Kestrel "), false, true},
        {"cancelled", QStringLiteral("Kestrel"), std::nullopt, false, false},
        // The box takes 32 characters; the rest of what is typed goes nowhere.
        {"typed past the limit", longPassword, longPassword + QStringLiteral("qqq"), true, false},
    };
    WriteNotes({{QString(), QStringLiteral("diary"), QString(), QStringLiteral("dear diary"), NOTE_LOCKED}});
    ASSERT_TRUE(Start());
    const CNoteInfo* note = Doc().GetNoteAt(0);
    const QString lockedText = note->m_strText;
    SelectRow(0);
    std::optional<QString> stored;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A password is stored only when the case's differs from the last one. Going back to none
        // would fail the assertion.
        if (c.stored != stored) {
            ASSERT_TRUE(c.stored) << "a stored password cannot be taken back";
            ASSERT_TRUE(CUserPassword::Store(App().Profile(), *c.stored));
            stored = c.stored;
        }
        // Each case starts from a locked, saved note. A note unlocked by the previous case is
        // locked again, and the save clears the changed mark so HasChanges reflects this case
        // alone.
        if (!note->IsLocked())
            ChooseMenuItem(&Actions::lockNote);
        ChooseMenuItem(&Actions::save);

        PushUnlock(c.typed);
        ChooseMenuItem(&Actions::lockNote);
        EXPECT_EQ(note->IsLocked(), !c.unlocks);
        // lockedText was read before any case, so a refused or cancelled check must leave exactly
        // the same scrambled text.
        EXPECT_EQ(note->m_strText, c.unlocks ? QStringLiteral("dear diary") : lockedText);
        EXPECT_EQ(ShowsPadlock(0), !c.unlocks);
        EXPECT_EQ(Doc().HasChanges(), c.unlocks);
        EXPECT_EQ(m_messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(m_messages[0], std::make_pair(QStringLiteral("Authorization failed!"), QStringLiteral("Error")));
        }
        m_messages.clear();
    }
}

TEST_F(LockNote, AnyOtherLockWordCountsAsUnlockedAndLocksTo234)
{
    // The note comes from the file with ODD_LOCK_WORD as its lock state. It shows no padlock and
    // is locked like any unlocked note, ending as NOTE_LOCKED with a scrambled body.
    WriteNotes({{QString(), QStringLiteral("odd"), QString(), QStringLiteral("plain"), ODD_LOCK_WORD}});
    ASSERT_TRUE(Start());
    EXPECT_FALSE(ShowsPadlock(0));
    SelectRow(0);
    ChooseMenuItem(&Actions::lockNote);
    const CNoteInfo* note = Doc().GetNoteAt(0);
    EXPECT_EQ(note->m_nLockState, NOTE_LOCKED);
    EXPECT_EQ(note->m_strText, Scrambled(QStringLiteral("plain")));
    EXPECT_TRUE(ShowsPadlock(0));
}

// Row 0 is locked in the window, row 1 is already locked in the file and row 2 stays open. The
// read-back therefore covers both ways of being locked and an untouched note.
TEST_F(LockNote, LockedNotesSurviveSavingAndReadingBackByteForByte)
{
    WriteNotes({{QStringLiteral("t1"), QStringLiteral("locked here"), QString(), QStringLiteral("one\r\ntwo")},
                {QStringLiteral("t2"), QStringLiteral("locked before"), QString(), QStringLiteral("three"),
                 NOTE_LOCKED},
                {QStringLiteral("t3"), QStringLiteral("open"), QString(), QStringLiteral("four")}});
    ASSERT_TRUE(Start());
    SelectRow(0);
    PressKey(Qt::CTRL | Qt::Key_L);
    PressKey(Qt::CTRL | Qt::Key_S);
    ASSERT_FALSE(Doc().HasChanges());
    const QByteArray saved = ReadDataFile();

    // A separate document reads the saved file without the window, so it sees only what was
    // written.
    CKestrinDoc reread;
    ASSERT_TRUE(reread.OpenDocument(DefaultDataPath())) << qPrintable(reread.ErrorString());
    ASSERT_EQ(reread.GetNoteCount(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reread.GetNoteAt(i)->m_nLockState, Doc().GetNoteAt(i)->m_nLockState);
        EXPECT_EQ(reread.GetNoteAt(i)->m_strText, Doc().GetNoteAt(i)->m_strText);
    }
    EXPECT_EQ(reread.GetNoteAt(0)->m_strText, Scrambled(QStringLiteral("one\r\ntwo")));
    EXPECT_EQ(reread.GetNoteAt(1)->m_strText, Scrambled(QStringLiteral("three")));

    // Written again unchanged, the file is the same to the byte.
    const QString copy = DefaultDataPath() + QStringLiteral(".copy");
    // Pointing the reread document at a new path leaves the first file as saved for the byte
    // comparison.
    reread.DataFile().SetPathName(copy);
    ASSERT_TRUE(reread.SaveDocument()) << qPrintable(reread.ErrorString());
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), saved);
}

} // namespace
