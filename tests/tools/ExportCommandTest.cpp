/*
 * End-to-end tests of the command-line tool's export command, run through the ToolTest fixture.
 * Each test writes a data file into the test folder, optionally writes a password file or
 * settings, and runs the tool. It then checks the exit code, the exact standard error lines and
 * the tree of files left behind. The tests cover a JSON round trip through import, output to
 * standard output, file names derived from titles, the Markdown layout, locked notes with no
 * password, the right password and a wrong one, when --force replaces files, private modes for
 * written files, and refusal when the settings cannot be checked.
 */
#include "tools/ToolTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A shared note time. When a note has no title, its file is named after this time with slashes and
// colons turned into dashes.
const QString TIME = QStringLiteral("03/10/1998 02:05:09 PM");

class ExportCommandTest : public ToolTest
{
protected:
    // The entries of a folder, hidden ones included and . and .. left out, sorted by name.
    QStringList Files(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // A data file with one unlocked and one locked note; the password is "right".
    QString LockedNoteFile()
    {
        SetPassword(QStringLiteral("right"));
        return WriteDataFile(QStringLiteral("locked.dat"),
                             {{TIME, QStringLiteral("Open"), QString(), QStringLiteral("plain")},
                              {TIME, QStringLiteral("Diary"), QStringLiteral("Private"), QStringLiteral("Dear diary\r\nsecret"),
                               234}});
    }
};

// Exports every note, locked ones revealed, to JSON and imports the result again. The new data
// file must equal the original byte for byte. The notes include non-ASCII text, an emoji, a lone
// low surrogate in a category, CRLF line ends, quotes and a backslash, an all-empty note, and
// unusual lock words.
TEST_F(ExportCommandTest, JsonExportImportedAgainGivesTheSameFile)
{
    SetPassword(QString::fromUtf16(u"p\u00e4ss"));
    const QString original = WriteDataFile(
        QStringLiteral("original.dat"),
        {{TIME, QString::fromUtf16(u"Z\u00fcrich \U0001F600"), QString(QChar(0xDC00)) + u'x', QStringLiteral("a\r\nb \"q\" \\"), 174},
         {QStringLiteral("12/31/2026 11:59:59 PM"), QStringLiteral("Locked"), QStringLiteral("Meeting"),
          QString::fromUtf16(u"secret\r\n\u00e9"), 234},
         {QString(), QString(), QString(), QString(), 0},
         {TIME, QStringLiteral("Odd lock word"), QString(), QStringLiteral("x"), 4294967295u}});
    // The password file ends in a newline. The export still succeeds, so the tool reads the
    // password without its line end.
    const QString password = WritePrivateFile(QStringLiteral("password"), "p\xc3\xa4ss\n");

    const QString json = PathOf(QStringLiteral("notes.json"));
    const ToolResult exported = RunTool({QStringLiteral("export"), original, QStringLiteral("--format"), QStringLiteral("json"),
                                         QStringLiteral("--reveal-locked"), QStringLiteral("--password-file"), password,
                                         QStringLiteral("--output"), json});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // With --output given, nothing goes to standard output.
    EXPECT_EQ(exported.out, "");
    EXPECT_TRUE(ReadFile(json).contains("\"title\": \"Z\xc3\xbcrich \xf0\x9f\x98\x80\""));

    const QString copy = PathOf(QStringLiteral("copy.dat"));
    const ToolResult imported = RunTool({QStringLiteral("import"), json, copy});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // A byte-identical file after import shows that no field, including the lock words and the
    // lone surrogate, was lost or altered along the way.
    EXPECT_EQ(ReadFile(copy), ReadFile(original));
}

TEST_F(ExportCommandTest, JsonExportGoesToStandardOutputWithLockedTextsNull)
{
    const QString dataFile = LockedNoteFile();
    const QStringList call{QStringLiteral("export"), dataFile, QStringLiteral("--format"), QStringLiteral("json")};
    // Both no --output and "--output -" must write to standard output.
    for (const QStringList& output : {QStringList(), QStringList{QStringLiteral("--output"), QStringLiteral("-")}}) {
        SCOPED_TRACE(output.join(u' ').toStdString());
        // Run in the test's folder, where a file named "-" would show.
        const QByteArray folder = QFile::encodeName(m_dir.path());
        const ToolResult result = RunTool(call + output, [&folder] { (void)::chdir(folder.constData()); });
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_NE(result.out.find("\"text\": \"plain\","), std::string::npos) << result.out;
        // Without --reveal-locked, the locked note's text is written as JSON null, and none of its
        // words appear anywhere in the output.
        EXPECT_NE(result.out.find("\"text\": null,"), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("secret"), std::string::npos);
        // Afterwards the test folder holds only the data file, so "-" was never taken as a file
        // name.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(dataFile).fileName()});
    }
}

// Slash, colon, question mark and tab are replaced. Leading and trailing dots are dropped, and CON
// gets an underscore. The emoji is kept. The 300-character title is cut so that the name with its
// extension is 200 characters long: 197 Ls for ".md", 196 for ".txt". "same" clashes with "Same"
// and becomes "same (2)". The untitled note takes the time as its name.
TEST_F(ExportCommandTest, FilesGetSafeUniqueNamesFromTitles)
{
    const QString longTitle(300, u'L');
    const QString path = WriteDataFile(
        QStringLiteral("titles.dat"),
        {{TIME, QStringLiteral("Trip to a/b: plans?"), QString(), QStringLiteral("1")},
         {TIME, QStringLiteral("...dotted."), QString(), QStringLiteral("2")},
         {TIME, QStringLiteral("CON"), QString(), QStringLiteral("3")},
         {TIME, QString::fromUtf16(u"\U0001F600 Party"), QString(), QStringLiteral("4")},
         {TIME, longTitle, QString(), QStringLiteral("5")},
         {TIME, QStringLiteral("Same"), QString(), QStringLiteral("6")},
         {TIME, QStringLiteral("same"), QString(), QStringLiteral("7")},
         {TIME, QString(), QString(), QStringLiteral("8")},
         {TIME, QStringLiteral("tab\there"), QString(), QStringLiteral("9")}});
    for (const char* format : {"markdown", "text"}) {
        SCOPED_TRACE(format);
        const QString extension = QLatin1StringView(format) == u"markdown" ? QStringLiteral(".md") : QStringLiteral(".txt");
        const QString out = PathOf(QLatin1StringView(format));
        const ToolResult result = RunTool({QStringLiteral("export"), path, QStringLiteral("--format"), QLatin1StringView(format),
                                           QStringLiteral("--output"), out});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        QStringList expected{QStringLiteral("Trip to a_b_ plans_"), QStringLiteral("dotted"), QStringLiteral("CON_"),
                             QString::fromUtf16(u"\U0001F600 Party"), QString(200 - extension.size(), u'L'),
                             QStringLiteral("Same"), QStringLiteral("same (2)"), QStringLiteral("03-10-1998 02-05-09 PM"),
                             QStringLiteral("tab here")};
        for (QString& name : expected)
            name += extension;
        // Sorted so the list can be compared with the by-name order of Files.
        expected.sort();
        EXPECT_EQ(Files(out), expected);
    }
    // Same and same are two notes, two files.
    EXPECT_EQ(ReadFile(PathOf(QStringLiteral("text/Same.txt"))), "Same\n\n6\n");
    EXPECT_EQ(ReadFile(PathOf(QStringLiteral("text/same (2).txt"))), "same\n\n7\n");
}

// A Markdown file holds a header block with the category quoted and its quotes escaped, then the
// time, then "# title", a blank line, and the text with CRLF turned into LF. An untitled note gets
// no heading line.
TEST_F(ExportCommandTest, MarkdownHasAHeaderBlockAHeadingAndLfBreaks)
{
    const QString path = WriteDataFile(
        QStringLiteral("notes.dat"),
        {{TIME, QString::fromUtf16(u"Z\u00fcrich"), QStringLiteral("Say \"hi\""), QStringLiteral("line 1\r\nline 2\r\n")},
         {TIME, QString(), QString(), QStringLiteral("untitled")}});
    const QString out = PathOf(QStringLiteral("md"));
    const ToolResult result =
        RunTool({QStringLiteral("export"), path, QStringLiteral("--format"), QStringLiteral("markdown"), QStringLiteral("--output"), out});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(out + QString::fromUtf16(u"/Z\u00fcrich.md")),
              "---\n"
              "category: \"Say \\\"hi\\\"\"\n"
              "time: \"03/10/1998 02:05:09 PM\"\n"
              "---\n"
              "\n"
              "# Z\xc3\xbcrich\n"
              "\n"
              "line 1\n"
              "line 2\n");
    EXPECT_EQ(ReadFile(out + QStringLiteral("/03-10-1998 02-05-09 PM.md")),
              "---\ncategory: \"\"\ntime: \"03/10/1998 02:05:09 PM\"\n---\n\nuntitled\n");
}

