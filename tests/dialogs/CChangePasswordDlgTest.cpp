/*
 * Drives the change password dialog from its menu action with a pushed script as the user. It
 * checks the [Prefs] Password entry of the settings file, which texts CUserPassword::Matches
 * accepts afterwards, and which messages appear. A first password is set with an empty old one. A
 * wrong old password or a mismatched confirmation gives the same single message and keeps the
 * dialog open. An empty new password is accepted. A stored value that is no password hash, and a
 * failed write, are each reported. Locked notes and the document's modified flag stay as they
 * were.
 */
#include "support/DialogInput.h"
#include "support/KestrinAppFixture.h"

#include "store/CUserPassword.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace DialogInput;

namespace {

// The text and title of the message m_messages records for any failed validation, compared as a
// pair.
const std::pair<QString, QString> VALIDATION_ERROR{QStringLiteral("Error occurred during validation"),
                                                   QStringLiteral("Error")};

struct Entries
{
    QString oldPassword;
    QString newPassword;
    QString confirmation;
};

class ChangePassword : public KestrinAppFixture
{
protected:
    static void Fill(const QDialog& dialog, const Entries& entries)
    {
        Type(dialog, "oldPassword", entries.oldPassword);
        Type(dialog, "newPassword", entries.newPassword);
        Type(dialog, "confirmPassword", entries.confirmation);
    }

    // Runs the dialog from the menu; the script is the user.
    void ChangeWith(std::function<void(QDialog&)> script)
    {
        Modal().Push(std::move(script));
        ChooseMenuItem(&Actions::changePassword);
        EXPECT_EQ(Modal().PendingCount(), 0) << "the dialog did not come up";
    }

    // What the settings file holds, or nothing when the entry is absent.
    QString StoredValue() const
    {
        // An absent entry and a present empty one both come back as an empty string here.
        const CProfileFile::Value value = App().Profile().Read(QStringLiteral("Prefs"), QStringLiteral("Password"));
        return value.state == CProfileFile::Value::Present ? value.text : QString();
    }

    // One locked note, so a test can see that a change leaves notes alone.
    void StartWithLockedNote()
    {
        // The locked note's text is compared before and after, so a password change must leave it
        // as it was.
        WriteNotes({{QString(), QStringLiteral("diary"), QString(), QStringLiteral("dear diary"), NOTE_LOCKED}});
        ASSERT_TRUE(Start());
    }
};

TEST_F(ChangePassword, TheFirstPasswordIsSetWithAnEmptyOldOneAndReplacesIt)
{
    StartWithLockedNote();
    const QString lockedText = Doc().GetNoteAt(0)->m_strText;
    ChangeWith([](QDialog& dialog) {
        Fill(dialog, {QString(), QStringLiteral("s3cret"), QStringLiteral("s3cret")});
        DialogInput::PressOk(dialog);
        EXPECT_FALSE(IsOpen(dialog));
    });
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(StoredValue().startsWith(QStringLiteral("$argon2id$"))) << "only a hash is stored";
    // The next unlock check: the new password, and no longer the empty one.
    EXPECT_TRUE(CUserPassword::Matches(App().Profile(), QStringLiteral("s3cret")));
    EXPECT_FALSE(CUserPassword::Matches(App().Profile(), QString()));
    EXPECT_EQ(Doc().GetNoteAt(0)->m_strText, lockedText);
    EXPECT_FALSE(Doc().HasChanges());
}

TEST_F(ChangePassword, EachMismatchGivesTheSameSingleMessageAndKeepsTheDialogOpen)
{
    ASSERT_TRUE(Start());
    // The hash is stored directly, not through the dialog, and its text is kept to show that no
    // refused attempt rewrites it.
    ASSERT_TRUE(CUserPassword::Store(App().Profile(), QStringLiteral("Old pw")));
    const QString stored = StoredValue();
    struct Case
    {
        const char* what;
        Entries entries;
    };
    // The old password is compared exactly: different case, a trailing blank or an empty entry
    // each fails, and "new" against "new " fails the confirmation.
    const Case cases[] = {
        {"new entries differ", {QStringLiteral("Old pw"), QStringLiteral("new"), QStringLiteral("New")}},
        {"old password wrong", {QStringLiteral("old pw"), QStringLiteral("new"), QStringLiteral("new")}},
        {"old password with a blank", {QStringLiteral("Old pw "), QStringLiteral("new"), QStringLiteral("new")}},
        {"both wrong", {QStringLiteral("nope"), QStringLiteral("new"), QStringLiteral("new ")}},
        {"old password empty", {QString(), QStringLiteral("new"), QStringLiteral("new")}},
    };
    ChangeWith([&](QDialog& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Cleared each round so each case is seen to give exactly one message.
            m_messages.clear();
            Fill(dialog, c.entries);
            DialogInput::PressOk(dialog);
            EXPECT_EQ(m_messages, (std::vector{VALIDATION_ERROR}));
            EXPECT_TRUE(IsOpen(dialog));
            EXPECT_EQ(Text(dialog, "oldPassword"), c.entries.oldPassword) << "the boxes stay as typed";
            EXPECT_EQ(StoredValue(), stored) << "nothing is written";
        }
        // Valid entries, then the close box: nothing is written either.
        Fill(dialog, {QStringLiteral("Old pw"), QStringLiteral("new"), QStringLiteral("new")});
        DialogInput::PressClose(dialog);
    });
    EXPECT_EQ(StoredValue(), stored);
}

