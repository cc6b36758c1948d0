#include "kestrin-file/import/HeaderTime.h"

#include "store/CNoteTime.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

// The groups of the pattern below.
enum Group {
    ISO_YEAR = 1,
    ISO_MONTH = 3,
    ISO_DAY,
    DOT_DAY,
    DOT_MONTH,
    DOT_YEAR,
    HOUR,
    MINUTE,
    SECOND,
    DAY_HALF,
    UTC,
    ZONE_SIGN,
    ZONE_HOURS,
    ZONE_MINUTES,
};

const QRegularExpression& Pattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:(\d{4})([-/])(\d{1,2})\2(\d{1,2})|(\d{1,2})\.(\d{1,2})\.(\d{4}))(?:(?:[Tt]|\s+)(\d{1,2}):(\d{2}))"
        R"((?::(\d{2})(?:[.,]\d+)?)?(?:\s*([AaPp][Mm]))?(?:\s*(?:([Zz])|([+-])(\d{2})(?::?(\d{2}))?))?)?$)"));
    return pattern;
}

int Number(const QRegularExpressionMatch& match, int group)
{
    return match.capturedView(group).toInt();
}

// The clock's time, or an invalid one.
QTime Clock(const QRegularExpressionMatch& match)
{
    if (!match.hasCaptured(HOUR))
        return QTime(0, 0);
    int hour = Number(match, HOUR);
    if (match.hasCaptured(DAY_HALF)) {
        if (hour < 1 || hour > 12)
            return QTime();
        // 12 is the first hour of its half of the day.
        hour = hour % 12 + (match.capturedView(DAY_HALF).compare(u"pm", Qt::CaseInsensitive) == 0 ? 12 : 0);
    }
    return QTime(hour, Number(match, MINUTE), match.hasCaptured(SECOND) ? Number(match, SECOND) : 0);
}

// The moment of a local time; one the clock skips, as it is put forward
// in spring, is read with the offset in effect the day before.
QDateTime LocalMoment(const QDate& date, const QTime& time)
{
    const QDateTime local(date, time);
    if (local.isValid())
        return local;
    const QDateTime utc(date, time, QTimeZone::utc());
    return utc.addSecs(-utc.addDays(-1).toLocalTime().offsetFromUtc());
}

QDateTime Moment(const QRegularExpressionMatch& match, const QDate& date, const QTime& time)
{
    if (match.hasCaptured(UTC))
        return QDateTime(date, time, QTimeZone::utc());
    if (!match.hasCaptured(ZONE_SIGN))
        return LocalMoment(date, time);
    const int offset = Number(match, ZONE_HOURS) * 3600 + (match.hasCaptured(ZONE_MINUTES) ? Number(match, ZONE_MINUTES) * 60 : 0);
    const QTimeZone zone(match.capturedView(ZONE_SIGN) == u"-" ? -offset : offset);
    if (!zone.isValid() || Number(match, ZONE_MINUTES) > 59)
        return QDateTime();
    return QDateTime(date, time, zone);
}

} // namespace

std::optional<QString> HeaderTime::NoteTime(const QString& value)
{
    if (CNoteTime::HasShape(value))
        return value;
    if (value.size() > MAX_UNITS)
        return std::nullopt;
    const QRegularExpressionMatch match = Pattern().match(value);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date = match.hasCaptured(ISO_YEAR)
                           ? QDate(Number(match, ISO_YEAR), Number(match, ISO_MONTH), Number(match, ISO_DAY))
                           : QDate(Number(match, DOT_YEAR), Number(match, DOT_MONTH), Number(match, DOT_DAY));
    const QTime time = Clock(match);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime moment = Moment(match, date, time);
    if (!moment.isValid())
        return std::nullopt;
    // A moment near the ends of the calendar can leave the four-digit year
    // once it is local.
    const QString text = CNoteTime::Format(moment);
    if (!CNoteTime::HasShape(text))
        return std::nullopt;
    return text;
}