// The settings folder's name has a byte that a QString cannot hold. The tool must stop with exit
// code 1 and name the folder, rather than look in some other folder and find no password there. No
// output folder may appear.
TEST_F(ExportCommandTest, ASettingsFolderNotNamedInUtf8RevealsNothing)
{
    const QString path = LockedNoteFile();
    const QString out = PathOf(QStringLiteral("out"));
    // The shell puts the byte E9 into the folder's name: a QString cannot
    // hold it. Read as a look-alike, the folder would hold no password.
    QProcess process;
    process.setProcessEnvironment(m_environment);
    // The shell appends the byte to the folder's name. $0 is the tool, $1 the config folder, $2
    // the data file, $3 the output folder and $4 an empty password file.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral(R"sh(XDG_CONFIG_HOME="$1$(printf '\351')" exec "$0" export "$2" --format text --output "$3" )sh"
                                  R"sh(--reveal-locked --password-file "$4")sh"),
                   QStringLiteral(KESTRIN_FILE_PATH), m_config.path(), path, out, WritePrivateFile(QStringLiteral("empty"), "")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    // The error shows the byte as a \xE9 escape after the folder's path.
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              Line("kestrin-file: %1: the folder ", path) + m_config.path().toStdString()
                  + "\\xE9 in XDG_CONFIG_HOME is not named in UTF-8, so the password cannot be checked against the "
                    "settings; nothing was exported\n");
    EXPECT_FALSE(QFile::exists(out));
}

