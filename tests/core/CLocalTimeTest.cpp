/*
 * Tests formatting of dates and times from pictures. In a picture, letters such as d, M, y, h, H,
 * m, s and t are elements, quoted letters are plain text, and two quotes make one quote.
 * FormatDate and FormatTime take a QLocale that supplies the names and the AM/PM designator.
 * CLocalTime can also be fixed to a given moment and locale for tests, and it goes back to the
 * real clock and the system locale when both are reset.
 */
#include "core/CLocalTime.h"

#include <gtest/gtest.h>

namespace {

// The pictures of a note's creation time.
constexpr char16_t DATE_PICTURE[] = u"MM'/'dd'/'yyyy";
// hh gives a two-digit 12-hour hour and tt the full designator, as the C-locale cases show.
constexpr char16_t TIME_PICTURE[] = u"hh':'mm':'ss tt";

TEST(CLocalTime, MakesTheNoteTimePicturesInTheLocale)
{
    struct Case
    {
        const char* locale;
        QTime time;
        QString expected;
    };
    // Midnight reads 12:00:00 AM and noon reads 12:00:00 PM, because a 12-hour hour runs from 1 to
    // 12.
    const Case cases[] = {
        {"C", QTime(14, 5, 9), QStringLiteral("03/10/1998 02:05:09 PM")},
        {"C", QTime(0, 0, 0), QStringLiteral("03/10/1998 12:00:00 AM")},
        {"C", QTime(12, 0, 0), QStringLiteral("03/10/1998 12:00:00 PM")},
        {"C", QTime(23, 59, 59), QStringLiteral("03/10/1998 11:59:59 PM")},
        // A 24-hour locale still names the halves of the day.
        {"de_DE", QTime(9, 30, 0), QStringLiteral("03/10/1998 09:30:00 AM")},
        // The locale's own designator, as it writes it.
        {"sv_SE", QTime(14, 5, 9), QStringLiteral("03/10/1998 02:05:09 em")},
        {"ja_JP", QTime(14, 5, 9), QString::fromUtf16(u"03/10/1998 02:05:09 \u5348\u5f8c")},
    };
    const QDate date(1998, 3, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale is built from its name, and C gives the plain AM/PM wording.
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(CLocalTime::FormatDate(date, DATE_PICTURE, locale) + u' '
                      + CLocalTime::FormatTime(c.time, TIME_PICTURE, locale),
                  c.expected);
    }
}

TEST(CLocalTime, ReadsEveryPictureElementAndQuote)
{
    struct Case
    {
        QStringView picture;
        QString expected;
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDate date(2005, 2, 1);
    // A single letter gives no padding and a doubled one gives two digits. dddd and MMMM give full
    // names, ddd and MMM give short ones, and yy gives the last two digits of the year.
    const Case dates[] = {
        {u"d/M/y", QStringLiteral("1/2/05")},
        {u"dd.MM.yy", QStringLiteral("01.02.05")},
        {u"dddd, MMMM d, yyyy", QStringLiteral("Tuesday, February 1, 2005")},
        {u"ddd MMM", QStringLiteral("Tue Feb")},
        // Quoted letters are text; '' is one quote, in quotes or not.
        {u"'day' d 'it''s' ''", QStringLiteral("day 1 it's '")},
    };
    for (const Case& c : dates)
        EXPECT_EQ(CLocalTime::FormatDate(date, c.picture, english), c.expected) << c.picture.toString().toStdString();

    const QTime time(9, 7, 5);
    // t gives only the first letter of the designator and H gives a 24-hour hour, while hh inside
    // quotes stays text.
    const Case times[] = {
        {u"h:m:s t", QStringLiteral("9:7:5 A")},
        {u"HH:mm", QStringLiteral("09:07")},
        {u"'hh' H tt", QStringLiteral("hh 9 AM")},
        // Letters that are not elements of a time stay as they are.
        {u"hh yyyy", QStringLiteral("09 yyyy")},
    };
    for (const Case& c : times)
        EXPECT_EQ(CLocalTime::FormatTime(time, c.picture, english), c.expected) << c.picture.toString().toStdString();
}

TEST(CLocalTime, TestsFixTheClockAndTheLocale)
{
    const QDateTime fixed(QDate(1998, 3, 10), QTime(14, 5, 9));
    CLocalTime clock;
    // A fixed moment and locale make Now and Locale return exactly these values.
    clock.SetNow(fixed);
    clock.SetLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(clock.Now(), fixed);
    EXPECT_EQ(CLocalTime::FormatTime(fixed.time(), u"tt", clock.Locale()), QString::fromUtf16(u"\u5348\u5f8c"));

    // An invalid date-time and no locale send it back to the real clock and the system locale.
    clock.SetNow(QDateTime());
    clock.SetLocale(std::nullopt);
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = clock.Now();
    // Now is read between two real readings, so it must fall between them.
    EXPECT_LE(before, now);
    EXPECT_LE(now, QDateTime::currentDateTime());
    EXPECT_EQ(clock.Locale(), QLocale::system());
}

} // namespace
