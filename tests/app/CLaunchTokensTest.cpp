/*
 * Tests CLaunchTokens in three ways: reading the activation token and the startup id from the
 * environment, pulling the user time out of a startup id, and putting a token into the environment
 * only while a callback runs. Each test that changes the environment holds a LaunchEnvironment. It
 * captures both variables when built and puts them back when destroyed, so what one test sets does
 * not reach later tests.
 */
#include "app/CLaunchTokens.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets the environment variables of a launch for the test's time and
// restores them after.
class LaunchEnvironment
{
public:
    LaunchEnvironment()
        : m_activationToken(qgetenv("XDG_ACTIVATION_TOKEN"))
        , m_startupId(qgetenv("DESKTOP_STARTUP_ID"))
    {
    }
    ~LaunchEnvironment()
    {
        Restore("XDG_ACTIVATION_TOKEN", m_activationToken);
        Restore("DESKTOP_STARTUP_ID", m_startupId);
    }
    LaunchEnvironment(const LaunchEnvironment&) = delete;
    LaunchEnvironment& operator=(const LaunchEnvironment&) = delete;

private:
    static void Restore(const char* name, const QByteArray& value)
    {
        // A null value stands for a variable that was unset at capture, so it is removed again
        // rather than set to an empty value.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QByteArray m_activationToken;
    QByteArray m_startupId;
};

TEST(LaunchTokens, AStartTakesOnlyTokensFromItsEnvironment)
{
    const LaunchEnvironment restore;
    qputenv("XDG_ACTIVATION_TOKEN", "kwin-7_aBc");
    qputenv("DESKTOP_STARTUP_ID", "launcher/kestrin/3-0-host_TIME99");
    CLaunchTokens tokens = CLaunchTokens::OfThisStart();
    EXPECT_EQ(tokens.activationToken, QByteArray("kwin-7_aBc"));
    EXPECT_EQ(tokens.startupId, QByteArray("launcher/kestrin/3-0-host_TIME99"));
    EXPECT_EQ(tokens.Kinds(), QByteArray("activation token and startup id"));

    // One byte over MAX_LENGTH for the activation token, and a line break inside the startup id;
    // both values are expected to be rejected.
    qputenv("XDG_ACTIVATION_TOKEN", QByteArray(CLaunchTokens::MAX_LENGTH + 1, 'x'));
    qputenv("DESKTOP_STARTUP_ID", "two\nlines");
    tokens = CLaunchTokens::OfThisStart();
    EXPECT_TRUE(tokens.IsEmpty()) << "what is no token is left out";
    EXPECT_EQ(tokens.Kinds(), QByteArray());
}

TEST(LaunchTokens, TheUserTimeIsTheNumberAfterTheLastTimeMark)
{
    // Only the digits after the last _TIME mark count: "a_TIME1_TIME2" gives 2. The number must
    // fit in 32 bits, so 4294967295 passes and 4294967296 does not. Zero, no digits, trailing
    // letters, a sign and a missing mark all give no time.
    const struct
    {
        const char* startupId;
        std::optional<quint32> time;
    } cases[] = {
        {"launcher/kestrin/3-0-host_TIME12345", 12345},
        {"a_TIME1_TIME2", 2},
        {"x_TIME4294967295", 4294967295U},
        {"x_TIME4294967296", std::nullopt},
        {"x_TIME0", std::nullopt},
        {"x_TIME", std::nullopt},
        {"x_TIME12a", std::nullopt},
        {"x_TIME+5", std::nullopt},
        {"launcher/kestrin/3-0-host", std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.startupId);
        EXPECT_EQ(CLaunchTokens::UserTime(test.startupId), test.time);
    }
}

// Qt's Wayland layer activates a window with XDG_ACTIVATION_TOKEN when the
// window asks to be activated.
TEST(LaunchTokens, TheEnvironmentHoldsTheRequestsActivationTokenOnlyWhileTheWindowIsRaised)
{
    const LaunchEnvironment restore;
    // Runs once with a real token and once with an empty one. In each round the variable first
    // holds the first start's own token, so the check shows Use replaces it for the callback and
    // then unsets it, not restores it.
    for (const QByteArray& token : {QByteArray("from-the-later-start"), QByteArray()}) {
        SCOPED_TRACE(token.constData());
        qputenv("XDG_ACTIVATION_TOKEN", "the-first-starts-own");
        std::optional<QByteArray> during;
        CLaunchTokens{token, {}}.Use([&] { during = qgetenv("XDG_ACTIVATION_TOKEN"); });
        // For the empty token, a variable that is unset also compares equal here, because qgetenv
        // then returns a null QByteArray.
        EXPECT_EQ(during, token);
        EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN")) << "a token is used once";
    }
}

} // namespace
