#include "store/CNoteInfo.h"
#include "store/ScrambleText.h"
#include "view/CNoteMatcher.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <iterator>
#include <memory>
#include <vector>

namespace {

struct MatchCase
{
    const char* what;
    QString search;
    bool matchCase;
    bool titlesOnly;
    QString title;
    QString body;
    bool matches;
};

std::unique_ptr<CNoteInfo> MakeNote(const QString& title, const QString& body)
{
    return std::make_unique<CNoteInfo>(QString(), title, QString(), body);
}

const QString DESERET_CAPITAL_LONG_I = QString::fromUcs4(U"\U00010400");
const QString DESERET_SMALL_LONG_I = QString::fromUcs4(U"\U00010428");

TEST(NoteMatcher, FoldsBothSidesCodeUnitByCodeUnitUnlessTheCaseMustMatch)
{
    const MatchCase cases[] = {
        {"folded title", QStringLiteral("abc"), false, false, QStringLiteral("xxABCxx"), QString(), true},
        {"exact title", QStringLiteral("abc"), true, false, QStringLiteral("xxABCxx"), QString(), false},
        {"folded search text", QStringLiteral("ABC"), false, false, QStringLiteral("abc"), QString(), true},
        {"body", QStringLiteral("Oak"), false, false, QStringLiteral("t"), QStringLiteral("under the oak"), true},
        {"body, titles only", QStringLiteral("oak"), false, true, QStringLiteral("t"), QStringLiteral("oak"), false},
        {"exact body", QStringLiteral("Oak"), true, false, QStringLiteral("t"), QStringLiteral("oak"), false},
        {"nowhere", QStringLiteral("elm"), false, false, QStringLiteral("oak"), QStringLiteral("ash"), false},
        {"longer than the text", QStringLiteral("oaks"), false, false, QStringLiteral("oak"), QString(), false},
        {"empty in empty", QString(), false, false, QString(), QString(), true},
        {"empty in empty, exact", QString(), true, true, QString(), QString(), true},
        // Folding, not lowering: final and medial sigma fold alike, as do
        // the Kelvin sign and k.
        {"final sigma", QStringLiteral("ΚΟΣΜΟΣ"), false, false, QStringLiteral("κοσμος"), QString(), true},
        {"Kelvin sign", QStringLiteral("k"), false, false, QStringLiteral("5 \u212A"), QString(), true},
        {"accents count", QStringLiteral("cafe"), false, false, QStringLiteral("CAFÉ"), QString(), false},
        // A surrogate pair is two units that each fold to themselves.
        {"pair, same", DESERET_CAPITAL_LONG_I, false, false, DESERET_CAPITAL_LONG_I, QString(), true},
        {"pair, other case", DESERET_CAPITAL_LONG_I, false, false, DESERET_SMALL_LONG_I, QString(), false},
        {"half a pair", DESERET_CAPITAL_LONG_I.right(1) + QStringLiteral("ab"), false, false, DESERET_CAPITAL_LONG_I + QStringLiteral("AB"),
         QString(), true},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto note = MakeNote(c.title, c.body);
        EXPECT_EQ(CNoteMatcher(c.search, c.matchCase, c.titlesOnly).Matches(*note), c.matches);
    }
}

TEST(NoteMatcher, SearchesALockedBodyInPlainFormAndLeavesItScrambled)
{
    for (bool matchCase : {false, true}) {
        SCOPED_TRACE(matchCase);
        const auto note = MakeNote(QStringLiteral("secret"), QStringLiteral("the key is under the mat"));
        note->m_nLockState = NOTE_LOCKED;
        ScrambleText(note->m_strText);
        const QString stored = note->m_strText;

        EXPECT_TRUE(CNoteMatcher(QStringLiteral("mat"), matchCase, false).Matches(*note));
        EXPECT_FALSE(CNoteMatcher(QStringLiteral("door"), matchCase, false).Matches(*note));
        EXPECT_EQ(note->m_strText, stored);
        EXPECT_TRUE(note->IsLocked());
    }
}

// The matcher as it is meant to work, written plainly: each unit of the
// note's plain texts and of the search text folded on its own with
// QChar::toCaseFolded unless the case must match, and compared at every
// place.
bool ReferenceContains(const QString& text, const QString& search, bool matchCase)
{
    const auto unit = [matchCase](QChar c) { return matchCase ? c : c.toCaseFolded(); };
    for (qsizetype place = 0; place + search.size() <= text.size(); ++place) {
        qsizetype same = 0;
        while (same < search.size() && unit(text[place + same]) == unit(search[same]))
            ++same;
        if (same == search.size())
            return true;
    }
    return false;
}

struct PlainTexts
{
    QString title;
    QString body;
    bool locked;
};

bool ReferenceMatches(const PlainTexts& note, const QString& search, bool matchCase, bool titlesOnly)
{
    return ReferenceContains(note.title, search, matchCase)
           || (!titlesOnly && ReferenceContains(note.body, search, matchCase));
}

CNoteInfo StoredNote(const PlainTexts& note)
{
    return CNoteInfo::WithPlainText(QString(), note.title, QString(), note.body,
                                    note.locked ? NOTE_LOCKED : NOTE_UNLOCKED);
}

// Units that fold in every way there is: ASCII, Latin-1 and beyond, letters
// with two or three case forms (sigma, theta, the Kelvin sign, long s),
// forms that fold to more than one letter as a whole (sharp s, dotted I),
// both halves of pairs of another case, lone halves, and the units a
// locked body's mask turns the others into.
constexpr char16_t UNITS[] = {
    u'a', u'A', u'b', u'B', u'k', u'K', u's', u'S', u't', u'T', u' ', u'i',
    0x00E9, 0x00C9, 0x00DF, 0x00FF, 0x0178, 0x00B5, 0x039C, 0x03BC,
    0x03A3, 0x03C3, 0x03C2, 0x03B8, 0x0398, 0x03D1, 0x03F4, 0x212A, 0x017F, 0x0130, 0x0131,
    0x0416, 0x0436, 0x4E2D, 0xFF21, 0xFF41, 0x0000, 0xFFFF,
    // U+10400 and U+10428, and the halves alone.
    0xD801, 0xDC00, 0xD801, 0xDC28, 0xDC00,
};

QString RandomText(QRandomGenerator& random, qsizetype length)
{
    QString text;
    for (qsizetype index = 0; index < length; ++index)
        text += QChar(UNITS[random.bounded(int(std::size(UNITS)))]);
    return text;
}

// Each unit in another of its case forms, now and then.
QString OtherCase(QRandomGenerator& random, QString text)
{
    for (QChar& unit : text) {
        if (random.bounded(2) == 0)
            unit = unit.isUpper() ? unit.toLower() : unit.toUpper();
    }
    return text;
}

// A search text: a piece of one of the texts, maybe in other case forms, or
// any units at all.
QString RandomSearch(QRandomGenerator& random, const PlainTexts& note)
{
    const QString& from = random.bounded(2) == 0 ? note.title : note.body;
    const qsizetype length = 1 + random.bounded(8);
    if (random.bounded(4) == 0 || from.size() < length)
        return RandomText(random, length);
    const QString piece = from.mid(random.bounded(int(from.size() - length + 1)), length);
    return random.bounded(2) == 0 ? piece : OtherCase(random, piece);
}

TEST(NoteMatcher, MatchesWhereAPlainUnitByUnitSearchMatches)
{
    QRandomGenerator random(20261214);
    int matched = 0;
    constexpr int ROUNDS = 4000;
    for (int round = 0; round < ROUNDS; ++round) {
        // Short texts are read place by place, longer ones sixteen places
        // at a time with a short last block.
        const PlainTexts note{RandomText(random, random.bounded(40)), RandomText(random, random.bounded(120)),
                              random.bounded(3) == 0};
        const QString search = RandomSearch(random, note);
        const CNoteInfo stored = StoredNote(note);
        for (const bool matchCase : {false, true}) {
            for (const bool titlesOnly : {false, true}) {
                const bool expected = ReferenceMatches(note, search, matchCase, titlesOnly);
                ASSERT_EQ(CNoteMatcher(search, matchCase, titlesOnly).Matches(stored), expected)
                    << "round " << round << ", match case " << matchCase << ", titles only " << titlesOnly;
                matched += expected;
            }
        }
    }
    // Both answers are common, or the table would prove little.
    EXPECT_GT(matched, ROUNDS / 2);
    EXPECT_LT(matched, ROUNDS * 3);
}

TEST(NoteMatcher, FindsTheSearchTextAtEveryPlaceOfATextAndNowhereWithOneUnitChanged)
{
    const QString search = QStringLiteral("\u03A3k\u00C9Ab");
    const QString folded = QStringLiteral("\u03C2\u212A\u00E9aB");
    const QString spoiled = QStringLiteral("\u03C2\u212A\u00E9bB");
    for (const qsizetype length : {5, 16, 20, 21, 36, 37, 50}) {
        for (qsizetype place = 0; place + search.size() <= length; ++place) {
            for (const bool locked : {false, true}) {
                SCOPED_TRACE(testing::Message() << "length " << length << ", place " << place << ", locked " << locked);
                QString body(length, u'x');
                body.replace(place, search.size(), folded);
                EXPECT_TRUE(CNoteMatcher(search, false, false).Matches(StoredNote({QString(), body, locked})));
                EXPECT_FALSE(CNoteMatcher(search, true, false).Matches(StoredNote({QString(), body, locked})));
                body.replace(place, search.size(), search);
                EXPECT_TRUE(CNoteMatcher(search, true, false).Matches(StoredNote({QString(), body, locked})));
                body.replace(place, search.size(), spoiled);
                EXPECT_FALSE(CNoteMatcher(search, false, false).Matches(StoredNote({QString(), body, locked})));
            }
        }
    }
}

} // namespace
