/*
 * Runs the kestrin-file tool as a child process and checks its exit code, standard output and
 * standard error byte for byte. check reports counts, or the first fault and its byte position.
 * dump prints JSON without locked bodies. import turns a dump back into a data file and touches
 * nothing on bad input, on an existing file without --force, on a file Kestrin holds, on a file
 * that is not regular, or on a name not in UTF-8. Wrong calls end with status 2 and a usage line.
 */
#include "tools/ToolTest.h"

#include "support/NullDevice.h"

#include "core/CDataFileLock.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include <sys/stat.h>

namespace {

// The two-note example of the data file's byte layout: an unlocked note, a
// locked one with an empty body, and the category "Meeting".
const QByteArray TWO_NOTES = QByteArray::fromHex(
    "0200"
    "ffff0100 0900 434e6f7465496e666f"
    "fffeff16 30003300 2f003100 30002f00 31003900 39003800 2000"
    "30003200 3a003000 35003a00 30003900 20005000 4d00"
    "fffeff02 48006900"
    "fffeff07 4d006500 65007400 69006e00 6700"
    "fffeff03 61006200 6300"
    "ae000000"
    "0180"
    "fffeff16 30003300 2f003100 31002f00 31003900 39003800 2000"
    "30003900 3a003000 30003a00 30003000 20004100 4d00"
    "fffeff00 fffeff00 fffeff00"
    "ea000000"
    "0100"
    "fffeff07 4d006500 65007400 69006e00 6700");

using KestrinFileTest = ToolTest;

TEST_F(KestrinFileTest, CheckCountsOrSaysWhatIsWrongAndWhere)
{
    struct Case
    {
        const char* name;
        QByteArray contents;
        int exitCode;
        const char* out;
        const char* err;
    };
    // The two-note file is 191 bytes, as the trailing-byte messages show. Bytes after the category
    // list are counted and reported, and the counts still print while the exit code is 1. An empty
    // file reads as a new document with its four default categories.
    const Case cases[] = {
        {"two.dat", TWO_NOTES, 0, "2 notes, 1 categories\n", ""},
        {"empty.dat", QByteArray(), 0, "0 notes, 4 categories\n", ""},
        {"cut.dat", TWO_NOTES.left(23), 1, "",
         "kestrin-file: %1: text of 22 characters is longer than the 2 bytes that follow at byte 17\n"},
        {"after.dat", TWO_NOTES + QByteArray("\x00more", 5), 1, "2 notes, 1 categories\n",
         "kestrin-file: %1: 5 bytes after the category list, from byte 191 on, are not part of the notes; "
         "Kestrin keeps the file as it is in a copy beside it before a save replaces it\n"},
        {"one.dat", TWO_NOTES + QByteArray(1, '\xff'), 1, "2 notes, 1 categories\n",
         "kestrin-file: %1: 1 byte after the category list, from byte 191 on, is not part of the notes; "
         "Kestrin keeps the file as it is in a copy beside it before a save replaces it\n"},
    };
    // Each case gets its own file, and %1 in the expected error stands for that file's path.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = WriteFile(test.name, test.contents);
        const ToolResult result = RunTool({QStringLiteral("check"), path});
        EXPECT_EQ(result.exitCode, test.exitCode);
        EXPECT_EQ(result.out, test.out);
        EXPECT_EQ(result.err, Line(test.err, path));
    }

    // A file that cannot be opened is reported with the system's error text.
    const QString missing = PathOf("missing.dat");
    const ToolResult result = RunTool({QStringLiteral("check"), missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, Line("kestrin-file: %1: No such file or directory\n", missing));
}

TEST_F(KestrinFileTest, DumpShowsNotesInFileOrderWithoutLockedBodies)
{
    const ToolResult result = RunTool({QStringLiteral("dump"), WriteFile("two.dat", TWO_NOTES)});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              R"({"notes":[{"time":"03/10/1998 02:05:09 PM","title":"Hi","category":"Meeting","text":"abc","lockState":174},)"
              R"({"time":"03/11/1998 09:00:00 AM","title":"","category":"","text":null,"lockState":234}],)"
              R"("categories":["Meeting"]})"
              "\n");

    // A file cut to 20 bytes is refused before anything is printed, so standard output stays
    // empty.
    const QString bad = WriteFile("bad.dat", TWO_NOTES.left(20));
    const ToolResult refused = RunTool({QStringLiteral("dump"), bad});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, Line("kestrin-file: %1: file ends early at byte 20\n", bad));
}

