#include "kestrin-file/JsonDocumentWriter.h"

#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonDocumentWriterTest, EscapesEverythingOutsidePrintableAscii)
{
    CKestrinDoc doc;
    auto* note = new CNoteInfo;
    note->m_strTime = QStringLiteral("\"q\" \\ ~");
    note->m_strTitle = QString::fromUtf16(u"caf\u00e9 \U0001F600");
    note->m_strCategory = QString(QChar(0xD800)) + QChar(0xDC00) + QChar(0xDBFF) + u'x';
    note->m_strText = QStringLiteral("a\r\nb\t\x7f") + QChar(0) + QChar(0xFFFF);
    note->m_nLockState = 7;
    doc.AddNote(note);
    doc.AddCategory(QString(QChar(0xDFFF)));

    EXPECT_EQ(JsonDocumentWriter::Write(doc),
              R"({"notes":[{"time":"\"q\" \\ ~","title":"caf\u00e9 \ud83d\ude00",)"
              R"("category":"\ud800\udc00\udbffx","text":"a\u000d\u000ab\u0009\u007f\u0000\uffff","lockState":7}],)"
              R"("categories":["Meeting","Quick Note","Phone Call","Miscellaneous","\udfff"]})"
              "\n");
}

} // namespace
