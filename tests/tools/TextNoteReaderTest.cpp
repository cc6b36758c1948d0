/*
 * Checks that TextNoteReader reads a text or Markdown file into a SourceNote. The title comes from
 * a heading, the first non-blank line or the file name, and line ends become line feeds. In .md
 * files, a header between --- lines can supply title, time, category and tags, and whatever is not
 * used is listed in notKept. Times from the header, or else the file's modification time, are
 * written as MM/DD/YYYY hh:mm:ss AM/PM in the local zone, Berlin in these tests. A file that is
 * not UTF-8 or cannot be opened makes Read return false, with a reason in ErrorString.
 */
#include "kestrin-file/import/TextNoteReader.h"

#include "kestrin-file/import/SourceNote.h"

#include "support/LocalZone.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Takes a file name so a test can choose the extension, which decides whether headings and headers
// count.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& contents)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    return path;
}

TEST(TextNoteReaderTest, TitleFromHeadingFirstLineOrFileName)
{
    struct Case
    {
        const char* file;
        QByteArray contents;
        const char* title;
        const char* body;
        const char* category;
    };
    // A # heading counts only in .md files, with its closing hashes and blanks dropped, and blank
    // lines around the title and body are skipped. A file with no text takes its name without the
    // extension. CR LF and a lone CR both become line feeds, and the BOM is dropped. A header
    // needs a closing --- or ... line; without one, the --- line itself becomes the title. Quoted
    // values unescape \" and a doubled single quote.
    const Case cases[] = {
        {"heading.md", "# Groceries\n\n- milk\n- bread\n", "Groceries", "- milk\n- bread", ""},
        {"closed heading.md", "#  Closed heading ##\nbody", "Closed heading", "body", ""},
        {"hash in title.md", "# C# notes\nbody", "C# notes", "body", ""},
        {"first line.md", "\n\nNot a # heading\n\n\nsecond\n\n", "Not a # heading", "second", ""},
        {"heading in text.txt", "# is no heading here\nbody", "# is no heading here", "body", ""},
        {"crlf.txt", "Title\r\n\r\nline one\r\nline two\rline three\r\n", "Title", "line one\nline two\nline three", ""},
        {"bom.txt", "\xef\xbb\xbfTitle\nbody", "Title", "body", ""},
        {"empty.md", "", "empty", "", ""},
        {"blank lines.txt", "\n \n\t\n", "blank lines", "", ""},
        {"front matter.md", "---\ncategory: \"Work \\\"A\\\"\"\nother: [x]\n---\n# T\nbody", "T", "body", "Work \"A\""},
        {"single quotes.md", "---\ncategory: 'it''s'\n...\nT\nbody", "T", "body", "it's"},
        {"unclosed header.md", "---\nnot: closed\nbody", "---", "not: closed\nbody", ""},
        {"header in text.txt", "---\ncategory: x\n---\nT", "---", "category: x\n---\nT", ""},
    };
    QTemporaryDir dir;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        const QString path = WriteFile(dir, QString::fromUtf8(test.file), test.contents);
        TextNoteReader reader;
        SourceNote note;
        ASSERT_TRUE(reader.Read(path, note)) << reader.ErrorString().toStdString();
        EXPECT_EQ(note.title, QString::fromUtf8(test.title));
        EXPECT_EQ(note.body, QString::fromUtf8(test.body));
        EXPECT_EQ(note.category, QString::fromUtf8(test.category));
    }
}