TEST_F(KestrinFileTest, DumpThenImportGivesTheSameFileByteForByte)
{
    CKestrinDoc doc;
    // Lock states 174, 0 and 4294967295 keep every body in the dump; a note locked with 234 would
    // dump as null, which import refuses.
    for (quint32 lockState : {174u, 0u, 4294967295u}) {
        // The strings hold a lone low surrogate, 300 lone high surrogates, NUL and U+FFFF, which
        // the dump must carry through escapes without loss.
        doc.AddNote(CNoteInfo(QStringLiteral("12/31/2026 11:59:59 PM"), QString::fromUtf16(u"Caf\u00e9 \"\\\U0001F600"),
                              QString(QChar(0xDC00)) + QChar(0xD800) + u'x',
                              QString(300, QChar(0xD83D)) + QStringLiteral("\r\n") + QChar(0) + QChar(0xFFFF), lockState));
    }
    doc.AddCategory(QString(QChar(0xDBFF)));
    const QString original = PathOf("original.dat");
    doc.DataFile().SetPathName(original);
    ASSERT_TRUE(doc.SaveDocument()) << doc.ErrorString().toStdString();

    const ToolResult dump = RunTool({QStringLiteral("dump"), original});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // Without --utf8 the dump must be printable ASCII plus newlines, so every odd character above
    // travels as an escape.
    EXPECT_TRUE(std::all_of(dump.out.begin(), dump.out.end(), [](char c) { return (c >= 0x20 && c <= 0x7E) || c == '\n'; }));

    const QString copy = PathOf("copy.dat");
    const ToolResult import = RunTool({QStringLiteral("import"), WriteFile("dump.json", QByteArray::fromStdString(dump.out)), copy});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(import.out, "");
    // Byte-for-byte equality shows that import rebuilds exactly the file the save wrote; the new
    // file must have mode 0600, readable and writable by its owner only.
    EXPECT_EQ(ReadFile(copy), ReadFile(original));
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(KestrinFileTest, RefusedImportWritesNothing)
{
    struct Case
    {
        const char* name;
        QByteArray json;
        const char* err;
    };
    const Case cases[] = {
        {"malformed", R"({"notes":[],"categories":["abc)", "kestrin-file: %1: unterminated string at offset 31\n"},
        {"null text",
         R"({"notes":[{"time":"","title":"","category":"","text":null,"lockState":234}],"categories":[]})",
         "kestrin-file: %1: notes[0].text is null: a locked note's body is not in a dump, "
         "so the note cannot be imported without its plain text\n"},
    };
    // Each case is tried with --force against a file that exists and a path that does not; a
    // refused import must leave the first unchanged and not create the second.
    const QString existing = WriteFile("existing.dat", "old");
    const QString absent = PathOf("absent.dat");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString json = WriteFile("in.json", test.json);
        for (const QString& out : {existing, absent}) {
            const ToolResult result = RunTool({QStringLiteral("import"), json, out, QStringLiteral("--force")});
            EXPECT_EQ(result.exitCode, 1);
            // The error names the JSON file, since the fault lies in it rather than in OUT.
            EXPECT_EQ(result.err, Line(test.err, json));
        }
        EXPECT_EQ(ReadFile(existing), "old");
        EXPECT_FALSE(QFile::exists(absent));
    }
}

TEST_F(KestrinFileTest, ANameNotInUtf8IsNamedAndNoLookAlikeIsMade)
{
    const QString json = WriteFile("in.json", R"({"notes":[],"categories":[]})");
    // The shell puts the byte E9 into the name: a QString cannot hold it.
    QProcess process;
    process.setProcessEnvironment(m_environment);
    // The shell runs the tool as $0 with the JSON as $1, and appends the octal byte 351, that is
    // E9, to the prefix in $2, so the argument reaches the tool as raw bytes.
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral(R"(exec "$0" import "$1" "$2$(printf '\351').dat")"),
                                              QStringLiteral(KESTRIN_FILE_PATH), json, PathOf(QStringLiteral("caf"))});
    // Waits up to 60 seconds for the tool to finish.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    // The error shows the bad byte as \xE9, and the folder must still hold only in.json, so no
    // file under a substituted name was made.
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              Line("kestrin-file: %1\\xE9.dat: the name is not UTF-8, and kestrin-file can reach only names in UTF-8\n",
                   PathOf(QStringLiteral("caf"))));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("in.json")});
}

