/*
 * Runs the import-notes command through ToolTest on fixture folders and on files the tests write.
 * Each test checks the exit code, the lines on standard error and the summary on standard output.
 * It then reads the data file back with ReadDataFile, together with its category list. The cases
 * cover splitting and cutting notes to the format's limits, Markdown headers, appending without
 * touching existing bytes, and runs that read nothing. They also cover sources that would block,
 * loop or exhaust memory, and data files locked by another program.
 */
#include "tools/ToolTest.h"

#include "support/DataFileFixture.h"

#include "core/CDataFileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These fixture folders are given either whole, as a folder the tool walks, or file by file.
const QString NOTES = QStringLiteral(KESTRIN_TOOLS_FIXTURES "/notes");
const QString MARKDOWN = QStringLiteral(KESTRIN_TOOLS_FIXTURES "/markdown");
// A new data file starts with these categories. Categories found in imported notes follow them, in
// the order their notes are written.
const QStringList DEFAULT_CATEGORIES{"Meeting", "Quick Note", "Phone Call", "Miscellaneous"};

// This is the note the markup fixture becomes. Its lines are joined by CRLF with no break after
// the last, and its list items are bullets indented two more spaces for each level below the
// first.
const PlainNote SHOPPING{QStringLiteral("04/30/2021 07:15:07 PM"), QStringLiteral("Shopping & errands"),
                        QStringLiteral("Household"),
                        QString::fromUtf16(u"Buy milk, bread and Gruy\u00e8re.\r\n"
                                           u"Ask about Garden plan at https://example.org/shop\r\n"
                                           u"\u2022 eggs\r\n"
                                           u"\u2022 cheese\r\n"
                                           u"  \u2022 brie\r\n"
                                           u"Pay the bill today.")};

// The fixture's long body: 60 lines of 54 letters.
QString LongBodyLines(int first, int last)
{
    QStringList lines;
    for (int i = first; i <= last; ++i)
        lines += QStringLiteral("Line %1: the quick brown fox jumps over the lazy dog.").arg(i, 3, 10, QLatin1Char('0'));
    // There is no break after the last line, so a range can end a body, or lead into the next part
    // once a CRLF is appended.
    return lines.join(QStringLiteral("\r\n"));
}

using ImportNotesCommandTest = ToolTest;

TEST_F(ImportNotesCommandTest, NoteFilesBecomeNotesWithinTheLimitsAndBrokenOnesAreSkipped)
{
    const QString out = PathOf(QStringLiteral("imported.dat"));
    const ToolResult result = RunTool({QStringLiteral("import-notes"), NOTES, out});
    // Notes are written, yet the exit code is 1 because some sources were skipped.
    EXPECT_EQ(result.exitCode, 1);
    // Each skipped file gets one line naming it and the reason. A broken note carries the XML
    // reader's position and message.
    EXPECT_EQ(result.err, Line("kestrin-file: %1: skipped: line 6, column 0: Premature end of document.\n",
                               NOTES + QStringLiteral("/broken.note"))
                              + Line("kestrin-file: %1: skipped as a template note\n", NOTES + QStringLiteral("/template.note")));
    EXPECT_EQ(result.out, Line("5 notes from 5 files written to %1\n", out));

    QStringList categories;
    const QList<PlainNote> notes = ReadDataFile(out, &categories);
    const QString longTime = QStringLiteral("11/05/2022 08:00:00 AM");
    const QString longTitle = QStringLiteral("Minutes of the committee meeting on the spring fair and the new bike racks");
    const QList<PlainNote> expected{
        {longTime, QStringLiteral("Long (1/2)"), QString(), LongBodyLines(1, 36) + QStringLiteral("\r\n")},
        {longTime, QStringLiteral("Long (2/2)"), QString(), LongBodyLines(37, 60)},
        {QStringLiteral("11/05/2022 07:00:00 AM"), longTitle.left(63), QStringLiteral("A notebook with a long n"),
         longTitle + QStringLiteral("\r\nShort body.")},
        SHOPPING,
        {QStringLiteral("07/14/2009 12:30:00 PM"), QStringLiteral("Garden plan"), QString(),
         QStringLiteral("Tomatoes by the wall, beans along the fence.")},
    };
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(categories, DEFAULT_CATEGORIES + QStringList({"A notebook with a long n", "Household"}));
}

