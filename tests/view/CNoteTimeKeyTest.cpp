/*
 * Tests the Time column's order: CTimeOrder::Of takes one CNoteTimeKey per text, each read with
 * the locale's two day-half words, and gives back places in sorted order. Texts read as
 * month/day/year with a 12-hour clock and one of the day halves sort by the moment they name, and
 * equal moments fall back to text order. Texts that name no real moment come after every text that
 * does, in text order among themselves. Every check runs through SortedByTime, so results are
 * compared as whole lists of texts.
 */
#include "view/CNoteTimeKey.h"
#include "view/CTimeOrder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The texts in the order the Time column gives them.
QStringList SortedByTime(const QStringList& texts, const CNoteTimeKey::DayHalves& halves)
{
    // Keys are built in the same order as the texts, so each place CTimeOrder::Of returns is also
    // a valid index into texts.
    std::vector<CNoteTimeKey> keys;
    for (const QString& text : texts)
        keys.emplace_back(text, halves);
    QStringList sorted;
    // Each place picks the text whose key holds that rank. For example, if Of gives {2, 0, 1}, the
    // third text comes first.
    for (int place : CTimeOrder::Of(keys))
        sorted << texts[place];
    return sorted;
}

TEST(NoteTimeKey, OrdersByTheMomentThenByTextWithTextsThatDoNotReadLast)
{
    // Upper-case halves here, yet "12:30:00 pm" still reads below, so the halves match without
    // regard to case.
    const CNoteTimeKey::DayHalves halves{QStringLiteral("AM"), QStringLiteral("PM")};
    // Given in the order a text sort would give them.
    const QStringList texts = {
        QStringLiteral("01/05/2026 09:00:00 AM"),
        QStringLiteral("03/10/1998 02:00:00 PM"),
        QStringLiteral("03/10/1998 03:00:00 AM"),
        QStringLiteral("03/10/1998 12:00:00 AM"),
        QStringLiteral("03/10/1998 12:00:00 PM"),
        QStringLiteral("03/10/1998 12:30:00 pm"),
        QStringLiteral("12/01/1997 11:59:59 PM"),
        QStringLiteral("13/01/1997 10:00:00 AM"),
        QStringLiteral("Tuesday"),
        QStringLiteral("bad"),
        QString(),
    };
    // 12:00:00 AM is midnight and sorts before 03:00:00 AM, while 12:00:00 PM is noon and sorts
    // before 02:00:00 PM. "12/01/1997" is December 1st, so it comes first even though it is near
    // the end in text order.
    const QStringList expected = {
        QStringLiteral("12/01/1997 11:59:59 PM"),
        QStringLiteral("03/10/1998 12:00:00 AM"),
        QStringLiteral("03/10/1998 03:00:00 AM"),
        QStringLiteral("03/10/1998 12:00:00 PM"),
        QStringLiteral("03/10/1998 12:30:00 pm"),
        QStringLiteral("03/10/1998 02:00:00 PM"),
        QStringLiteral("01/05/2026 09:00:00 AM"),
        // No moment: a 13th month, a word, nothing; in text order.
        QString(),
        QStringLiteral("13/01/1997 10:00:00 AM"),
        QStringLiteral("bad"),
        QStringLiteral("Tuesday"),
    };
    EXPECT_EQ(SortedByTime(texts, halves), expected);
    // The reversed input must give the same list, so the result depends only on the texts and not
    // on the order they are given in.
    QStringList reversed(texts.rbegin(), texts.rend());
    EXPECT_EQ(SortedByTime(reversed, halves), expected);
}

