/*
 * Checks that NoteXmlReader reads a note XML file into a SourceNote, with markup reduced to plain
 * text and the title line taken off the body. Read returns Note, Template or Failed. After a
 * failure, ErrorString holds the reason: the line and column for XML that cannot be parsed, or a
 * description of what is wrong with a well-formed file. Fixture points into the shared test files,
 * and WriteFile writes given XML to a temporary test.note and returns its path.
 */
#include "kestrin-file/import/NoteXmlReader.h"

#include "kestrin-file/import/SourceNote.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Fixture(const char* name)
{
    // The macro must expand to a string literal, because it is pasted onto the literal inside
    // QStringLiteral.
    return QStringLiteral(KESTRIN_TOOLS_FIXTURES "/notes/") + QLatin1StringView(name);
}

QString WriteFile(const QTemporaryDir& dir, const QByteArray& xml)
{
    const QString path = dir.filePath(QStringLiteral("test.note"));
    QFile file(path);
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void; a failed open is reported and the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml);
    return path;
}

TEST(NoteXmlReaderTest, ReducesMarkupToPlainTextWithoutTheTitleLine)
{
    struct Case
    {
        const char* file;
        const char16_t* title;
        const char16_t* category;
        const char16_t* body;
    };
    // The expected body has list items as bullet lines, the deeper one indented by two blanks. A
    // file in the old format carries no category and gives an empty one.
    const Case cases[] = {
        {"markup.note", u"Shopping & errands", u"Household",
         u"Buy milk, bread and Gruy\u00e8re.\n"
         u"Ask about Garden plan at https://example.org/shop\n"
         u"\u2022 eggs\n"
         u"\u2022 cheese\n"
         u"  \u2022 brie\n"
         u"Pay the bill today."},
        {"old-format.note", u"Garden plan", u"", u"Tomatoes by the wall, beans along the fence."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        NoteXmlReader reader;
        SourceNote note;
        // The reader's reason is printed only when the result is not a note, to show why it
        // failed.
        ASSERT_EQ(reader.Read(Fixture(test.file), note), NoteXmlReader::Result::Note) << reader.ErrorString().toStdString();
        EXPECT_EQ(note.title, QString::fromUtf16(test.title));
        EXPECT_EQ(note.category, QString::fromUtf16(test.category));
        EXPECT_EQ(note.body, QString::fromUtf16(test.body));
    }
}

TEST(NoteXmlReaderTest, TemplatesAreNoNotes)
{
    NoteXmlReader reader;
    SourceNote note;
    EXPECT_EQ(reader.Read(Fixture("template.note"), note), NoteXmlReader::Result::Template);
}

TEST(NoteXmlReaderTest, TitleComesFromTheTextWhenTheNoteHasNone)
{
    QTemporaryDir dir;
    // With no title element, the first line of the text becomes the title and is removed from the
    // body.
    const QString path = WriteFile(dir, R"(<note version="0.3"><text><note-content>First line
second line</note-content></text></note>)");
    NoteXmlReader reader;
    SourceNote note;
    ASSERT_EQ(reader.Read(path, note), NoteXmlReader::Result::Note);
    EXPECT_EQ(note.title, QStringLiteral("First line"));
    EXPECT_EQ(note.body, QStringLiteral("second line"));
    // A text that does not open with the title keeps its first line.
    WriteFile(dir, R"(<note version="0.3"><title>T</title><text><note-content>Other
x</note-content></text></note>)");
    // The same path is reused; WriteFile truncates, so this read sees only the second document.
    ASSERT_EQ(reader.Read(path, note), NoteXmlReader::Result::Note);
    EXPECT_EQ(note.title, QStringLiteral("T"));
    EXPECT_EQ(note.body, QStringLiteral("Other\nx"));
}

TEST(NoteXmlReaderTest, RefusesWhatIsNoNoteOrBrokenSayingWhere)
{
    struct Case
    {
        const char* name;
        QByteArray xml;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "line 1, column 0: Premature end of document."},
        {"other root", "<html><body/></html>", "is not a note: its outermost element is <html>"},
        {"unknown version", R"(<note version="0.4"><title>T</title></note>)",
         "note format version \"0.4\" is not one this program reads (0.2, 0.3)"},
        {"no version", "<note><title>T</title></note>", "note format version \"\" is not one this program reads (0.2, 0.3)"},
        {"mismatched tag", "<note version=\"0.3\">\n<title>T</text></note>",
         "line 2, column 15: Opening and ending tag mismatch."},
    };
    QTemporaryDir dir;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = WriteFile(dir, test.xml);
        NoteXmlReader reader;
        SourceNote note;
        EXPECT_EQ(reader.Read(path, note), NoteXmlReader::Result::Failed);
        EXPECT_EQ(reader.ErrorString(), QString::fromUtf8(test.error));
    }
    NoteXmlReader reader;
    SourceNote note;
    EXPECT_EQ(reader.Read(Fixture("broken.note"), note), NoteXmlReader::Result::Failed);
    EXPECT_EQ(reader.ErrorString(), QStringLiteral("line 6, column 0: Premature end of document."));
    // One reader serves several reads; a missing file gives the system's message with no line or
    // column.
    EXPECT_EQ(reader.Read(dir.filePath(QStringLiteral("missing.note")), note), NoteXmlReader::Result::Failed);
    EXPECT_EQ(reader.ErrorString(), QStringLiteral("No such file or directory"));
}

} // namespace
