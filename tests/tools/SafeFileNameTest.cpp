/*
 * Checks SafeFileName::Make, which builds a file name from a note's title, its time and an
 * extension. Characters unsafe in names are replaced or dropped, and reserved device names are
 * marked. A name left empty falls back to the time or to "Untitled". Names are cut to MAX_BYTES of
 * UTF-8 between whole characters. Each SafeFileName remembers the names it has made and numbers
 * clashes, so a test that needs no earlier names makes a new object.
 */
#include "kestrin-file/export/SafeFileName.h"

#include <gtest/gtest.h>

namespace {

const QString TIME = QStringLiteral("03/10/1998 02:05:09 PM");

TEST(SafeFileNameTest, MakesEveryTitleSafe)
{
    struct Case
    {
        const char16_t* title;
        const char16_t* name;
    };
    // Path and reserved characters become underscores, tabs and line breaks become blanks, and
    // leading or trailing dots and blanks go. CON, NUL, COM1 and LPT with a superscript digit get
    // an underscore after the base name, even before a further extension, while a longer word such
    // as CONSOLE is kept. A lone surrogate becomes U+FFFD. When nothing or only dots are left, the
    // time stands in with its slashes and colons made hyphens.
    const Case cases[] = {
        {u"Plain", u"Plain.md"},
        {u"a/b\\c:d*e?f\"g<h>i|j", u"a_b_c_d_e_f_g_h_i_j.md"},
        {u"tab\there\nnew\u0085line\u007f", u"tab here new line.md"},
        {u"...hidden", u"hidden.md"},
        {u" .. spaced out .. ", u"spaced out.md"},
        {u"Ends with dots...", u"Ends with dots.md"},
        {u"CON", u"CON_.md"},
        {u"nul.txt", u"nul_.txt.md"},
        {u"Com1", u"Com1_.md"},
        {u"lpt\u00b9", u"lpt\u00b9_.md"},
        {u"CONSOLE", u"CONSOLE.md"},
        {u"\U0001F389 Party \u00e9t\u00e9", u"\U0001F389 Party \u00e9t\u00e9.md"},
        {u"lone \xd800 half", u"lone \ufffd half.md"},
        {u"", u"03-10-1998 02-05-09 PM.md"},
        {u"//", u"__.md"},
        {u"..", u"03-10-1998 02-05-09 PM.md"},
        // Direction overrides and isolates, and other invisible format
        // characters, would make the name read otherwise than it is.
        {u"invoice\u202Egpj.exe", u"invoicegpj.exe.md"},
        {u"\u202A\u202B\u202C\u202D a \u2066\u2067\u2068\u2069b", u"a b.md"},
        {u"zero\u200Bwidth\u00ADsoft\uFEFF", u"zerowidthsoft.md"},
        {u"tag\U000E0041", u"tag.md"},
        {u"\u202E", u"03-10-1998 02-05-09 PM.md"},
        // A mark needs a letter in front of it.
        {u"\u0301\u20DDname", u"name.md"},
        {u".\u0301. e\u0301t\u00e9", u"e\u0301t\u00e9.md"},
        {u"\U0001D165\u0301", u"03-10-1998 02-05-09 PM.md"},
    };
    for (const Case& test : cases) {
        const QString title = QString::fromUtf16(test.title);
        SCOPED_TRACE(title.toStdString());
        SafeFileName names;
        EXPECT_EQ(names.Make(title, TIME, QStringLiteral("md")), QString::fromUtf16(test.name));
    }
}

TEST(SafeFileNameTest, NoTimeAndNoTitleGiveUntitled)
{
    SafeFileName names;
    // A title of only a line break also cleans to nothing, so it clashes with the first "Untitled"
    // and gets "(2)".
    EXPECT_EQ(names.Make(QString(), QString(), QStringLiteral("txt")), QStringLiteral("Untitled.txt"));
    EXPECT_EQ(names.Make(QStringLiteral("\n"), QString(), QStringLiteral("txt")), QStringLiteral("Untitled (2).txt"));
}

TEST(SafeFileNameTest, ClashesGetNumbersWhateverTheLetterCase)
{
    SafeFileName names;
    const QString md = QStringLiteral("md");
    EXPECT_EQ(names.Make(QStringLiteral("Same"), TIME, md), QStringLiteral("Same.md"));
    // Clashes ignore letter case and are numbered from (2). "Same (2)" would make "Same (2).md",
    // which "same" already took without regard to case, so it gets its own "(2)".
    EXPECT_EQ(names.Make(QStringLiteral("same"), TIME, md), QStringLiteral("same (2).md"));
    EXPECT_EQ(names.Make(QStringLiteral("SAME"), TIME, md), QStringLiteral("SAME (3).md"));
    EXPECT_EQ(names.Make(QStringLiteral("Same (2)"), TIME, md), QStringLiteral("Same (2) (2).md"));
    // Titles that clean up to the same name clash too.
    EXPECT_EQ(names.Make(QStringLiteral("a/b"), TIME, md), QStringLiteral("a_b.md"));
    EXPECT_EQ(names.Make(QStringLiteral("a:b"), TIME, md), QStringLiteral("a_b (2).md"));
    // Another extension is another name.
    EXPECT_EQ(names.Make(QStringLiteral("Same"), TIME, QStringLiteral("txt")), QStringLiteral("Same.txt"));
}

TEST(SafeFileNameTest, LongTitlesAreCutToTwoHundredBytesBetweenCharacters)
{
    struct Case
    {
        const char* name;
        QString title;
        QString stem; // what is left of the title
    };
    const QString emoji = QString::fromUtf16(u"\U0001F600");      // 4 bytes, a surrogate pair
    const QString accented = QString::fromUtf16(u"e\u0301");      // 3 bytes, one character as shown
    // The stem has 200 bytes less the 3 of ".md", so 197. Forty-nine emoji make 196 bytes and a
    // 50th would pass. An accented e takes 3 bytes and stays whole, so x and 65 of them make 196.
    // A blank left at the cut is trimmed. A combining mark takes 2 bytes, so a and 98 marks make
    // 197.
    const Case cases[] = {
        {"ascii", QString(300, u'x'), QString(197, u'x')},
        {"emoji", emoji.repeated(100), emoji.repeated(49)},
        {"combining accent", u'x' + accented.repeated(100), u'x' + accented.repeated(65)},
        {"blank at the cut", QString(196, u'x') + QStringLiteral(" yyyy"), QString(196, u'x')},
        // One character as shown, longer than a name: the letter and the
        // marks that fit, never nothing before ".md".
        {"a letter under 150 marks", u'a' + QString(150, QChar(0x0301)), u'a' + QString(98, QChar(0x0301))},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SafeFileName names;
        const QString name = names.Make(test.title, TIME, QStringLiteral("md"));
        EXPECT_EQ(name, test.stem + QStringLiteral(".md"));
        EXPECT_LE(name.toUtf8().size(), SafeFileName::MAX_BYTES);
        // A clash's number still fits.
        const QString second = names.Make(test.title, TIME, QStringLiteral("md"));
        EXPECT_TRUE(second.endsWith(QStringLiteral(" (2).md"))) << second.toStdString();
        EXPECT_LE(second.toUtf8().size(), SafeFileName::MAX_BYTES);
        EXPECT_TRUE(test.title.startsWith(second.chopped(7).trimmed()));
    }
}

} // namespace