TEST(TextNoteReaderTest, HeadersAsMarkdownNoteProgramsWriteThemGiveTheNote)
{
    const LocalZone berlin("Europe/Berlin");
    // Files without a time of their own take this one, 3:45 PM in Berlin.
    const QDateTime modified(QDate(2023, 6, 1), QTime(13, 45), QTimeZone::utc());
    const char* fromFile = "06/01/2023 03:45:00 PM";
    struct Case
    {
        const char* name;
        QByteArray contents;
        const char* title;
        const char* time;
        const char* category;
        const char* body;
        const char* notKept;
    };
    // created is preferred to date, and date to updated or modified, whatever their order. A
    // category beats tags, and the first tag, less any #, becomes the category, with the rest
    // reported. Offsets move a time into Berlin: 09:15+05:30 is 03:45 UTC, so 05:45 AM. A bare
    // date is midnight. A heading equal to the title is dropped from the body, but a different one
    // stays.
    const Case cases[] = {
        {"plain values, a flow list of tags",
         "---\ntitle: Shopping\ncreated: 2024-04-30 09:15\ntags: [errands, home]\n---\nMilk\nEggs\n", "Shopping",
         "04/30/2024 09:15:00 AM", "errands", "Milk\nEggs", "tags \"home\""},
        {"quotes, UTC, a block list, a heading that says the title again",
         "---\ntitle: \"Meeting: \\\"plan\\\"\"\ncreated: '2024-04-30T09:15:00Z'\nupdated: 2024-05-02T08:00:00Z\n"
         "aliases: [Plan]\ntags:\n  - \"#work\"\n  - home\n---\n# Meeting: \"plan\"\n\nAgenda\n",
         "Meeting: \"plan\"", "04/30/2024 11:15:00 AM", "work", "Agenda", "updated; aliases; tags \"home\""},
        {"single quotes, an offset, tags as one text, a heading of its own",
         "---\ntitle: 'It''s done'\ndate: 2024-04-30T09:15:00+05:30\ntags: \"#idea #later\"\n---\n# Other heading\ntext\n",
         "It's done", "04/30/2024 05:45:00 AM", "idea", "# Other heading\ntext", "tags \"later\""},
        {"created before date, category before tags",
         "---\ndate: 2024/05/01\ncreated: 2024-04-30\ncategory: Household\ntags: groceries, weekly\n---\n# Groceries\n\n- milk\n",
         "Groceries", "04/30/2024 12:00:00 AM", "Household", "- milk", "date; tags \"groceries\", \"weekly\""},
        {"modified when nothing else, a day-first date, categories below the key",
         "---\nmodified: 30.04.2024 21:05\ncategories:\n- Work\n- Travel\n---\nTitle line\n", "Title line",
         "04/30/2024 09:05:00 PM", "Work", "", "categories \"Travel\""},
        {"a title with line breaks", "---\ntitle: \"Two\\r\\nlines\\tand a tab\"\n---\ntext\n", "Two  lines and a tab", fromFile, "",
         "text", ""},
        {"a title over lines, a nested field",
         "---\ntitle: >\n  A long\n  title\nauthor:\n  name: Ann\n---\ntext\n", "A long title", fromFile, "", "text",
         "author"},
        {"Kestrin's own export",
         "---\ncategory: \"Work \\\"A\\\"\"\ntime: \"01/02/2020 03:04:05 PM\"\nlocked: true\n---\n\n# T\n\nbody\n", "T",
         "01/02/2020 03:04:05 PM", "Work \"A\"", "body", "locked"},
        {"times that cannot be read",
         "---\ntitle: Soon\ncreated: next Tuesday\ndate: 04/05/2024\n---\ntext\n", "Soon", fromFile, "", "text",
         "created \"next Tuesday\" (not a time); date \"04/05/2024\" (not a time)"},
        {"a title that cannot be read, a line that is no field",
         "---\ntitle: \"unclosed\njust words\n---\nFirst\n", "First", fromFile, "", "",
         "title \"\\\"unclosed\" (cannot be read); \"just words\""},
        {"an empty header", "---\n---\n# T\nbody\n", "T", fromFile, "", "body", ""},
        {"empty values lose nothing", "---\ntitle:\ncreated: ''\ntags: []\n---\nT\n", "T", fromFile, "", "", ""},
        {"no closing line", "---\ntitle: x\n\nbody\n", "---", fromFile, "", "title: x\n\nbody", ""},
        {"a closing line too far down", "---\n" + QByteArray("a: b\n").repeated(1000) + "---\nT\n", "---", fromFile, "",
         nullptr, ""},
        {"a line too long for a header", "---\ntitle: " + QByteArray(70000, 'x') + "\n---\nT\n", "---", fromFile, "",
         nullptr, ""},
        {"many fields, named up to a point",
         "---\n" + QByteArray("a: b\n").repeated(999) + "---\nT\n", "T", fromFile, "", "",
         "a; a; a; a; a; a; a; a; a; a; a; a; a; a; a; a; a; a; a; a; and 979 more"},
        {"many tags, named up to a point", "---\ntags: [t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12]\n---\nT\n",
         "T", fromFile, "t0", "",
         "tags \"t1\", \"t2\", \"t3\", \"t4\", \"t5\", \"t6\", \"t7\", \"t8\", \"t9\", \"t10\", and 2 more"},
        {"a long key cut, a control character escaped in the report",
         "---\n" + QByteArray(50, 'k') + ": v\ncreated: \x1b[31m2024\n---\nT\n", "T", fromFile, "", "",
         "\"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk\"...; created \"\\x1b[31m2024\" (not a time)"},
    };
    QTemporaryDir dir;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = WriteFile(dir, QStringLiteral("note.md"), test.contents);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // setFileTime needs the file open; the fixed time is what notes without a usable header
        // time must show.
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        TextNoteReader reader;
        SourceNote note;
        ASSERT_TRUE(reader.Read(path, note)) << reader.ErrorString().toStdString();
        EXPECT_EQ(note.title, QString::fromUtf8(test.title));
        EXPECT_EQ(note.time, QString::fromUtf8(test.time));
        EXPECT_EQ(note.category, QString::fromUtf8(test.category));
        // A null body means the header was refused, with 1,000 fields or a 70,000-letter line,
        // while 999 fields are still read. The first line, ---, is then the title, and the body is
        // everything after it, trimmed.
        if (test.body)
            EXPECT_EQ(note.body, QString::fromUtf8(test.body));
        else
            EXPECT_EQ(note.body, QString::fromUtf8(test.contents).section(u'\n', 1).trimmed());
        // Report items are joined by "; ". Twenty fields are named and the rest counted, 20 and
        // 979 of 999. Ten leftover tags are named, then "and 2 more". A long key is shown cut with
        // "...", and the escape character is written as \x1b.
        EXPECT_EQ(note.notKept.join(QStringLiteral("; ")), QString::fromUtf8(test.notKept));
    }
}

TEST(TextNoteReaderTest, RefusesWhatIsNotUtf8)
{
    QTemporaryDir dir;
    // The byte after Z is not valid UTF-8 by itself, so Read fails with a reason.
    const QString path = WriteFile(dir, QStringLiteral("latin1.txt"), "Z\xfcrich\n");
    TextNoteReader reader;
    SourceNote note;
    EXPECT_FALSE(reader.Read(path, note));
    EXPECT_EQ(reader.ErrorString(), QStringLiteral("is not UTF-8 text"));
    // The reader is reused; a missing file gives the system's message.
    EXPECT_FALSE(reader.Read(dir.filePath(QStringLiteral("missing.md")), note));
    EXPECT_EQ(reader.ErrorString(), QStringLiteral("No such file or directory"));
}

} // namespace