TEST_F(ImportNotesCommandTest, MarkdownAndTextFilesBecomeOneNoteEach)
{
    // Each copy gets this modification time. Notes whose file gives no time of its own take it,
    // written as 06/01/2023 01:45:00 PM.
    const QDateTime modified(QDate(2023, 6, 1), QTime(13, 45), QTimeZone::utc());
    for (const QFileInfo& fixture : QDir(MARKDOWN).entryInfoList(QDir::Files)) {
        const QString copy = PathOf(QStringLiteral("markdown/") + fixture.fileName());
        WriteFile(QStringLiteral("markdown/") + fixture.fileName(), ReadFile(fixture.filePath()));
        QFile file(copy);
        // setFileTime works on an open file, so each copy is opened before its time is set.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    const QString out = PathOf(QStringLiteral("imported.dat"));
    const ToolResult result = RunTool({QStringLiteral("import-notes"), PathOf(QStringLiteral("markdown")), out});
    EXPECT_EQ(result.exitCode, 0);
    // Header entries with no place in a note are named, one line per file, and the run still exits
    // 0.
    EXPECT_EQ(result.err, Line("kestrin-file: %1: not kept from the header: locked\n", PathOf(QStringLiteral("markdown/exported.md")))
                              + Line("kestrin-file: %1: not kept from the header: tags \"later\"\n",
                                     PathOf(QStringLiteral("markdown/front-matter.md"))));

    QStringList categories;
    const QString time = QStringLiteral("06/01/2023 01:45:00 PM");
    // A file without a heading takes its first line as the title and the rest as the body. Line
    // breaks in the body become CRLF.
    const QList<PlainNote> expected{
        {time, QStringLiteral("empty"), QString(), QString()},
        {QStringLiteral("01/02/2020 03:04:05 PM"), QStringLiteral("Exported before"), QStringLiteral("Household"),
         QStringLiteral("Written by an export.")},
        {time, QStringLiteral("No heading here, just a first line"), QStringLiteral("idea"), QStringLiteral("and a second.")},
        {time, QStringLiteral("Groceries"), QString(), QStringLiteral("- milk\r\n- bread")},
        {time, QStringLiteral("Call the plumber"), QString(), QStringLiteral("about the leak under the sink.")},
    };
    EXPECT_EQ(ReadDataFile(out, &categories), expected);
    EXPECT_EQ(categories, DEFAULT_CATEGORIES + QStringList({"Household", "idea"}));
}

TEST_F(ImportNotesCommandTest, AMarkdownHeaderGivesTitleTimeAndCategoryAndWhatItDoesNotGiveIsNamed)
{
    // The tool runs in Berlin time, so 07:15Z on 30 April, during summer time, is written as 09:15
    // AM.
    m_environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    // Only the first tag becomes the category. The second tag, updated and aliases are listed
    // together on one line as not kept.
    const QString shopping = WriteFile(QStringLiteral("Shopping.md"), "---\n"
                                                                      "title: Shopping\n"
                                                                      "created: 2024-04-30T07:15:00Z\n"
                                                                      "updated: 2024-05-02 10:00\n"
                                                                      "tags: [errands, home]\n"
                                                                      "aliases:\n"
                                                                      "  - Groceries\n"
                                                                      "---\n"
                                                                      "Milk\n"
                                                                      "Eggs\n");
    // A date entry supplies the time as well, and a bare date means midnight.
    const QString plain = WriteFile(QStringLiteral("Plain.md"), "---\ntitle: Plain\ndate: 30.04.2024\n---\nText\n");
    const QString out = PathOf(QStringLiteral("imported.dat"));
    const ToolResult result = RunTool({QStringLiteral("import-notes"), shopping, plain, out});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, Line("kestrin-file: %1: not kept from the header: updated; tags \"home\"; aliases\n", shopping));
    EXPECT_EQ(result.out, Line("2 notes from 2 files written to %1\n", out));

    QStringList categories;
    const QList<PlainNote> expected{
        {QStringLiteral("04/30/2024 09:15:00 AM"), QStringLiteral("Shopping"), QStringLiteral("errands"), QStringLiteral("Milk\r\nEggs")},
        {QStringLiteral("04/30/2024 12:00:00 AM"), QStringLiteral("Plain"), QString(), QStringLiteral("Text")},
    };
    EXPECT_EQ(ReadDataFile(out, &categories), expected);
    EXPECT_EQ(categories, DEFAULT_CATEGORIES + QStringList({"errands"}));
}

