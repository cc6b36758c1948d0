#include "app/CKestrinCommandLine.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The exact version is the install test's business: it compares both
// programs' answers with the one CMake defines.
const char* const VERSION = R"(^kestrin \d+\.\d+\.\d+\.\d+\n$)";
const char* const HELP = R"(^Usage: .*\n  -h, --help .*\n  -v, --version )";

QStringList Arguments(const std::vector<const char*>& words)
{
    QStringList arguments{QStringLiteral("kestrin")};
    for (const char* word : words)
        arguments << QString::fromUtf8(word);
    return arguments;
}

bool Matches(const char* pattern, const QString& text)
{
    return QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::DotMatchesEverythingOption)
        .match(text)
        .hasMatch();
}

} // namespace

TEST(CKestrinCommandLineTest, VersionAndHelpAreAnsweredWhereverTheyStand)
{
    struct Case
    {
        std::vector<const char*> words;
        const char* expected;
    };
    const Case cases[] = {
        {{"--version"}, VERSION},
        {{"-v"}, VERSION},
        {{"-platform", "offscreen", "--version"}, VERSION},
        {{"notes.dat", "--version"}, VERSION},
        {{"--help"}, HELP},
        {{"-h"}, HELP},
        {{"-style", "fusion", "--help"}, HELP},
        {{"--verison", "--help"}, HELP},
    };
    for (const Case& c : cases) {
        const QStringList arguments = Arguments(c.words);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const std::optional<CKestrinCommandLine::Reply> reply = CKestrinCommandLine::Answer(arguments);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->exitStatus, 0);
        EXPECT_TRUE(Matches(c.expected, reply->text)) << reply->text.toStdString();
    }
}

// Qt's own options, with one dash or two and their values, and words that
// are not options start the program; -reverse holds a "v" but does not ask
// for the version, and a value is never taken for an option.
TEST(CKestrinCommandLineTest, QtOptionsAndOtherWordsStartTheProgram)
{
    const std::vector<const char*> cases[] = {
        {},
        {"-platform", "offscreen"},
        {"--platform", "offscreen"},
        {"-reverse"},
        {"-style=fusion"},
        {"-style", "--version-like"},
        {"-session", "1a2b_3c"},
        {"-qwindowgeometry", "640x480+10+10", "-qwindowtitle", "Notes", "-display", ":1", "-nograb"},
        {"-qmljsdebugger=port:1234"},
        {"notes.dat"},
        {"-"},
        {"--", "--version", "--verison"},
    };
    for (const auto& words : cases) {
        const QStringList arguments = Arguments(words);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const std::optional<CKestrinCommandLine::Reply> reply = CKestrinCommandLine::Answer(arguments);
        EXPECT_FALSE(reply.has_value()) << reply->text.toStdString();
    }
}

// Any other option is a wrong call: it is named as typed, the usage
// follows, and the status is 2.
TEST(CKestrinCommandLineTest, AnUnknownOptionOrAMissingValueIsAWrongCall)
{
    struct Case
    {
        std::vector<const char*> words;
        const char* problem;
    };
    const Case cases[] = {
        {{"--verison"}, R"(unknown option "--verison")"},
        {{"-x"}, R"(unknown option "-x")"},
        {{"-platform", "offscreen", "--colour=red"}, R"(unknown option "--colour=red")"},
        {{"-graphicssystem", "raster"}, R"(unknown option "-graphicssystem")"},
        {{"-style"}, "Missing value after '-style'"},
        {{"-reverse=yes"}, "Unexpected value after '-reverse'"},
    };
    for (const Case& c : cases) {
        const QStringList arguments = Arguments(c.words);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const std::optional<CKestrinCommandLine::Reply> reply = CKestrinCommandLine::Answer(arguments);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->exitStatus, 2);
        EXPECT_TRUE(reply->text.startsWith(QStringLiteral("kestrin: %1").arg(QString::fromUtf8(c.problem))))
            << reply->text.toStdString();
        EXPECT_TRUE(Matches(R"(\nUsage: .*\n  -h, --help )", reply->text)) << reply->text.toStdString();
    }
}

// The real program, with no display and no platform named: answers and
// wrong calls end without starting the window system, never with Qt's
// abort (status 134).
TEST(CKestrinCommandLineTest, TheProgramAnswersWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    struct Case
    {
        std::vector<const char*> words;
        int status;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{"--verison"}, 2, "^$", R"(^kestrin: unknown option "--verison"\nUsage: \S*kestrin \[options\]\n)"},
        {{"-q"}, 2, "^$", R"(^kestrin: unknown option "-q"\nUsage: )"},
        {{"-style", "fusion", "--colour"}, 2, "^$", R"(^kestrin: unknown option "--colour"\nUsage: )"},
        {{"-platform", "offscreen", "-reverse", "--version"}, 0, VERSION, "^$"},
        {{"--help"}, 0, HELP, "^$"},
        {{"--version"}, 0, VERSION, "^$"},
    };
    for (const Case& c : cases) {
        const QStringList arguments = Arguments(c.words).mid(1);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QProcess kestrin;
        kestrin.setProcessEnvironment(environment);
        kestrin.start(QStringLiteral(KESTRIN_PATH), arguments);
        ASSERT_TRUE(kestrin.waitForFinished(30000)) << kestrin.errorString().toStdString();
        const QString out = QString::fromLocal8Bit(kestrin.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(kestrin.readAllStandardError());
        EXPECT_EQ(kestrin.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(kestrin.exitCode(), c.status) << err.toStdString();
        EXPECT_TRUE(Matches(c.out, out)) << out.toStdString();
        EXPECT_TRUE(Matches(c.err, err)) << err.toStdString();
    }
}
