/*
 * Checks how NoteSplitter::Split turns one SourceNote into CNoteInfo parts. Line feeds become CR
 * LF. A title over 64 units is cut between characters and repeated whole at the top of the body. A
 * body over CNoteInfo::TEXT_LIMIT, 2,048 units in these cases, splits into numbered parts at a
 * line break, a blank or a character boundary. Categories are trimmed and cut to 24 units. Source
 * builds every input with the same time, and Titles and Joined gather the parts so a test can
 * check that splitting neither loses nor adds text.
 */
#include "kestrin-file/import/NoteSplitter.h"

#include "kestrin-file/import/SourceNote.h"

#include "store/CNoteInfo.h"

#include <gtest/gtest.h>

namespace {

const QString TIME = QStringLiteral("04/30/2021 07:15:07 PM");
// A character outside the Basic Multilingual Plane, held as a surrogate pair of two UTF-16 units,
// so a cut at the wrong unit would split it.
const QString EMOJI = QString::fromUtf16(u"\U0001F600");

// The fields go in the order time, title, category, body, and the last field is left empty.
SourceNote Source(const QString& title, const QString& body, const QString& category = QString())
{
    return SourceNote{TIME, title, category, body, {}};
}

QStringList Titles(const std::vector<std::unique_ptr<CNoteInfo>>& notes)
{
    QStringList titles;
    for (const auto& note : notes)
        titles += note->m_strTitle;
    return titles;
}

// Concatenates the parts' texts with no separator, so equality with the input shows the parts
// cover it exactly and in order.
QString Joined(const std::vector<std::unique_ptr<CNoteInfo>>& notes)
{
    QString body;
    for (const auto& note : notes)
        body += QStringView(note->m_strText);
    return body;
}

TEST(NoteSplitterTest, NoteWithinTheLimitsStaysOneWithCrLfBreaks)
{
    const QString body = QString(2046, u'a') + u'\n';
    // A 64-unit title is the longest kept as it is, so it is not cut and is not repeated at the
    // top of the body.
    const auto notes = NoteSplitter::Split(Source(QString(64, u't'), body, QStringLiteral("  Work  ")));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->m_strTitle, QString(64, u't'));
    // 2,048 units once the line feed is CR LF: just within the limit.
    EXPECT_EQ(notes[0]->m_strText, QString(2046, u'a') + QStringLiteral("\r\n"));
    EXPECT_EQ(notes[0]->m_strCategory, QStringLiteral("Work"));
    EXPECT_EQ(notes[0]->m_strTime, TIME);
    EXPECT_EQ(notes[0]->m_nLockState, NOTE_UNLOCKED);
}

TEST(NoteSplitterTest, LongTitleIsCutBetweenCharactersAndOpensTheBody)
{
    struct Case
    {
        const char* name;
        QString title;
        QString cut;
    };
    // With 63 letters the emoji would take units 64 and 65, and keeping only unit 64 would leave
    // half a pair, so it is dropped; with 62 letters the pair ends exactly at unit 64 and stays.
    const Case cases[] = {
        {"ascii", QString(70, u'x'), QString(64, u'x')},
        {"pair across the limit", QString(63, u'x') + EMOJI + QStringLiteral("tail"), QString(63, u'x')},
        {"pair before the limit", QString(62, u'x') + EMOJI + QStringLiteral("tail"), QString(62, u'x') + EMOJI},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto notes = NoteSplitter::Split(Source(test.title, QStringLiteral("body\nline")));
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0]->m_strTitle, test.cut);
        // The whole title, not the cut one, opens the body as a line of its own, ended by CR LF
        // like the body's own line break.
        EXPECT_EQ(notes[0]->m_strText, test.title + QStringLiteral("\r\nbody\r\nline"));
    }
    // With an empty body the full title is the whole text, with no CR LF after it.
    const auto untitledBody = NoteSplitter::Split(Source(QString(65, u'x'), QString()));
    EXPECT_EQ(untitledBody[0]->m_strText, QString(65, u'x'));
}

TEST(NoteSplitterTest, LongBodySplitsAfterALineBreakNearTheLimit)
{
    // Lines of 98 letters and CR LF: 20 lines fill 2,000 units.
    const QString line = QString(98, u'a') + u'\n';
    // Fifty lines make 5,000 units once converted, and a 21st line would pass 2,048, so the parts
    // hold 20, 20 and 10 whole lines, and the short title only gains "(part/total)".
    const auto notes = NoteSplitter::Split(Source(QStringLiteral("Diary"), line.repeated(50)));
    EXPECT_EQ(Titles(notes), QStringList({"Diary (1/3)", "Diary (2/3)", "Diary (3/3)"}));
    const QString crLfLine = QString(98, u'a') + QStringLiteral("\r\n");
    EXPECT_EQ(notes[0]->m_strText, crLfLine.repeated(20));
    EXPECT_EQ(notes[1]->m_strText, crLfLine.repeated(20));
    EXPECT_EQ(notes[2]->m_strText, crLfLine.repeated(10));
}