// Without a password, the locked note keeps its header block, with locked: true added, and its
// text becomes a fixed marker. With the right password its text is revealed.
TEST_F(ExportCommandTest, LockedTextIsAMarkerUnlessTheRightPasswordIsGiven)
{
    const QString path = LockedNoteFile();
    const QString marked = PathOf(QStringLiteral("marked"));
    ToolResult result =
        RunTool({QStringLiteral("export"), path, QStringLiteral("--format"), QStringLiteral("markdown"), QStringLiteral("--output"), marked});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(marked + QStringLiteral("/Diary.md")),
              "---\ncategory: \"Private\"\ntime: \"03/10/1998 02:05:09 PM\"\nlocked: true\n---\n\n# Diary\n\nThis note is locked.\n");

    const QString revealed = PathOf(QStringLiteral("revealed"));
    // The password file ends in CRLF here, and it still matches.
    result = RunTool({QStringLiteral("export"), path, QStringLiteral("--format"), QStringLiteral("text"), QStringLiteral("--output"),
                      revealed, QStringLiteral("--reveal-locked"), QStringLiteral("--password-file"),
                      WritePrivateFile(QStringLiteral("right"), "right\r\n")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(revealed + QStringLiteral("/Diary.txt")), "Diary\n\nDear diary\nsecret\n");
    // The data file keeps the text scrambled.
    EXPECT_EQ(ReadDataFile(path).at(1).lockState, 234u);
    const QString secret = QStringLiteral("secret");
    // Looks for "secret" as UTF-16 bytes in host byte order inside the data file, so that
    // revealing the text did not write it back in the clear.
    EXPECT_FALSE(ReadFile(path).contains(QByteArray(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2)));

    const QString wrongPassword = WritePrivateFile(QStringLiteral("wrong"), "wrong\n");
    // A wrong password is tried into a new folder and into the existing one with --force. Both
    // fail with exit code 1 and name the settings file.
    for (const QString& out : {PathOf(QStringLiteral("new")), marked}) {
        SCOPED_TRACE(out.toStdString());
        result = RunTool({QStringLiteral("export"), path, QStringLiteral("--format"), QStringLiteral("markdown"), QStringLiteral("--output"),
                          out, QStringLiteral("--force"), QStringLiteral("--reveal-locked"), QStringLiteral("--password-file"),
                          wrongPassword});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, Line("kestrin-file: %1: the password is not the one kept in ", path)
                                  + m_config.filePath(QStringLiteral("Wrenfield/Kestrin.conf")).toStdString()
                                  + "; nothing was exported\n");
    }
    // The new folder was never made, and the existing one still holds just its two files.
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("new"))));
    EXPECT_EQ(Files(marked), QStringList({"Diary.md", "Open.md"}));
    // No entry whose name contains "export", such as a staging folder, is left in the test folder.
    EXPECT_EQ(Files(m_dir.path()).filter(QStringLiteral("export")), QStringList());

    const QString missing = PathOf(QStringLiteral("no-such-password"));
    // A missing password file fails with the system's message for that path, and nothing goes to
    // standard output.
    result = RunTool({QStringLiteral("export"), path, QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--reveal-locked"),
                      QStringLiteral("--password-file"), missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, Line("kestrin-file: %1: No such file or directory\n", missing));
}