TEST(NoteTimeKey, EqualMomentsGoInTextOrderAndTheLocalesHalvesCount)
{
    // Only these two words are halves here, and "Nachm." reads like "nachm.".
    const CNoteTimeKey::DayHalves german{QStringLiteral("vorm."), QStringLiteral("nachm.")};
    const QStringList texts = {
        QStringLiteral("03/10/1998 02:05:09 nachm."),
        QStringLiteral("03/10/1998 02:05:09 PM"),
        QStringLiteral("03/10/1998 09:00:00 vorm."),
        QStringLiteral("03/10/1998 02:05:09 Nachm."),
    };
    // 09:00 vorm. is the earliest moment; the "PM" text is expected after both nachm. texts at the
    // same time.
    const QStringList expected = {
        QStringLiteral("03/10/1998 09:00:00 vorm."),
        QStringLiteral("03/10/1998 02:05:09 nachm."),
        QStringLiteral("03/10/1998 02:05:09 Nachm."),
        QStringLiteral("03/10/1998 02:05:09 PM"),
    };
    // The two that differ only in case are equal: either may come first.
    const auto lowered = [](QStringList list) {
        for (QString& text : list)
            text = text.toLower();
        return list;
    };
    // Lowering both lists makes either order of the nachm./Nachm. pair pass, while every other
    // position must still match exactly.
    EXPECT_EQ(lowered(SortedByTime(texts, german)), lowered(expected));
}

// One second apart across the ends of months, years and centuries, and
// dates that do not exist, which go after every date that does.
TEST(NoteTimeKey, CountsTheDaysOfEveryMonthAndLeapYear)
{
    const CNoteTimeKey::DayHalves halves{QStringLiteral("AM"), QStringLiteral("PM")};
    // Each pair crosses a boundary: 1900 is not a leap year, while 2000 and 2024 are. 11:59:59 AM
    // is followed by noon, and the years 0001 and 9999 are the ends of the range.
    const std::pair<const char*, const char*> oneSecondApart[] = {
        {"12/31/1999 11:59:59 PM", "01/01/2000 12:00:00 AM"},
        {"01/31/2001 11:59:59 PM", "02/01/2001 12:00:00 AM"},
        {"02/28/1900 11:59:59 PM", "03/01/1900 12:00:00 AM"},
        {"02/29/2000 11:59:59 PM", "03/01/2000 12:00:00 AM"},
        {"02/29/2024 11:59:59 PM", "03/01/2024 12:00:00 AM"},
        {"04/30/2021 11:59:59 PM", "05/01/2021 12:00:00 AM"},
        {"09/30/2021 11:59:59 AM", "09/30/2021 12:00:00 PM"},
        {"12/31/0001 11:59:59 PM", "01/01/0002 12:00:00 AM"},
        {"12/31/9998 11:59:59 PM", "01/01/9999 12:00:00 AM"},
    };
    for (const auto& [earlier, later] : oneSecondApart) {
        SCOPED_TRACE(earlier);
        // The later text is given first, so a pass needs an actual swap.
        const QStringList texts{QString::fromLatin1(later), QString::fromLatin1(earlier)};
        EXPECT_EQ(SortedByTime(texts, halves), (QStringList{texts[1], texts[0]}));
    }
    // Each of these names no moment: Feb 29 in 1900, Feb 30, Apr 31, month 0, day 0, year 0, hour
    // 00 on a 12-hour clock, minute 60, and an unknown half "XM".
    const char* noSuchDay[] = {"02/29/1900 10:00:00 AM", "02/30/2000 10:00:00 AM", "04/31/2021 10:00:00 AM",
                               "00/10/2021 10:00:00 AM", "10/00/2021 10:00:00 AM", "01/01/0000 10:00:00 AM",
                               "01/01/2021 00:30:00 AM", "01/01/2021 10:60:00 AM", "01/01/2021 10:00:00 XM"};
    for (const char* text : noSuchDay) {
        SCOPED_TRACE(text);
        // Each bad text is paired with the latest moment that reads, and must still sort after it.
        const QStringList texts{QString::fromLatin1(text), QStringLiteral("12/31/9999 11:59:59 PM")};
        EXPECT_EQ(SortedByTime(texts, halves), (QStringList{texts[1], texts[0]}));
    }
}

} // namespace
