#include "support/DataFileFixture.h"

#include "platform/core/CProfileFile.h"
#include "store/CUserPassword.h"

namespace {

class UserPassword : public DataFileFixture
{
protected:
    CProfileFile SettingsWith(const QByteArray& text) const
    {
        return CProfileFile(WriteFile(text, QStringLiteral("Kestrin.conf")));
    }
};

TEST_F(UserPassword, IsStoredAsASaltedHashThatVerifiesExactly)
{
    CProfileFile settings(PathOf(QStringLiteral("Kestrin.conf")));
    const QString password = QStringLiteral("Tr0ub4dor&3");
    ASSERT_TRUE(CUserPassword::Store(settings, password));
    const QByteArray written = ReadFile(settings.Path());
    EXPECT_TRUE(written.startsWith("[Prefs]\nPassword=$argon2id$")) << written.constData();
    EXPECT_FALSE(written.contains(password.toUtf8()));

    EXPECT_TRUE(CUserPassword::Matches(settings, password));
    for (const QString& wrong : {QStringLiteral("tr0ub4dor&3"), QStringLiteral("Tr0ub4dor&3 "), QString()})
        EXPECT_FALSE(CUserPassword::Matches(settings, wrong)) << qPrintable(wrong);

    // The same password again gets a fresh salt.
    ASSERT_TRUE(CUserPassword::Store(settings, password));
    EXPECT_NE(ReadFile(settings.Path()), written);
}

TEST_F(UserPassword, OnlyAnAbsentEntryMeansTheEmptyPassword)
{
    // A real hash of "pw", as this program writes it and as earlier
    // versions wrote it, in quotes.
    CProfileFile made(PathOf(QStringLiteral("made.conf")));
    ASSERT_TRUE(CUserPassword::Store(made, QStringLiteral("pw")));
    const QByteArray hash = made.Read(QStringLiteral("Prefs"), QStringLiteral("Password")).text.toLatin1();

    struct Case
    {
        const char* name;
        QByteArray settings;
        bool emptyMatches;
        bool pwMatches;
    };
    const Case cases[] = {
        {"no settings file", QByteArray(), true, false},
        {"no entry", "[Prefs]\nOther=1\n", true, false},
        {"an empty entry", "[Prefs]\nPassword=\n", false, false},
        {"a list-like value", "[Prefs]\nPassword=ab,cd\n", false, false},
        {"a typed value", "[Prefs]\nPassword=@Invalid()\n", false, false},
        {"the hash", "[Prefs]\nPassword=" + hash + "\n", false, true},
        {"the hash in quotes", "[Prefs]\nPassword=\"" + hash + "\"\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CProfileFile settings = c.settings.isNull() ? CProfileFile(PathOf(QStringLiteral("none.conf")))
                                                          : SettingsWith(c.settings);
        EXPECT_EQ(CUserPassword::Matches(settings, QString()), c.emptyMatches);
        EXPECT_EQ(CUserPassword::Matches(settings, QStringLiteral("pw")), c.pwMatches);
        EXPECT_FALSE(CUserPassword::Matches(settings, QStringLiteral("ab,cd")));
    }
}

TEST_F(UserPassword, ASettingsFileThatCannotBeReadLetsNoPasswordThrough)
{
    const QString folder = PathOf(QStringLiteral("Kestrin.conf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    CProfileFile settings(folder);
    EXPECT_FALSE(CUserPassword::Matches(settings, QString()));
    EXPECT_FALSE(CUserPassword::Store(settings, QStringLiteral("new")));
}

} // namespace
