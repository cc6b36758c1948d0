/*
 * Tests CNoteTime, which writes a moment as a note's time text and reads such text back to
 * seconds, and pins the store's text limits as literal numbers. Format gives a two-digit month and
 * day, a four-digit year and a 12-hour time, followed by the locale's name for that half of the
 * day. Now formats a CLocalTime's moment in that clock's locale, Seconds reverses Format, and
 * HasShape checks only the layout of the text.
 */
#include "store/CNoteInfo.h"
#include "store/CNoteTime.h"
#include "store/CUserPassword.h"

#include "core/CLocalTime.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// The limits every part of the program takes from the store, written out
// once here: the other tests use the store's names for them.
static_assert(CNoteInfo::TITLE_LIMIT == 64);
static_assert(CNoteInfo::CATEGORY_LIMIT == 24);
static_assert(CNoteInfo::TEXT_LIMIT == 2048);
static_assert(CUserPassword::LENGTH_LIMIT == 32);

// Empty day-half names for Seconds: the round trip below expects text from Format's default locale
// to read back without any names given.
const CNoteTime::DayHalves NO_NAMES{};

TEST(NoteTime, WritesTheMomentWithTheLocalesHalvesOfTheDay)
{
    struct Case
    {
        const char* name;
        QDateTime moment;
        QLocale locale;
        QString expected;
    };
    // Midnight and noon are the 12-hour clock's edge cases: hour 0 is written 12 AM and hour 12 is
    // written 12 PM.
    const Case cases[] = {
        {"afternoon", QDateTime(QDate(1998, 3, 10), QTime(14, 5, 9)), QLocale::c(), QStringLiteral("03/10/1998 02:05:09 PM")},
        {"midnight is 12 AM", QDateTime(QDate(2026, 1, 5), QTime(0, 0, 0)), QLocale::c(), QStringLiteral("01/05/2026 12:00:00 AM")},
        {"noon is 12 PM", QDateTime(QDate(2026, 12, 31), QTime(12, 30, 59)), QLocale::c(), QStringLiteral("12/31/2026 12:30:59 PM")},
        {"a locale's own names", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), QLocale(QLocale::Japanese, QLocale::Japan),
         QString::fromUtf16(u"12/31/2026 11:59:59 \u5348\u5f8c")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CNoteTime::Format(c.moment, c.locale), c.expected);
    }
}

TEST(NoteTime, NowIsTheClocksMomentInTheUsersLocale)
{
    CLocalTime clock;
    // Now reads both the moment and the locale from the clock, so a fixed clock gives a
    // predictable text.
    clock.SetNow(QDateTime(QDate(1998, 3, 10), QTime(9, 0, 1)));
    clock.SetLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(CNoteTime::Now(clock), QString::fromUtf16(u"03/10/1998 09:00:01 \u5348\u524d"));
}

TEST(NoteTime, ReadsBackTheMomentItWrites)
{
    const QDateTime first(QDate(1998, 3, 10), QTime(0, 0, 0));
    // Every later moment is compared by its offset from this start, so the origin of the seconds
    // does not matter.
    const qint64 start = CNoteTime::Seconds(CNoteTime::Format(first), NO_NAMES);
    ASSERT_GE(start, 0);
    // The offsets cover one second, a minute, an hour, noon (12 h after midnight), the last second
    // of the day, the next day and 366 days, which from 10 March 1998 crosses into 1999.
    for (qint64 offset : {1LL, 59LL, 3600LL, 12 * 3600LL, 86399LL, 86400LL, 366 * 86400LL})
        EXPECT_EQ(CNoteTime::Seconds(CNoteTime::Format(first.addSecs(offset)), NO_NAMES), start + offset) << offset;
}

TEST(NoteTime, TellsTheShapeOfATimeTextWithoutReadingTheMoment)
{
    EXPECT_TRUE(CNoteTime::HasShape(QStringLiteral("03/10/1998 02:05:09 PM")));
    // 13/45 passes because only the layout is checked, not whether the month and day exist, and
    // the half name may be any word.
    EXPECT_TRUE(CNoteTime::HasShape(QStringLiteral("13/45/1998 02:05:09 nachm.")));
    // A one-digit month, a missing half name and a half name containing a space all fail.
    EXPECT_FALSE(CNoteTime::HasShape(QStringLiteral("3/10/1998 02:05:09 PM")));
    EXPECT_FALSE(CNoteTime::HasShape(QStringLiteral("03/10/1998 02:05:09")));
    EXPECT_FALSE(CNoteTime::HasShape(QStringLiteral("03/10/1998 02:05:09 P M")));
}

} // namespace
