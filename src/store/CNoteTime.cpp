#include "store/CNoteTime.h"

#include "core/CLocalTime.h"

#include <QRegularExpression>

namespace {

// "MM/dd/yyyy hh:mm:ss " before the half of the day.
constexpr qsizetype CLOCK_LENGTH = 20;

// The number written by the digits at [from, from + count), or -1.
int Number(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < u'0' || unit > u'9')
            return -1;
        value = value * 10 + (unit - u'0');
    }
    return value;
}

bool IsHalf(QStringView designator, QStringView name)
{
    return !name.isEmpty() && designator.compare(name, Qt::CaseInsensitive) == 0;
}

// Whether the designator is the two letters given, in either case: "AM"
// and "PM" are what nearly every time text carries, and this is the test a
// million of them can afford.
bool IsAsciiHalf(QStringView designator, char16_t first)
{
    constexpr char16_t TO_LOWER = 0x20;
    return designator.size() == 2 && (designator[0].unicode() | TO_LOWER) == first
           && (designator[1].unicode() | TO_LOWER) == u'm';
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Days from 1 January of year 1 to the date, in the Gregorian calendar
// carried back; the month and day must be valid for the year.
qint64 DaysSinceYearOne(int year, int month, int day)
{
    // March first, so that the leap day ends its year.
    const int y = month <= 2 ? year - 1 : year;
    const int m = month <= 2 ? month + 9 : month - 3;
    const qint64 daysToMarch = 365LL * y + y / 4 - y / 100 + y / 400;
    return daysToMarch + (153 * m + 2) / 5 + day - 1 - 306;
}

} // namespace

QString CNoteTime::Format(const QDateTime& moment, const QLocale& locale)
{
    const QDateTime local = moment.toLocalTime();
    return CLocalTime::FormatDate(local.date(), u"MM'/'dd'/'yyyy", locale) + u' '
           + CLocalTime::FormatTime(local.time(), u"hh':'mm':'ss tt", locale);
}

QString CNoteTime::Now(const CLocalTime& clock)
{
    return Format(clock.Now(), clock.Locale());
}

qint64 CNoteTime::Seconds(QStringView text, const DayHalves& halves)
{
    if (text.size() <= CLOCK_LENGTH || text[2] != u'/' || text[5] != u'/' || text[10] != u' ' || text[13] != u':'
        || text[16] != u':' || text[19] != u' ')
        return -1;
    const int month = Number(text, 0, 2);
    const int day = Number(text, 3, 2);
    const int year = Number(text, 6, 4);
    const int hour = Number(text, 11, 2);
    const int minute = Number(text, 14, 2);
    const int second = Number(text, 17, 2);
    // There is no year 0.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 1 || hour > 12
        || minute < 0 || minute > 59 || second < 0 || second > 59)
        return -1;
    const QStringView half = text.mid(CLOCK_LENGTH);
    bool afternoon = false;
    if (IsAsciiHalf(half, u'p') || IsHalf(half, halves.pm))
        afternoon = true;
    else if (!IsAsciiHalf(half, u'a') && !IsHalf(half, halves.am))
        return -1;
    // 12 is the first hour of its half of the day.
    const int hour24 = hour % 12 + (afternoon ? 12 : 0);
    return DaysSinceYearOne(year, month, day) * 86400 + hour24 * 3600 + minute * 60 + second;
}

bool CNoteTime::HasShape(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral(R"(^\d\d/\d\d/\d\d\d\d \d\d:\d\d:\d\d \S+$)"));
    return shape.match(text).hasMatch();
}
