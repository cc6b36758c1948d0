/*
 * Tests how JsonDocumentReader turns a JSON dump into a CKestrinDoc. Malformed or wrongly shaped
 * input must fail with an error string that names the fault and where it is. Good input fills the
 * notes in order and replaces the categories. Every line break in a body is read as CRLF. Of the
 * lock states tried, 234 is the only one whose body gets scrambled, and the tests check this by
 * scrambling the expected plain text themselves.
 */
#include "kestrin-file/JsonDocumentReader.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/ScrambleText.h"

#include <gtest/gtest.h>

namespace {

// Builds one note with every required key; text and lockState are spliced in as raw JSON, so
// callers can pass null, 1.5 or a quoted string to test wrong types.
QString Note(const char* lockState, const char* text = "\"body\"")
{
    return QStringLiteral(R"({"time":"t","title":"T","category":"c","text":%1,"lockState":%2})")
        .arg(QLatin1StringView(text), QLatin1StringView(lockState));
}

// Wraps note objects, already joined with commas, into a whole document; categories is raw JSON
// and defaults to an empty array.
QByteArray Document(const QString& notes, const char* categories = "[]")
{
    return QStringLiteral(R"({"notes":[%1],"categories":%2})").arg(notes, QLatin1StringView(categories)).toUtf8();
}

struct RefusedCase
{
    const char* name;
    QByteArray json;
    const char* error;
};

TEST(JsonDocumentReaderTest, RefusesWrongInputWithThePlaceOfTheFault)
{
    // Offsets count bytes from the start. The unterminated input is 10 bytes long, so it fails at
    // its end. In the garbage case the object fills bytes 0 to 27, a space follows, and the stray
    // x sits at offset 29.
    const RefusedCase cases[] = {
        {"empty", "", "illegal value at offset 0"},
        {"unterminated", R"({"notes":[)", "unterminated array at offset 10"},
        {"garbage after", R"({"notes":[],"categories":[]} x)", "garbage at the end of the document at offset 29"},
        {"top level array", "[]", "the top level is not an object"},
        {"notes missing", R"({"categories":[]})", "notes is missing"},
        {"unknown key", R"({"notes":[],"categories":[],"extra":1})", "extra is not a known key"},
        {"notes not array", R"({"notes":{},"categories":[]})", "notes is not an array"},
        {"categories not array", R"({"notes":[],"categories":"x"})", "categories is not an array"},
        {"note not object", Document(QStringLiteral("1")), "notes[0] is not an object"},
        {"title missing", Document(QStringLiteral(R"({"time":"","category":"","text":"","lockState":1})")),
         "notes[0].title is missing"},
        {"time not string", Document(QStringLiteral(R"({"time":5,"title":"","category":"","text":"","lockState":1})")),
         "notes[0].time is not a string"},
        {"null text", Document(Note("174") + u',' + Note("234", "null")),
         "notes[1].text is null: a locked note's body is not in a dump, "
         "so the note cannot be imported without its plain text"},
        {"negative lock", Document(Note("-1")), "notes[0].lockState is not an unsigned 32-bit integer"},
        {"lock too big", Document(Note("4294967296")), "notes[0].lockState is not an unsigned 32-bit integer"},
        {"fractional lock", Document(Note("1.5")), "notes[0].lockState is not an unsigned 32-bit integer"},
        {"lock as string", Document(Note("\"234\"")), "notes[0].lockState is not an unsigned 32-bit integer"},
        {"category not string", Document(QString(), R"(["a",null])"), "categories[1] is not a string"},
    };
    // Each case gets a fresh document and reader, so no error string or earlier note carries over.
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.name);
        CKestrinDoc doc;
        JsonDocumentReader reader;
        EXPECT_FALSE(reader.Read(refused.json, doc));
        EXPECT_EQ(reader.ErrorString(), QString::fromUtf8(refused.error));
    }
}

TEST(JsonDocumentReaderTest, ReadsNotesInOrderAndScramblesLockedBodies)
{
    // Lock states are 174, 234, the largest 32-bit value and 0, and only the 234 note is expected
    // scrambled; the categories hold a duplicate to show that none are dropped.
    const QByteArray json = Document(Note("174", "\"open\"") + u',' + Note("234", "\"secret\"") + u','
                                         + Note("4294967295") + u',' + Note("0"),
                                     R"(["b","a","b"])");
    CKestrinDoc doc;
    JsonDocumentReader reader;
    ASSERT_TRUE(reader.Read(json, doc)) << reader.ErrorString().toStdString();

    ASSERT_EQ(doc.GetNoteCount(), 4);
    EXPECT_EQ(doc.GetNoteAt(0)->m_strText, QStringLiteral("open"));
    EXPECT_EQ(doc.GetNoteAt(0)->m_nLockState, 174u);
    QString scrambled = QStringLiteral("secret");
    ScrambleText(scrambled);
    EXPECT_EQ(doc.GetNoteAt(1)->m_strText, scrambled);
    EXPECT_EQ(doc.GetNoteAt(1)->m_nLockState, 234u);
    // Other lock words are unlocked and kept as they are.
    EXPECT_EQ(doc.GetNoteAt(2)->m_strText, QStringLiteral("body"));
    // 4294967295 is the top of the unsigned 32-bit range and is accepted, while the refused case
    // above shows that 4294967296 fails.
    EXPECT_EQ(doc.GetNoteAt(2)->m_nLockState, 4294967295u);
    EXPECT_EQ(doc.GetNoteAt(3)->m_nLockState, 0u);

    // The JSON's categories replace the defaults, duplicates and all.
    ASSERT_EQ(doc.GetCategoryCount(), 3);
    EXPECT_EQ(doc.GetCategoryAt(0), QStringLiteral("b"));
    EXPECT_EQ(doc.GetCategoryAt(1), QStringLiteral("a"));
    EXPECT_EQ(doc.GetCategoryAt(2), QStringLiteral("b"));
}

TEST(JsonDocumentReaderTest, BodiesBreakLinesWithCrLfBeforeLocking)
{
    // The first body mixes LF, CRLF and a lone CR; the second is locked, so its break must become
    // CRLF before scrambling, or the scrambled text would differ.
    const QByteArray json = Document(Note("174", R"("a\nb\r\nc\rd")") + u',' + Note("234", R"("x\ny")"));
    CKestrinDoc doc;
    JsonDocumentReader reader;
    ASSERT_TRUE(reader.Read(json, doc)) << reader.ErrorString().toStdString();
    ASSERT_EQ(doc.GetNoteCount(), 2);
    EXPECT_EQ(doc.GetNoteAt(0)->m_strText, QStringLiteral("a\r\nb\r\nc\r\nd"));
    QString locked = QStringLiteral("x\r\ny");
    ScrambleText(locked);
    EXPECT_EQ(doc.GetNoteAt(1)->m_strText, locked);
    // Titles are one line and taken as they are.
    EXPECT_EQ(doc.GetNoteAt(0)->m_strTitle, QStringLiteral("T"));
}

TEST(JsonDocumentReaderTest, EmptyCategoriesLeaveNone)
{
    CKestrinDoc doc;
    JsonDocumentReader reader;
    // An empty categories array leaves zero categories, not the four defaults a new document
    // holds.
    ASSERT_TRUE(reader.Read(Document(QString()), doc));
    EXPECT_EQ(doc.GetNoteCount(), 0);
    EXPECT_EQ(doc.GetCategoryCount(), 0);
}

} // namespace