// Only names the export itself writes count as clashes. Old.md is left alone, while New.md and
// notes.json are refused without --force and replaced with it.
TEST_F(ExportCommandTest, FilesOfTheExportsNamesAreReplacedOnlyWithForce)
{
    const QString path = WriteDataFile(QStringLiteral("notes.dat"), {{TIME, QStringLiteral("New"), QString(), QStringLiteral("n")}});
    const QString folder = PathOf(QStringLiteral("out"));
    WriteFile(QStringLiteral("out/Old.md"), "old");
    const QString clash = WriteFile(QStringLiteral("out/New.md"), "older");
    const QString json = WriteFile(QStringLiteral("notes.json"), "old");
    struct Case
    {
        const char* format;
        QString output;
        QString refused;
    };
    const Case cases[] = {
        {"markdown", folder, clash},
        {"json", json, json},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.format);
        const QStringList call{QStringLiteral("export"), path, QStringLiteral("--format"), QLatin1StringView(test.format),
                               QStringLiteral("--output"), test.output};
        const ToolResult refused = RunTool(call);
        EXPECT_EQ(refused.exitCode, 1);
        // The error names the first clashing file: out/New.md for Markdown, and the output file
        // itself for JSON.
        EXPECT_EQ(refused.err, Line("kestrin-file: %1: already exists; give --force to replace it (--force replaces "
                                    "the files of the names an export writes, nothing else)\n",
                                    test.refused));
        const ToolResult forced = RunTool(call + QStringList{QStringLiteral("--force")});
        EXPECT_EQ(forced.exitCode, 0) << forced.err;
        EXPECT_EQ(forced.err, "");
    }
    EXPECT_EQ(Files(folder), QStringList({"New.md", "Old.md"}));
    EXPECT_EQ(ReadFile(folder + QStringLiteral("/Old.md")), "old");
    EXPECT_EQ(ReadFile(clash), "---\ncategory: \"\"\ntime: \"03/10/1998 02:05:09 PM\"\n---\n\n# New\n\nn\n");
    // The replaced JSON starts with a notes array indented by four spaces.
    EXPECT_TRUE(ReadFile(json).startsWith("{\n    \"notes\": [\n"));
}

