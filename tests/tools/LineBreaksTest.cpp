/*
 * Tests the two line-break conversions: ToCrLf turns every lone LF or CR into CRLF, and ToLf turns
 * only CRLF back into LF.
 */
#include "kestrin-file/LineBreaks.h"

#include <gtest/gtest.h>

namespace {

TEST(LineBreaksTest, EveryLoneBreakBecomesCrLfAndCrLfStays)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* crLf;
    };
    // \n\r counts as two breaks, not a reversed pair, and \r\r\n is a lone CR followed by a CRLF,
    // so each gives two CRLFs.
    const Case cases[] = {
        {u"", u""},
        {u"a\nb", u"a\r\nb"},
        {u"a\r\nb", u"a\r\nb"},
        {u"a\rb", u"a\r\nb"},
        {u"\n\n", u"\r\n\r\n"},
        {u"a\n\rb", u"a\r\n\r\nb"},
        {u"a\r\r\nb\n", u"a\r\n\r\nb\r\n"},
        {u"no break", u"no break"},
    };
    for (const Case& test : cases) {
        const QString text = QString::fromUtf16(test.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(LineBreaks::ToCrLf(text), QString::fromUtf16(test.crLf));
    }
}

TEST(LineBreaksTest, CrLfBecomesLfForFiles)
{
    EXPECT_EQ(LineBreaks::ToLf(u"a\r\nb\r\n\r\nc"), QStringLiteral("a\nb\n\nc"));
    // A lone CR is no line break of the note's: it stays.
    EXPECT_EQ(LineBreaks::ToLf(u"a\rb\n"), QStringLiteral("a\rb\n"));
}

} // namespace