TEST(NoteSplitterTest, PartsNeverSplitAWordACharacterOrACrLfWherePossible)
{
    struct Case
    {
        const char* name;
        QString body;
        qsizetype firstPart;
    };
    // firstPart is the expected length of the first part. In the last two cases nothing to break
    // at fits, so the cut falls at 2,047 rather than 2,048: at 2,048 it would separate the two
    // halves of the emoji, or the CR from its LF.
    const Case cases[] = {
        // Words of 9 letters and a blank: the break comes after the last
        // blank within the limit.
        {"words", QStringLiteral("abcdefghi ").repeated(300), 2040},
        // A line break early on still beats a cut inside a word.
        {"one early break", QStringLiteral("short\r\n") + QString(3000, u'x'), 7},
        {"no break, pair at the limit", QString(2047, u'x') + EMOJI + QString(10, u'y'), 2047},
        {"no break, CR LF at the limit", QString(2047, u'x') + QStringLiteral("\r\n") + QString(10, u'y'), 2047},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto notes = NoteSplitter::Split(Source(QStringLiteral("T"), test.body));
        ASSERT_GE(notes.size(), 2u);
        EXPECT_EQ(notes[0]->m_strText.size(), test.firstPart);
        // A part that starts with a low surrogate or a lone line feed would show that a cut fell
        // inside a pair.
        for (const auto& note : notes) {
            EXPECT_LE(note->m_strText.size(), CNoteInfo::TEXT_LIMIT);
            const QStringView text(note->m_strText);
            EXPECT_FALSE(text.front().isLowSurrogate());
            EXPECT_FALSE(text.startsWith(u'\n')); // half a CR LF
        }
        // The input comes back unchanged because the title "T" is short and these bodies hold no
        // bare line feeds, so nothing is prefixed or converted.
        EXPECT_EQ(Joined(notes), test.body);
    }
}

TEST(NoteSplitterTest, TitleWithItsPartNumberStaysWithinTheLimit)
{
    const QString title = QString(60, u't');
    // The text is 62 units of title and CR LF, then 5,000 letters. The first part ends at the line
    // break, and the letters fill 2,048, 2,048 and 904 units, so there are four parts; " (n/4)"
    // takes 6 of the title's 64 units.
    const auto notes = NoteSplitter::Split(Source(title, QString(5000, u'x')));
    // "(1/4)" and a blank leave 58 units of the title, whose whole text
    // opens the first part, and is all of it: after a line break beats
    // inside a word.
    QStringList expected;
    for (int part = 1; part <= 4; ++part)
        expected += QString(58, u't') + QStringLiteral(" (%1/4)").arg(part);
    EXPECT_EQ(Titles(notes), expected);
    EXPECT_EQ(notes[0]->m_strText, title + QStringLiteral("\r\n"));
    EXPECT_EQ(Joined(notes), title + QStringLiteral("\r\n") + QString(5000, u'x'));

    // An empty title is named by the part numbers alone, with no leading blank; 2,049 letters are
    // one unit over the limit.
    const auto untitled = NoteSplitter::Split(Source(QString(), QString(2049, u'x')));
    EXPECT_EQ(Titles(untitled), QStringList({"(1/2)", "(2/2)"}));
}

TEST(NoteSplitterTest, CategoryIsTrimmedAndCutBetweenCharacters)
{
    EXPECT_EQ(NoteSplitter::Category(QStringLiteral("  Work  ")), QStringLiteral("Work"));
    // The category is trimmed, cut to 24 units, and the cut never splits a pair: 23 letters and an
    // emoji are 25 units, so the emoji goes.
    EXPECT_EQ(NoteSplitter::Category(QString(30, u'c')), QString(24, u'c'));
    EXPECT_EQ(NoteSplitter::Category(QString(23, u'c') + EMOJI), QString(23, u'c'));
    // 22 letters and three blanks cut to 24 units end in two blanks, which are trimmed away as
    // well.
    EXPECT_EQ(NoteSplitter::Category(QString(22, u'c') + QStringLiteral("   dd")), QString(22, u'c'));
}

} // namespace
