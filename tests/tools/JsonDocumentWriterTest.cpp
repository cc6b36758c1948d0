/*
 * Tests JsonDocumentWriter::Write, which serializes a CKestrinDoc's notes and categories as one
 * JSON line ending in a newline, or in an indented form when pretty is set.
 */
#include "kestrin-file/JsonDocumentWriter.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonDocumentWriterTest, EscapesEverythingOutsidePrintableAscii)
{
    CKestrinDoc doc;
    doc.AddNote(CNoteInfo(QStringLiteral("\"q\" \\ ~"), QString::fromUtf16(u"caf\u00e9 \U0001F600"),
                          QString(QChar(0xD800)) + QChar(0xDC00) + QChar(0xDBFF) + u'x',
                          QStringLiteral("a\r\nb\t\x7f") + QChar(0) + QChar(0xFFFF), 7));
    doc.AddCategory(QString(QChar(0xDFFF)));

    EXPECT_EQ(JsonDocumentWriter::Write(doc),
              R"({"notes":[{"time":"\"q\" \\ ~","title":"caf\u00e9 \ud83d\ude00",)"
              R"("category":"\ud800\udc00\udbffx","text":"a\u000d\u000ab\u0009\u007f\u0000\uffff","lockState":7}],)"
              R"("categories":["Meeting","Quick Note","Phone Call","Miscellaneous","\udfff"]})"
              "\n");
}

TEST(JsonDocumentWriterTest, Utf8KeepsControlsAndLoneSurrogatesEscaped)
{
    CKestrinDoc doc;
    while (doc.GetCategoryCount() > 0)
        doc.RemoveCategory(0);
    doc.AddCategory(QString::fromUtf16(u"caf\u00e9 \u20ac \U0001F600 \u0085") + QChar(0xD800) + u'x' + QChar(0xDC00));
    JsonDocumentWriter::Options options;
    options.utf8 = true;
    EXPECT_EQ(JsonDocumentWriter::Write(doc, options),
              "{\"notes\":[],\"categories\":[\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \\u0085\\ud800x\\udc00\"]}\n");
}

TEST(JsonDocumentWriterTest, PrettyIndentsAndRevealsLockedBodiesOnlyWhenAsked)
{
    CKestrinDoc doc;
    while (doc.GetCategoryCount() > 0)
        doc.RemoveCategory(0);
    // WithPlainText takes the body as plain text; with lock state 234 the stored body is
    // scrambled, as the last check confirms.
    const CNoteInfo* note =
        doc.AddNote(CNoteInfo::WithPlainText(QStringLiteral("t"), QString(), QString(), QStringLiteral("secret"), 234));

    JsonDocumentWriter::Options options;
    options.pretty = true;
    const QByteArray hidden = "{\n"
                              "    \"notes\": [\n"
                              "        {\n"
                              "            \"time\": \"t\",\n"
                              "            \"title\": \"\",\n"
                              "            \"category\": \"\",\n"
                              "            \"text\": null,\n"
                              "            \"lockState\": 234\n"
                              "        }\n"
                              "    ],\n"
                              "    \"categories\": []\n"
                              "}\n";
    EXPECT_EQ(JsonDocumentWriter::Write(doc, options), hidden);
    // revealLocked prints the plain body in place of null, without unscrambling the note itself.
    options.revealLocked = true;
    QByteArray revealed = hidden;
    revealed.replace("null", "\"secret\"");
    EXPECT_EQ(JsonDocumentWriter::Write(doc, options), revealed);
    // The note itself stays scrambled.
    EXPECT_NE(note->m_strText, QStringLiteral("secret"));
}

} // namespace
