/*
 * Tests CKestrinCommandLine::Answer, which takes the whole argument list, program name first, and
 * either returns a reply with text and an exit status, meaning the call ends at once, or returns
 * nothing, meaning the program starts. The in-process tests build lists with Arguments and check
 * each reply's text against regular expressions through Matches. The process tests run the program
 * named by KESTRIN_PATH with no display in its environment, then check its exit code and both
 * output streams. The VERSION and HELP patterns serve both kinds of test.
 */
#include "app/CKestrinCommandLine.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The exact version is the install test's business: it compares both
// programs' answers with the one CMake defines.
const char* const VERSION = R"(^kestrin \d+\.\d+\.\d+\.\d+\n$)";
// Matches turns on DotMatchesEverythingOption, so each .* may span lines. The pattern therefore
// asks only that the usage line, the help option and the version option appear in this order. With
// no $, anything may follow.
const char* const HELP = R"(^Usage: .*\n  -h, --help .*\n  -v, --version )";

// Argument zero is "kestrin", as in a real argv, because Answer reads the whole list. For example,
// {"-v"} becomes ["kestrin", "-v"], and each word is read as UTF-8.
QStringList Arguments(const std::vector<const char*>& words)
{
    QStringList arguments{QStringLiteral("kestrin")};
    for (const char* word : words)
        arguments << QString::fromUtf8(word);
    return arguments;
}

// Searches rather than matching in full, so a pattern is tied down only where it writes ^ or $.
// VERSION, with both anchors, must match the entire text.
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
    // The last case puts a misspelt option before --help, yet the help is answered with status 0
    // rather than reported as a wrong call.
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
    // "-style" consumes "--version-like" as its value. "--" makes the words after it non-options,
    // so neither the version nor the misspelling after it is answered.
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
        // The message after << is built only when the expectation fails, which is exactly when
        // reply holds a value, so reply->text is never read from an empty optional.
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
    // "-graphicssystem" is treated as unknown. "-reverse" takes no value, so "=yes" is refused.
    // "-style" at the end is missing the value it needs.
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
        // The problem is checked as the text right after "kestrin: ", so the option appears quoted
        // exactly as typed.
        EXPECT_TRUE(reply->text.startsWith(QStringLiteral("kestrin: %1").arg(QString::fromUtf8(c.problem))))
            << reply->text.toStdString();
        EXPECT_TRUE(Matches(R"(\nUsage: .*\n  -h, --help )", reply->text)) << reply->text.toStdString();
    }
}

// The real program, with no display and no platform named: answers and
// wrong calls end without starting the window system, never with Qt's
// abort (status 134).
// The environment of a terminal without a display, in a language.
QProcessEnvironment WithoutADisplay(const char* language)
{
    // Removing these variables leaves Qt nothing in the environment to choose a display or
    // platform from. LANGUAGE picks which translation the replies use.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
    return environment;
}

TEST(CKestrinCommandLineTest, TheProgramAnswersWithoutADisplay)
{
    const QProcessEnvironment environment = WithoutADisplay("en");
    struct Case
    {
        std::vector<const char*> words;
        int status;
        const char* out;
        const char* err;
    };
    // The usage line may start with the program's path, hence \S* before "kestrin". A wrong call
    // writes only to standard error, and standard output stays empty.
    const Case cases[] = {
        {{"--verison"}, 2, "^$", R"(^kestrin: unknown option "--verison"\nUsage: \S*kestrin \[options\]\n)"},
        {{"-q"}, 2, "^$", R"(^kestrin: unknown option "-q"\nUsage: )"},
        {{"-style", "fusion", "--colour"}, 2, "^$", R"(^kestrin: unknown option "--colour"\nUsage: )"},
        {{"-platform", "offscreen", "-reverse", "--version"}, 0, VERSION, "^$"},
        {{"--help"}, 0, HELP, "^$"},
        {{"--version"}, 0, VERSION, "^$"},
    };
    for (const Case& c : cases) {
        // mid(1) drops "kestrin" because QProcess takes the program separately from its arguments.
        const QStringList arguments = Arguments(c.words).mid(1);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QProcess kestrin;
        kestrin.setProcessEnvironment(environment);
        kestrin.start(QStringLiteral(KESTRIN_PATH), arguments);
        ASSERT_TRUE(kestrin.waitForFinished(30000)) << kestrin.errorString().toStdString();
        const QString out = QString::fromLocal8Bit(kestrin.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(kestrin.readAllStandardError());
        // NormalExit rules out a crash. The exit code is then compared separately.
        EXPECT_EQ(kestrin.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(kestrin.exitCode(), c.status) << err.toStdString();
        EXPECT_TRUE(Matches(c.out, out)) << out.toStdString();
        EXPECT_TRUE(Matches(c.err, err)) << err.toStdString();
    }
}

// The replies are in the user's language, as the window is; a language
// Kestrin has no translation for leaves them English.
TEST(CKestrinCommandLineTest, TheProgramAnswersInTheUsersLanguage)
{
    struct Case
    {
        const char* language;
        QString wrongCall;
        QString description;
        QString helpOption;
    };
    // "xx" has no translation, so its expected texts are the English ones. The German and French
    // texts contain non-ASCII quotation marks and no-break spaces.
    const Case cases[] = {
        {"de", QStringLiteral("kestrin: unbekannte Option „--verison“\n"),
         QStringLiteral("Kestrin verwahrt kurze Notizen nach Titel und Kategorie in einer\nDatendatei,"),
         QStringLiteral("Zeigt diese Hilfe an und beendet das Programm.")},
        {"fr", QStringLiteral("kestrin: option inconnue «\u00a0--verison\u00a0»\n"),
         QStringLiteral("Kestrin conserve de courtes notes par titre et catégorie dans un seul\nfichier"),
         QStringLiteral("Afficher cette aide et quitter.")},
        {"xx", QStringLiteral("kestrin: unknown option \"--verison\"\n"),
         QStringLiteral("Kestrin keeps short notes by title and category in one data file,\n"),
         QStringLiteral("Displays this help and exits.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Reads standard error for the wrong call and standard output for the help, decoding as
        // UTF-8 so the translated punctuation compares exactly.
        const auto run = [&c](const char* word, bool toError) {
            QProcess kestrin;
            kestrin.setProcessEnvironment(WithoutADisplay(c.language));
            kestrin.start(QStringLiteral(KESTRIN_PATH), {QString::fromLatin1(word)});
            EXPECT_TRUE(kestrin.waitForFinished(30000)) << kestrin.errorString().toStdString();
            return QString::fromUtf8(toError ? kestrin.readAllStandardError() : kestrin.readAllStandardOutput());
        };
        const QString wrong = run("--verison", true);
        EXPECT_TRUE(wrong.startsWith(c.wrongCall)) << wrong.toStdString();
        const QString help = run("--help", false);
        EXPECT_TRUE(help.contains(c.description)) << help.toStdString();
        EXPECT_TRUE(help.contains(c.helpOption)) << help.toStdString();
    }
}