TEST_F(KestrinFileTest, ImportReplacesAnExistingFileOnlyWithForceAndNeverOneKestrinHolds)
{
    const QString json = WriteFile("one.json", R"({"notes":[{"time":"","title":"New","category":"","text":"n","lockState":174}],)"
                                               R"("categories":[]})");
    const QString out = WriteFile("kestrin.dat", TWO_NOTES);
    // Without --force an existing OUT is refused and its bytes stay the same.
    const ToolResult refused = RunTool({QStringLiteral("import"), json, out});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, Line("kestrin-file: %1: already exists; give --force to replace it with the imported notes\n", out));
    EXPECT_EQ(ReadFile(out), TWO_NOTES);

    {
        // This test process takes the data file's lock under the name kestrin, so the tool sees
        // Kestrin holding the file and names this process's ID, even with --force.
        CDataFileLock lock(out);
        ASSERT_EQ(lock.TryLock(QStringLiteral("kestrin")), CDataFileLock::Result::Locked);
        const ToolResult held = RunTool({QStringLiteral("import"), json, out, QStringLiteral("--force")});
        EXPECT_EQ(held.exitCode, 1);
        EXPECT_EQ(held.err, Line("kestrin-file: %1: Kestrin (process ", out) + std::to_string(QCoreApplication::applicationPid())
                                + ") has this file open; close it there first\n");
        EXPECT_EQ(ReadFile(out), TWO_NOTES);
    }

    // Once the lock is released, --force replaces the file; the folder listing shows no temporary
    // file or lock left beside it.
    const ToolResult replaced = RunTool({QStringLiteral("import"), json, out, QStringLiteral("--force")});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(replaced.err, "");
    const QList<PlainNote> notes = ReadDataFile(out);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.at(0).title, QStringLiteral("New"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"kestrin.dat", "one.json"}));
}

TEST_F(KestrinFileTest, ImportReplacesOnlyARegularFile)
{
    // As root a device in OUT's place would otherwise become a file anyone
    // may write; nothing is made beside it either, not even a lock.
    struct Case
    {
        const char* name;
        std::function<bool(const QString& path)> make;
        const char* err;
        mode_t type;
    };
    // A vector, because the character device case is added only where CanMakeDevice allows it.
    std::vector<Case> cases = {
        {"a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "kestrin-file: %1: it is a FIFO, not a regular file\n", S_IFIFO},
    };
    if (CanMakeDevice())
        cases.push_back({"a character device", MakeNullDevice, "kestrin-file: %1: it is a character device, not a regular file\n", S_IFCHR});
    const QString json = WriteFile("empty.json", R"({"notes":[],"categories":[]})");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case works in its own temporary folder, so the listing below sees only what the
        // tool left.
        QTemporaryDir folder;
        const QString out = folder.filePath(QStringLiteral("null"));
        ASSERT_TRUE(test.make(out)) << std::strerror(errno);
        // --force comes before the positional arguments here, and the call must still be read as
        // an import.
        const ToolResult result = RunTool({QStringLiteral("import"), QStringLiteral("--force"), json, out});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, Line(test.err, out));
        struct stat status{};
        // lstat, which does not follow links, must still find the same kind of node, and the
        // folder must hold nothing else.
        ASSERT_EQ(::lstat(QFile::encodeName(out).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, test.type);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("null")});
    }
}

TEST_F(KestrinFileTest, FailedWriteNamesTheFileAndWhy)
{
    const QString json = WriteFile("in.json", R"({"notes":[],"categories":[]})");
    // OUT's folder does not exist, so the write fails and the system's reason follows the path.
    const QString out = PathOf("no-such-folder/out.dat");
    const ToolResult result = RunTool({QStringLiteral("import"), json, out});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, Line("kestrin-file: %1: No such file or directory\n", out));
}