TEST_F(ImportNotesCommandTest, AppendKeepsTheExistingNotesByteForByte)
{
    const QByteArray original = DataFileExamples::TwoNotes();
    // Its category list: a count and "Meeting".
    const qsizetype categoryBytes = 2 + 4 + 14;
    const QString out = WriteFile(QStringLiteral("kestrin.dat"), original);

    // Without --append, an existing file is refused and its bytes stay exactly as they were.
    const ToolResult refused = RunTool({QStringLiteral("import-notes"), NOTES + QStringLiteral("/markup.note"), out});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, Line("kestrin-file: %1: already exists; give --append to add the notes to it\n", out));
    EXPECT_EQ(ReadFile(out), original);

    const ToolResult appended =
        RunTool({QStringLiteral("import-notes"), NOTES + QStringLiteral("/markup.note"), out, QStringLiteral("--append")});
    ASSERT_EQ(appended.exitCode, 0) << appended.err;
    EXPECT_EQ(appended.out, Line("1 notes from 1 files added to %1\n", out));
    const QByteArray now = ReadFile(out);
    // The first two bytes hold the note count, low byte first: it is 3 once one note joins the
    // two.
    EXPECT_EQ(now.left(2), QByteArray::fromHex("0300"));
    // The category list ends the file, so everything between the count and that list is the two
    // old notes, which must come through unchanged. The new note and the grown category list
    // follow them.
    const qsizetype noteBytes = original.size() - 2 - categoryBytes;
    EXPECT_EQ(now.mid(2, noteBytes), original.mid(2, noteBytes));

    QStringList categories;
    const QList<PlainNote> notes = ReadDataFile(out, &categories);
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(notes.at(2), SHOPPING);
    // Household is added after Meeting, and the four default categories are not added to an
    // existing file.
    EXPECT_EQ(categories, QStringList({"Meeting", "Household"}));
}

