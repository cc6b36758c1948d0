#include "kestrin-file/import/TextNoteReader.h"

#include "kestrin-file/import/SourceNote.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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

TEST(TextNoteReaderTest, TimeFromTheHeaderWhenItHasTheNoteShapeElseTheFile)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("timed.md"), "---\ntime: \"01/02/2020 03:04:05 PM\"\n---\nT\n");
    TextNoteReader reader;
    SourceNote note;
    ASSERT_TRUE(reader.Read(path, note));
    EXPECT_EQ(note.time, QStringLiteral("01/02/2020 03:04:05 PM"));

    WriteFile(dir, QStringLiteral("timed.md"), "---\ntime: 2020-01-02\n---\nT\n");
    ASSERT_TRUE(reader.Read(path, note));
    EXPECT_NE(note.time, QStringLiteral("2020-01-02"));
    EXPECT_EQ(note.time.size(), 22) << note.time.toStdString();
}

TEST(TextNoteReaderTest, RefusesWhatIsNotUtf8)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("latin1.txt"), "Z\xfcrich\n");
    TextNoteReader reader;
    SourceNote note;
    EXPECT_FALSE(reader.Read(path, note));
    EXPECT_EQ(reader.ErrorString(), QStringLiteral("is not UTF-8 text"));
    EXPECT_FALSE(reader.Read(dir.filePath(QStringLiteral("missing.md")), note));
    EXPECT_EQ(reader.ErrorString(), QStringLiteral("No such file or directory"));
}

} // namespace
