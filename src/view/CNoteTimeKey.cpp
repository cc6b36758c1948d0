#include "view/CNoteTimeKey.h"

#include "platform/core/TextCompare.h"

#include <QDate>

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

} // namespace

CNoteTimeKey::CNoteTimeKey(QStringView text, const DayHalves& halves)
    : m_text(text)
    , m_seconds(Read(text, halves))
{
}

qint64 CNoteTimeKey::Read(QStringView text, const DayHalves& halves)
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
    const QDate date(year, month, day);
    if (!date.isValid() || hour < 1 || hour > 12 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return -1;
    const QStringView half = text.mid(CLOCK_LENGTH);
    bool afternoon = false;
    if (IsHalf(half, halves.pm) || IsHalf(half, u"PM"))
        afternoon = true;
    else if (!IsHalf(half, halves.am) && !IsHalf(half, u"AM"))
        return -1;
    // 12 is the first hour of its half of the day.
    const int hour24 = hour % 12 + (afternoon ? 12 : 0);
    const qint64 days = date.toJulianDay() - QDate(1, 1, 1).toJulianDay();
    return days * 86400 + hour24 * 3600 + minute * 60 + second;
}

bool CNoteTimeKey::operator<(const CNoteTimeKey& other) const
{
    const bool read = m_seconds >= 0;
    const bool otherRead = other.m_seconds >= 0;
    if (read != otherRead)
        return read;
    if (read && m_seconds != other.m_seconds)
        return m_seconds < other.m_seconds;
    return CompareNoCase(m_text, other.m_text) < 0;
}
