/*
 * Tests NativeName's reading of byte strings. Only well-formed UTF-8 counts as exact, and every
 * other byte is shown as a backslash-x hex escape. Text holding a lone surrogate can name nothing.
 * FirstInexactVariable returns the first listed environment variable whose value is not UTF-8,
 * passing over unset ones.
 */
#include "core/NativeName.h"

#include <gtest/gtest.h>

namespace {

TEST(NativeName, OnlyUtf8BytesAreExactAndOthersAreShownByTheirValue)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool exact;
        QString shown;
    };
    // The overlong slash and the encoded surrogate are refused although their bytes have UTF-8
    // shape, while U+FFFD written out in UTF-8 is exact, so exactness depends on the bytes and not
    // on which character they decode to.
    const Case cases[] = {
        {"ascii", "/home/ann/notes", true, QStringLiteral("/home/ann/notes")},
        {"utf-8", "/home/ren\xC3\xA9", true, QStringLiteral(u"/home/ren\u00E9")},
        {"four-byte sequence", "/x/\xF0\x9F\x93\x9D", true, QStringLiteral(u"/x/\U0001F4DD")},
        {"latin-1 byte", "/home/ren\xE9", false, QStringLiteral("/home/ren\\xE9")},
        {"lead byte cut short", "/a\xC3/b", false, QStringLiteral("/a\\xC3/b")},
        {"overlong slash", "/a\xC0\xAF" "b", false, QStringLiteral("/a\\xC0\\xAFb")},
        {"encoded surrogate", "/\xED\xA0\x80", false, QStringLiteral("/\\xED\\xA0\\x80")},
        {"replacement character written as such", "/\xEF\xBF\xBD", true, QStringLiteral(u"/\uFFFD")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(NativeName::IsExact(test.bytes), test.exact);
        EXPECT_EQ(NativeName::Shown(test.bytes), test.shown);
    }
}

TEST(NativeName, TextWithALoneSurrogateIsNoName)
{
    EXPECT_TRUE(NativeName::CanName(QStringLiteral(u"/home/ren\u00E9")));
    EXPECT_FALSE(NativeName::CanName(QStringLiteral(u"/home/") + QChar(0xD800)));
}

TEST(NativeName, TheFirstVariableThatIsNotUtf8IsNamed)
{
    qputenv("KESTRIN_TEST_GOOD", "/tmp/good");
    qputenv("KESTRIN_TEST_BAD", "/tmp/b\xE4" "d");
    qunsetenv("KESTRIN_TEST_UNSET");
    EXPECT_STREQ(NativeName::FirstInexactVariable({"KESTRIN_TEST_UNSET", "KESTRIN_TEST_GOOD", "KESTRIN_TEST_BAD"}),
                 "KESTRIN_TEST_BAD");
    // With the bad variable left out, the unset and the UTF-8 ones give nullptr, so an unset
    // variable is not reported.
    EXPECT_EQ(NativeName::FirstInexactVariable({"KESTRIN_TEST_UNSET", "KESTRIN_TEST_GOOD"}), nullptr);
    // Both variables are removed again so the environment of the test process is as it was.
    qunsetenv("KESTRIN_TEST_GOOD");
    qunsetenv("KESTRIN_TEST_BAD");
}

} // namespace