TEST_F(KestrinFileTest, DumpOptionsIndentAndWriteUtf8)
{
    // The note written here comes out with lock state 174, and the document keeps its four default
    // categories.
    const QString path = WriteDataFile(QStringLiteral("notes.dat"),
                                       {{QStringLiteral("03/10/1998 02:05:09 PM"), QString::fromUtf16(u"Z\u00fcrich \U0001F600"),
                                         QString(QChar(0xDC00)), QStringLiteral("a\r\nb")}});
    const ToolResult result = RunTool({QStringLiteral("dump"), QStringLiteral("--pretty"), QStringLiteral("--utf8"), path});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "{\n"
              "    \"notes\": [\n"
              "        {\n"
              "            \"time\": \"03/10/1998 02:05:09 PM\",\n"
              "            \"title\": \"Z\xc3\xbcrich \xf0\x9f\x98\x80\",\n"
              "            \"category\": \"\\udc00\",\n"
              "            \"text\": \"a\\u000d\\u000ab\",\n"
              "            \"lockState\": 174\n"
              "        }\n"
              "    ],\n"
              "    \"categories\": [\n"
              "        \"Meeting\",\n"
              "        \"Quick Note\",\n"
              "        \"Phone Call\",\n"
              "        \"Miscellaneous\"\n"
              "    ]\n"
              "}\n");
}

TEST_F(KestrinFileTest, WrongCallsGiveUsageAndStatusTwo)
{
    const char* const exportUsage = "usage: kestrin-file export FILE --format markdown|text|json [--output PATH] [--force] "
                                    "[--reveal-locked [--password-file FILE]]";
    const char* const anyUsage = "usage: kestrin-file check|dump|import|export|import-notes ARGUMENTS (see --help)";
    struct Case
    {
        QStringList call;
        const char* problem;
        const char* usage;
    };
    // Each wrong call prints the problem, then the usage of the command it names, or the general
    // usage when no command is known; - is refused as OUT because a data file cannot go to
    // standard output.
    const Case cases[] = {
        {{}, "no command given", anyUsage},
        {{"frobnicate", "x"}, "unknown command \"frobnicate\"", anyUsage},
        {{"--bogus", "check", "a"}, "Unknown option 'bogus'.", anyUsage},
        {{"check"}, "wrong number of arguments for check", "usage: kestrin-file check FILE"},
        {{"check", "a", "--append"}, "--append is not an option of check", "usage: kestrin-file check FILE"},
        {{"dump", "a", "b"}, "wrong number of arguments for dump", "usage: kestrin-file dump FILE [--pretty] [--utf8]"},
        {{"dump", "a", "--force"}, "--force is not an option of dump", "usage: kestrin-file dump FILE [--pretty] [--utf8]"},
        {{"import", "a"}, "wrong number of arguments for import", "usage: kestrin-file import JSON OUT [--force]"},
        {{"import", "a", "b", "--append"}, "--append is not an option of import", "usage: kestrin-file import JSON OUT [--force]"},
        {{"export", "a"}, "export needs --format", exportUsage},
        {{"export", "a", "--format", "pdf"}, "unknown format \"pdf\"", exportUsage},
        {{"export", "a", "--format", "markdown"}, "a markdown export needs --output FOLDER", exportUsage},
        {{"export", "a", "--format", "json", "--force"}, "--force needs --output FILE", exportUsage},
        {{"export", "a", "--format", "json", "--output", "-", "--force"}, "--force needs --output FILE", exportUsage},
        {{"export", "a", "--format", "json", "--output", ""}, "--output needs a path", exportUsage},
        {{"export", "a", "--format", "text", "--output", "-"},
         "a text export writes a folder, and - (standard output) cannot be one", exportUsage},
        {{"import", "a", "-"}, "OUT is a data file, and - (standard output) cannot be one",
         "usage: kestrin-file import JSON OUT [--force]"},
        {{"import-notes", "a", "-"}, "OUT is a data file, and - (standard output) cannot be one",
         "usage: kestrin-file import-notes SOURCE... OUT [--append]"},
        {{"export", "a", "--format", "json", "--password-file", "p"},
         "--password-file needs --reveal-locked and a file name", exportUsage},
        {{"import-notes", "a"}, "wrong number of arguments for import-notes",
         "usage: kestrin-file import-notes SOURCE... OUT [--append]"},
        {{"import-notes", "a", "b", "--pretty"}, "--pretty is not an option of import-notes",
         "usage: kestrin-file import-notes SOURCE... OUT [--append]"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.call.join(u' ').toStdString());
        const ToolResult result = RunTool(test.call);
        // Status 2 marks a wrong call, apart from a failed operation, which ends with 1, and
        // nothing goes to standard output.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, std::string("kestrin-file: ") + test.problem + "\n" + test.usage + "\n");
    }
}

} // namespace