TEST_F(ChangePassword, AStoredPasswordThatNothingCanMatchIsNamedAndKept)
{
    ASSERT_TRUE(Start());
    // The plain text is written instead of a hash, so nothing can match it, and the message adds
    // where the value lives and how to clear it.
    SetSetting(QStringLiteral("Prefs"), QStringLiteral("Password"), QStringLiteral("Old pw"));
    ChangeWith([](QDialog& dialog) {
        Fill(dialog, {QStringLiteral("Old pw"), QStringLiteral("new"), QStringLiteral("new")});
        DialogInput::PressOk(dialog);
        EXPECT_TRUE(IsOpen(dialog));
        DialogInput::PressClose(dialog);
    });
    EXPECT_EQ(m_messages, (std::vector<std::pair<QString, QString>>{
                              {VALIDATION_ERROR.first
                                   + QStringLiteral("\n\nThe Password entry in section [Prefs] of %1 holds no password "
                                                    "hash. Deleting that line makes the password empty again.")
                                         .arg(ConfigPath()),
                               VALIDATION_ERROR.second}}));
    // The unusable value is left as it was, not replaced.
    EXPECT_EQ(StoredValue(), QStringLiteral("Old pw"));
}

TEST_F(ChangePassword, AnEmptyNewPasswordIsAcceptedAndTheOldOneNoLongerUnlocks)
{
    StartWithLockedNote();
    ASSERT_TRUE(CUserPassword::Store(App().Profile(), QStringLiteral("Old pw")));
    const QString lockedText = Doc().GetNoteAt(0)->m_strText;
    ChangeWith([](QDialog& dialog) {
        // Clearing the password still needs the old one; afterwards only the empty text matches.
        Fill(dialog, {QStringLiteral("Old pw"), QString(), QString()});
        DialogInput::PressOk(dialog);
        EXPECT_FALSE(IsOpen(dialog));
    });
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(CUserPassword::Matches(App().Profile(), QString()));
    EXPECT_FALSE(CUserPassword::Matches(App().Profile(), QStringLiteral("Old pw")));
    EXPECT_EQ(Doc().GetNoteAt(0)->m_strText, lockedText);
    // The note stays locked although the password is now empty.
    EXPECT_TRUE(Doc().GetNoteAt(0)->IsLocked());
    EXPECT_FALSE(Doc().HasChanges());
}

TEST_F(ChangePassword, AFailedWriteIsReportedAndTheDialogStaysOpen)
{
    ASSERT_TRUE(Start());
    // The settings folder becomes a plain file, so nothing can be written
    // there.
    const QString folder = QFileInfo(ConfigPath()).absolutePath();
    // The settings folder is deleted and a plain file of the same name takes its place, so the
    // settings file inside it cannot be written.
    QDir(folder).removeRecursively();
    // The parent has to exist before the blocking file can be created in it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ChangeWith([this](QDialog& dialog) {
        // With no stored password an empty old one is accepted, so only the write can fail here;
        // its message must name the settings path and differ from the validation text.
        Fill(dialog, {QString(), QStringLiteral("fresh"), QStringLiteral("fresh")});
        DialogInput::PressOk(dialog);
        EXPECT_TRUE(IsOpen(dialog));
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].second, QStringLiteral("Error"));
        EXPECT_TRUE(m_messages[0].first.contains(ConfigPath())) << qPrintable(m_messages[0].first);
        EXPECT_NE(m_messages[0].first, VALIDATION_ERROR.first);
        DialogInput::PressClose(dialog);
    });
    EXPECT_TRUE(CUserPassword::Matches(App().Profile(), QString())) << "the password has not changed";
    EXPECT_FALSE(CUserPassword::Matches(App().Profile(), QStringLiteral("fresh")));
}

} // namespace
