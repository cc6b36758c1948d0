#include "store/CNoteInfo.h"
#include "store/ScrambleText.h"
#include "view/CNoteMatcher.h"

#include <gtest/gtest.h>

#include <memory>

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

} // namespace
