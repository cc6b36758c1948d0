#include "app/CKestrinCommandLine.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

QStringList Arguments(const std::vector<const char*>& words)
{
    QStringList arguments{QStringLiteral("kestrin")};
    for (const char* word : words)
        arguments << QString::fromUtf8(word);
    return arguments;
}

} // namespace

TEST(CKestrinCommandLineTest, VersionAndHelpAreAnsweredWhereverTheyStand)
{
    // The exact version is the install test's business: it compares both
    // programs' answers with the one CMake defines.
    const char* const version = R"(^kestrin \d+\.\d+\.\d+\.\d+\n$)";
    const char* const help = R"(^Usage: .*\n  -h, --help .*\n  -v, --version )";
    struct Case
    {
        std::vector<const char*> words;
        const char* expected;
    };
    const Case cases[] = {
        {{"--version"}, version},
        {{"-v"}, version},
        {{"-platform", "offscreen", "--version"}, version},
        {{"notes.dat", "--version"}, version},
        {{"--help"}, help},
        {{"-h"}, help},
        {{"-style", "fusion", "--help"}, help},
    };
    for (const Case& c : cases) {
        const QStringList arguments = Arguments(c.words);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const std::optional<QString> answer = CKestrinCommandLine::Answer(arguments);
        ASSERT_TRUE(answer.has_value());
        const QRegularExpression expected(QString::fromUtf8(c.expected), QRegularExpression::DotMatchesEverythingOption);
        EXPECT_TRUE(expected.match(*answer).hasMatch()) << answer->toStdString();
    }
}

// Qt's own options and anything else start the program as usual; -reverse
// and -graphicssystem hold a "v" and an "h" but ask for neither.
TEST(CKestrinCommandLineTest, OtherArgumentsStartTheProgram)
{
    const std::vector<const char*> cases[] = {
        {},
        {"-platform", "offscreen"},
        {"-reverse"},
        {"-graphicssystem", "raster"},
        {"-style=fusion"},
        {"--unknown"},
        {"notes.dat"},
        {"--", "--version"},
    };
    for (const auto& words : cases) {
        const QStringList arguments = Arguments(words);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_FALSE(CKestrinCommandLine::Answer(arguments).has_value());
    }
}
