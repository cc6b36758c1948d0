/*
 * Tests that ScrambleText leaves empty text alone, changes every UTF-16 unit, restores the text
 * when run twice, and turns no ordinary unit into zero.
 */
#include "store/ScrambleText.h"

#include <gtest/gtest.h>

namespace {

TEST(ScrambleText, LeavesAnEmptyTextEmpty)
{
    QString empty;
    ScrambleText(empty);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(ScrambleText, ChangesEveryUnitAndTwiceGivesTheTextBack)
{
    // Mixes ASCII, accented and currency letters, a surrogate pair and a lone surrogate.
    const QString original = QString::fromUtf16(u"Hello \x00E9\x20AC\xD83D\xDE00\xD800 x", 12);
    QString text = original;
    // QString copies share their data, so this catches scrambling that writes into the buffer the
    // copy still holds.
    const QString copy = text;
    ScrambleText(text);
    EXPECT_EQ(text.size(), original.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        EXPECT_NE(text[i], original[i]) << i;
    EXPECT_EQ(copy, original) << "a copy taken before must not change";
    ScrambleText(text);
    EXPECT_EQ(text, original);
}

TEST(ScrambleText, TurnsNoOrdinaryCodeUnitIntoZero)
{
    // Only the noncharacter the mask stands for may scramble to 0.
    for (int unit = 1; unit <= 0xFFFF; ++unit) {
        if (unit == SCRAMBLE_MASK)
            continue;
        QString text(1, QChar(char16_t(unit)));
        ScrambleText(text);
        ASSERT_NE(text[0].unicode(), 0) << unit;
    }
}

} // namespace
