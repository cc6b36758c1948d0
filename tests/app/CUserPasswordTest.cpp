/*
 * Checks CUserPassword against the profile of a started app. With nothing stored, only the empty
 * string matches. After Store, the config file holds an Argon2id string but not the password,
 * which then matches only when typed exactly.
 */
#include "support/KestrinAppFixture.h"

#include "store/CUserPassword.h"

#include <QFile>

namespace {

class UserPassword : public KestrinAppFixture
{
};

TEST_F(UserPassword, NoStoredPasswordIsTheEmptyOne)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(CUserPassword::Matches(App().Profile(), QString()));
    // A lone space does not match, so input is not trimmed.
    EXPECT_FALSE(CUserPassword::Matches(App().Profile(), QStringLiteral(" ")));
}

TEST_F(UserPassword, IsStoredAsASaltedHashThatVerifiesExactly)
{
    ASSERT_TRUE(Start());
    const QString password = QStringLiteral("Tr0ub4dor&3");
    ASSERT_TRUE(CUserPassword::Store(App().Profile(), password));

    QFile store(ConfigPath());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray settings = store.readAll();
    EXPECT_TRUE(settings.contains("$argon2id$")) << settings.constData();
    EXPECT_FALSE(settings.contains(password.toUtf8()));

    EXPECT_TRUE(CUserPassword::Matches(App().Profile(), password));
    // A change of case, a trailing space and the empty string are each refused.
    for (const QString& wrong : {QStringLiteral("tr0ub4dor&3"), QStringLiteral("Tr0ub4dor&3 "), QString()})
        EXPECT_FALSE(CUserPassword::Matches(App().Profile(), wrong)) << qPrintable(wrong);

    // The same password again gets a fresh salt.
    const QString first = App().ReadProfileText(QStringLiteral("Prefs"), QStringLiteral("Password"));
    ASSERT_TRUE(CUserPassword::Store(App().Profile(), password));
    EXPECT_NE(App().ReadProfileText(QStringLiteral("Prefs"), QStringLiteral("Password")), first);
}

} // namespace