TEST_F(ImportNotesCommandTest, AppendOntoABadOrMissingFileChangesNothing)
{
    // These are the first 20 bytes of a valid file, too few to hold its notes.
    const QString cut = WriteFile(QStringLiteral("cut.dat"), DataFileExamples::TwoNotes().left(20));
    const QString missing = PathOf(QStringLiteral("missing.dat"));
    struct Case
    {
        QString out;
        const char* err;
    };
    const Case cases[] = {
        {cut, "kestrin-file: %1: file ends early at byte 20\n"},
        {missing, "kestrin-file: %1: No such file or directory\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.out.toStdString());
        const ToolResult result =
            RunTool({QStringLiteral("import-notes"), NOTES + QStringLiteral("/markup.note"), test.out, QStringLiteral("--append")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, Line(test.err, test.out));
    }
    // A failed append leaves the cut file as it was and does not create the missing one.
    EXPECT_EQ(ReadFile(cut), DataFileExamples::TwoNotes().left(20));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(ImportNotesCommandTest, NothingIsWrittenWhenNoNoteCouldBeRead)
{
    const QString emptyFolder = PathOf(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(emptyFolder));
    const QString other = WriteFile(QStringLiteral("notes.doc"), "x");
    const QString missing = PathOf(QStringLiteral("missing.note"));
    const QString out = PathOf(QStringLiteral("out.dat"));
    // Every kind of unusable source is given in one call. Each gets a line in argument order, then
    // one last line says why out was not written.
    const ToolResult result = RunTool({QStringLiteral("import-notes"), NOTES + QStringLiteral("/broken.note"),
                                       NOTES + QStringLiteral("/template.note"), emptyFolder, other, missing, out});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              Line("kestrin-file: %1: skipped: line 6, column 0: Premature end of document.\n", NOTES + QStringLiteral("/broken.note"))
                  + Line("kestrin-file: %1: skipped as a template note\n", NOTES + QStringLiteral("/template.note"))
                  + Line("kestrin-file: %1: skipped: holds no .note, .md or .txt file\n", emptyFolder)
                  + Line("kestrin-file: %1: skipped: is not a .note, .md or .txt file\n", other)
                  + Line("kestrin-file: %1: skipped: No such file or directory\n", missing)
                  + Line("kestrin-file: %1: not written: no note could be read from the sources\n", out));
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(ImportNotesCommandTest, TemplatesAloneAreNoNotesToWrite)
{
    const QString out = PathOf(QStringLiteral("out.dat"));
    // A template is skipped like a broken file, but the final line is worded differently, telling
    // this case apart from sources with nothing readable.
    const ToolResult result = RunTool({QStringLiteral("import-notes"), NOTES + QStringLiteral("/template.note"), out});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, Line("kestrin-file: %1: skipped as a template note\n", NOTES + QStringLiteral("/template.note"))
                              + Line("kestrin-file: %1: not written: the sources hold no note but templates\n", out));
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(ImportNotesCommandTest, SourcesThatCouldHangOrExhaustMemoryAreSkippedWithALine)
{
    // 100 lists, each inside the one before.
    QByteArray nested = "<?xml version=\"1.0\"?><note version=\"0.3\" xmlns=\"http://beatniksoftware.com/tomboy\">"
                        "<title>Deep</title><text><note-content version=\"0.1\">Deep\n";
    // A depth of 100 is within the nesting limit, so this note is imported.
    for (int i = 0; i < 100; ++i)
        nested += "<list><list-item>x";
    for (int i = 0; i < 100; ++i)
        nested += "</list-item></list>";
    nested += "</note-content></text></note>";
    const QString deep = WriteFile(QStringLiteral("sources/deep.note"), nested);
    // Lists 2,000 deep: the reader would keep every open element.
    QByteArray deeper = "<?xml version=\"1.0\"?><note version=\"0.3\" xmlns=\"http://beatniksoftware.com/tomboy\">"
                        "<title>Deeper</title><text><note-content version=\"0.1\">Deeper\n";
    // Only opening tags are written, so the reader must stop at the depth limit before it reaches
    // the missing end of the document.
    deeper += QByteArray("<list><list-item>x").repeated(2000);
    const QString deeperPath = WriteFile(QStringLiteral("sources/deeper.note"), deeper);
    const QString fifo = PathOf(QStringLiteral("sources/fifo.md"));
    // Opening a FIFO for reading blocks until a writer opens it, so the tool has to skip it by its
    // type rather than try to read it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString loop = PathOf(QStringLiteral("sources/loop.md"));
    // This link points to itself, so the system refuses to follow it.
    ASSERT_EQ(::symlink("loop.md", QFile::encodeName(loop).constData()), 0);
    const QString zero = PathOf(QStringLiteral("sources/zero.txt"));
    // Reading /dev/zero never ends, so it is skipped as a character device.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    const QString sparse = WriteFile(QStringLiteral("sparse.txt"), QByteArray());
    // Resizing makes a 2 GiB file without writing any of its bytes, and the tool has to refuse it
    // by size before reading.
    ASSERT_TRUE(QFile::resize(sparse, qint64(2) * 1024 * 1024 * 1024));
    const QString lonelyFifo = PathOf(QStringLiteral("lonely.note"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(lonelyFifo).constData(), 0600), 0);

    const QString out = PathOf(QStringLiteral("out.dat"));
    const ToolResult result = RunTool({QStringLiteral("import-notes"), PathOf(QStringLiteral("sources")), sparse, lonelyFifo, out});
    // Lines for the sources folder follow its file names in order; deep.note is read and gets
    // none. Column 8999 is where the 500th list-item tag ends: 499 repeats of 18 characters make
    // 8982, plus 6 for list and 11 for list-item.
    EXPECT_EQ(result.exitCode, 1);
    // Inside the content, the 500th item is the 1,001st element.
    EXPECT_EQ(result.err, Line("kestrin-file: %1: skipped: line 2, column 8999: elements are nested more than 1000 deep, "
                               "which no note is\n",
                               deeperPath)
                              + Line("kestrin-file: %1: skipped: it is a FIFO, not a regular file\n", fifo)
                              + Line("kestrin-file: %1: skipped: Too many levels of symbolic links\n", loop)
                              + Line("kestrin-file: %1: skipped: it is a character device, not a regular file\n", zero)
                              + Line("kestrin-file: %1: skipped: it is larger than 64 MB, which no note comes near\n", sparse)
                              + Line("kestrin-file: %1: skipped: it is a FIFO, not a regular file\n", lonelyFifo));
    EXPECT_EQ(result.out, Line("1 notes from 1 files written to %1\n", out));

    // Nesting deeper than people nest lists indents no further, so the
    // text grows with the file, not with its square.
    const QList<PlainNote> notes = ReadDataFile(out);
    ASSERT_EQ(notes.size(), 1);
    // Each level indents two more spaces, up to 14 at the eighth list. Lists 8 to 100 share that
    // indent, so 100 − 7 = 93 items carry it.
    const QString deepest = QString(14, u' ') + QStringLiteral("\u2022 x");
    EXPECT_TRUE(notes.at(0).text.endsWith(QStringLiteral("\r\n") + deepest));
    EXPECT_EQ(notes.at(0).text.count(deepest), 100 - 7);
}

TEST_F(ImportNotesCommandTest, ASourceThatNeedsMoreMemoryThanThereIsIsSkipped)
{
    // Allocations over 32 MB fail: through the address sanitizer's own
    // limit where it runs, which an address-space limit would not leave
    // room for, or through a limit on the data the program may hold.
    constexpr rlim_t LIMIT = 32 * 1024 * 1024;
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizer, allocations above 32 MB return null. limited stays empty, so no limit
    // is set in the child.
    m_environment.insert(QStringLiteral("ASAN_OPTIONS"), m_environment.value(QStringLiteral("ASAN_OPTIONS"))
                                                             + QStringLiteral(":allocator_may_return_null=1:max_allocation_size_mb=32"));
    const std::function<void()> limited;
#else
    // Without the sanitizer, a 32 MB data limit is set in the child before the tool starts.
    const std::function<void()> limited = [] {
        const rlimit limit{LIMIT, LIMIT};
        ::setrlimit(RLIMIT_DATA, &limit);
    };
#endif
    const QString large = WriteFile(QStringLiteral("large.txt"), QByteArray());
    // At 48 MB the file is under the 64 MB size cutoff, so the tool tries to read it, but it is
    // over what the tool may allocate.
    ASSERT_TRUE(QFile::resize(large, qint64(LIMIT) + LIMIT / 2));
    const QString out = PathOf(QStringLiteral("out.dat"));
    const ToolResult result = RunTool({QStringLiteral("import-notes"), large, MARKDOWN + QStringLiteral("/groceries.md"), out}, limited);
    EXPECT_EQ(result.exitCode, 1);
    // The sanitizer says so too, in lines of its own.
    std::string err = result.err;
    // Lines the sanitizer writes start with "==" and are cut off the front of the error text.
    while (err.starts_with("=="))
        err.erase(0, err.find('\n') + 1);
    // Only the large file is skipped; groceries.md, given after it, is still written.
    EXPECT_EQ(err, Line("kestrin-file: %1: skipped: there is not enough memory to read it\n", large));
    EXPECT_EQ(result.out, Line("1 notes from 1 files written to %1\n", out));
    ASSERT_EQ(ReadDataFile(out).size(), 1);
    EXPECT_EQ(ReadDataFile(out).at(0).title, QStringLiteral("Groceries"));
}

TEST_F(ImportNotesCommandTest, ADataFileThatAnotherProgramHoldsIsRefusedAndTheHolderNamed)
{
    // This is an empty JSON export, so the import command can also be tried against the held file.
    const QString json = WriteFile(QStringLiteral("notes.json"), R"({"notes":[],"categories":[]})");
    const QString out = PathOf(QStringLiteral("held.dat"));
    // The lock is taken by this test process, so its pid is the one each refusal names.
    const std::string pid = std::to_string(QCoreApplication::applicationPid());
    struct Holder
    {
        const char* program;
        std::string says;
    };
    const Holder holders[] = {
        {"kestrin", "Kestrin (process " + pid + ") has this file open; close it there first\n"},
        {"kestrin-file", "kestrin-file (process " + pid + ") has this file open; try again once it has finished\n"},
    };
    const QStringList calls[] = {
        {QStringLiteral("import-notes"), NOTES + QStringLiteral("/markup.note"), out},
        {QStringLiteral("import-notes"), NOTES + QStringLiteral("/markup.note"), out, QStringLiteral("--append")},
        {QStringLiteral("import"), json, out},
    };
    for (const Holder& holder : holders) {
        // A fresh lock is made for each holder name and lives only through that holder's
        // iteration.
        CDataFileLock lock(out);
        ASSERT_EQ(lock.TryLock(QString::fromLatin1(holder.program)), CDataFileLock::Result::Locked);
        for (const QStringList& call : calls) {
            SCOPED_TRACE(holder.program + (u' ' + call.join(u' ')).toStdString());
            const ToolResult result = RunTool(call);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err, Line("kestrin-file: %1: ", out) + holder.says);
            // No call creates the data file while it is held.
            EXPECT_FALSE(QFile::exists(out));
        }
    }
}

} // namespace