// A home folder with unrelated files and mode 0711 is used as HOME, so the tool's default data
// file lies inside it. Each case snapshots the output folder, exports with --force, and requires
// every entry except the written files to be unchanged.
TEST_F(ExportCommandTest, ForceTouchesNothingButTheFilesTheExportWrites)
{
    const PlainNote shopping{TIME, QStringLiteral("Shopping"), QString(), QStringLiteral("milk")};
    const QString home = PathOf(QStringLiteral("home"));
    const QString homeData = QStringLiteral("home/.local/share/Wrenfield/Kestrin/kestrin.dat");
    WriteFile(QStringLiteral("home/.bashrc"), "alias ll='ls -l'\n");
    WriteFile(QStringLiteral("home/Documents/thesis.odt"), "chapter one");
    WriteFile(QStringLiteral("home/.config/Wrenfield/Kestrin.conf"), "[Prefs]\n");
    WriteDataFile(homeData, {shopping});
    ASSERT_TRUE(QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    m_environment.insert(QStringLiteral("HOME"), home);

    const QString folder = PathOf(QStringLiteral("folder"));
    WriteFile(QStringLiteral("folder/thesis.odt"), "chapter two");
    WriteFile(QStringLiteral("folder/Shopping.md"), "an older export");
    WriteFile(QStringLiteral("folder/sub/Shopping.md"), "not the export's");
    const QString folderData = WriteDataFile(QStringLiteral("folder/kestrin.dat"), {shopping});
    ::symlink("thesis.odt", QFile::encodeName(PathOf(QStringLiteral("folder/link.odt"))).constData());

    const QString jsonData = WriteDataFile(QStringLiteral("json/notes.dat"), {shopping});
    struct Case
    {
        const char* name;
        QString dataFile;
        QString format;
        QString output;
        QString outputFolder;
        int exitCode;
        const char* err;
        // The files the export writes, which are private to their owner.
        QStringList written;
    };
    const Case cases[] = {
        {"a folder with an unrelated file and the data file", folderData, QStringLiteral("markdown"), folder, folder, 0, "",
         {"Shopping.md"}},
        {"the home folder", PathOf(homeData), QStringLiteral("text"), home, home, 0, "", {"Shopping.txt"}},
        {"a JSON output that is the input", jsonData, QStringLiteral("json"), jsonData, PathOf(QStringLiteral("json")), 1,
         "kestrin-file: %1: is the data file being exported; an export does not replace it\n", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::map<std::string, std::string> expected = Tree(test.outputFolder);
        const ToolResult result = RunTool({QStringLiteral("export"), test.dataFile, QStringLiteral("--format"), test.format,
                                           QStringLiteral("--output"), test.output, QStringLiteral("--force")});
        EXPECT_EQ(result.exitCode, test.exitCode);
        // Line puts the output path into %1. The success cases expect an empty string.
        EXPECT_EQ(result.err, Line(test.err, test.output));
        std::map<std::string, std::string> after = Tree(test.outputFolder);
        // The written files must be private, with mode 0600. They are then dropped from both
        // snapshots so that the rest can be compared whole.
        for (const QString& name : test.written) {
            const std::string key = name.toStdString();
            ASSERT_TRUE(after.contains(key)) << key;
            EXPECT_TRUE(after[key].starts_with("mode 100600: ")) << after[key];
            after.erase(key);
            expected.erase(key);
        }
        EXPECT_EQ(after, expected);
    }
}

// The files being replaced were readable by others (0644). After a revealing export, each file in
// the folder is 0600 and holds none of the old contents.
TEST_F(ExportCommandTest, RevealedTextIsPrivateWhateverItReplaces)
{
    const QString path = LockedNoteFile();
    const QString password = WriteFile(QStringLiteral("password"), "right\n");
    const QString json = WriteFile(QStringLiteral("out/notes.json"), "old");
    WriteFile(QStringLiteral("out/Diary.md"), "old");
    for (const QString& existing : {json, PathOf(QStringLiteral("out/Diary.md"))})
        ASSERT_TRUE(QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                        | QFileDevice::ReadOther));
    const QStringList calls[] = {
        {QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--output"), json},
        {QStringLiteral("--format"), QStringLiteral("markdown"), QStringLiteral("--output"), PathOf(QStringLiteral("out"))},
    };
    for (const QStringList& call : calls) {
        SCOPED_TRACE(call.join(u' ').toStdString());
        const ToolResult result = RunTool(QStringList{QStringLiteral("export"), path, QStringLiteral("--force"),
                                                      QStringLiteral("--reveal-locked"), QStringLiteral("--password-file"), password}
                                          + call);
        EXPECT_EQ(result.exitCode, 0);
        // A password file others can read is named, and the export goes on.
        EXPECT_EQ(result.err, Line("kestrin-file: warning: %1: others can read this password file (mode 0644); "
                                   "make it private with chmod 600\n",
                                   password));
    }
    const std::map<std::string, std::string> tree = Tree(PathOf(QStringLiteral("out")));
    // The tree counts its root folder as one entry, so four entries means exactly three files.
    EXPECT_EQ(tree.size(), 4u); // the folder and its three files
    for (const char* name : {"notes.json", "Diary.md", "Open.md"}) {
        ASSERT_TRUE(tree.contains(name)) << name;
        EXPECT_TRUE(tree.at(name).starts_with("mode 100600: ")) << name << ": " << tree.at(name);
        EXPECT_EQ(tree.at(name).find("old"), std::string::npos) << name;
    }
    EXPECT_NE(tree.at("Diary.md").find("Dear diary\nsecret"), std::string::npos);
}

// The settings file is replaced by a FIFO that no process writes to. The tool must refuse at once
// with exit code 1, since reading it could wait forever.
TEST_F(ExportCommandTest, SettingsThatAreNoRegularFileAreRefusedWithoutWaiting)
{
    const QString path = LockedNoteFile();
    const QString settings = m_config.filePath(QStringLiteral("Wrenfield/Kestrin.conf"));
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    const ToolResult result = RunTool({QStringLiteral("export"), path, QStringLiteral("--format"), QStringLiteral("json"),
                                       QStringLiteral("--reveal-locked"), QStringLiteral("--password-file"),
                                       WritePrivateFile(QStringLiteral("password"), "right\n")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, Line("kestrin-file: %1: it is a FIFO, not a regular file; the password cannot be checked, "
                               "so nothing was exported\n",
                               settings));
}

} // namespace
