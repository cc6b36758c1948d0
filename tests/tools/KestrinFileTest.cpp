#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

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

// Outputs as std::string, so that a failure shows them as text.
struct ToolResult
{
    int exitCode;
    std::string out;
    std::string err;
};

// The line the tool gives, with the path put in for %1.
std::string Line(const char* format, const QString& path)
{
    return QString::fromLatin1(format).replace(QStringLiteral("%1"), path).toLocal8Bit().toStdString();
}

ToolResult RunTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KESTRIN_FILE_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

class KestrinFileTest : public ::testing::Test
{
protected:
    QString PathOf(const char* name) const { return m_dir.filePath(QLatin1StringView(name)); }

    QString WriteFile(const char* name, const QByteArray& contents) const
    {
        const QString path = PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    QTemporaryDir m_dir;
};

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
    const Case cases[] = {
        {"two.dat", TWO_NOTES, 0, "2 notes, 1 categories\n", ""},
        {"empty.dat", QByteArray(), 0, "0 notes, 4 categories\n", ""},
        {"cut.dat", TWO_NOTES.left(23), 1, "",
         "kestrin-file: %1: text of 22 characters is longer than the 2 bytes that follow at byte 17\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = WriteFile(test.name, test.contents);
        const ToolResult result = RunTool({QStringLiteral("check"), path});
        EXPECT_EQ(result.exitCode, test.exitCode);
        EXPECT_EQ(result.out, test.out);
        EXPECT_EQ(result.err, Line(test.err, path));
    }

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

    const QString bad = WriteFile("bad.dat", TWO_NOTES.left(20));
    const ToolResult refused = RunTool({QStringLiteral("dump"), bad});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, Line("kestrin-file: %1: file ends early at byte 20\n", bad));
}

TEST_F(KestrinFileTest, DumpThenImportGivesTheSameFileByteForByte)
{
    CKestrinDoc doc;
    for (quint32 lockState : {174u, 0u, 4294967295u}) {
        auto* note = new CNoteInfo;
        note->m_strTime = QStringLiteral("12/31/2026 11:59:59 PM");
        note->m_strTitle = QString::fromUtf16(u"Caf\u00e9 \"\\\U0001F600");
        note->m_strCategory = QString(QChar(0xDC00)) + QChar(0xD800) + u'x';
        note->m_strText = QString(300, QChar(0xD83D)) + QStringLiteral("\r\n") + QChar(0) + QChar(0xFFFF);
        note->m_nLockState = lockState;
        doc.AddNote(note);
    }
    doc.AddCategory(QString(QChar(0xDBFF)));
    const QString original = PathOf("original.dat");
    doc.SetPathName(original);
    ASSERT_TRUE(doc.SaveDocument()) << doc.GetLastError().toStdString();

    const ToolResult dump = RunTool({QStringLiteral("dump"), original});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_TRUE(std::all_of(dump.out.begin(), dump.out.end(), [](char c) { return (c >= 0x20 && c <= 0x7E) || c == '\n'; }));

    const QString copy = PathOf("copy.dat");
    const ToolResult import = RunTool({QStringLiteral("import"), WriteFile("dump.json", QByteArray::fromStdString(dump.out)), copy});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(import.out, "");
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
    const QString existing = WriteFile("existing.dat", "old");
    const QString absent = PathOf("absent.dat");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString json = WriteFile("in.json", test.json);
        for (const QString& out : {existing, absent}) {
            const ToolResult result = RunTool({QStringLiteral("import"), json, out});
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err, Line(test.err, json));
        }
        EXPECT_EQ(ReadFile(existing), "old");
        EXPECT_FALSE(QFile::exists(absent));
    }
}

TEST_F(KestrinFileTest, FailedWriteNamesTheFileAndWhy)
{
    const QString json = WriteFile("in.json", R"({"notes":[],"categories":[]})");
    const QString out = PathOf("no-such-folder/out.dat");
    const ToolResult result = RunTool({QStringLiteral("import"), json, out});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, Line("kestrin-file: %1: No such file or directory\n", out));
}

TEST_F(KestrinFileTest, WrongCallsGiveUsageAndStatusTwo)
{
    const QStringList calls[] = {
        {},
        {QStringLiteral("frobnicate"), QStringLiteral("x")},
        {QStringLiteral("check")},
        {QStringLiteral("dump"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("import"), QStringLiteral("a")},
        {QStringLiteral("--bogus"), QStringLiteral("check"), QStringLiteral("a")},
    };
    for (const QStringList& call : calls) {
        SCOPED_TRACE(call.join(u' ').toStdString());
        const ToolResult result = RunTool(call);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        const QList<QByteArray> lines = QByteArray::fromStdString(result.err).split('\n');
        ASSERT_EQ(lines.size(), 3) << result.err;
        EXPECT_TRUE(lines[0].startsWith("kestrin-file: ")) << result.err;
        EXPECT_EQ(lines[1].toStdString(), "usage: kestrin-file check FILE | dump FILE | import JSON OUT");
    }
}

} // namespace
