#pragma once

#include <QDateTime>
#include <QLocale>
#include <QStringView>

#include <optional>

// The local clock and the user's locale for times (LC_TIME), with date and
// time texts made from pictures: d, dd (day), ddd, dddd (its name), M, MM
// (month), MMM, MMMM (its name), y or yy (two-digit year), yyyy (year);
// h, hh (12-hour clock), H, HH (24-hour clock), m, mm, s, ss, tt (the
// half of the day) and t (its first character). Text in single quotes is
// taken as it is ('' is one quote), and so is every other character.
// The application owns the clock and hands it to what needs it; tests fix
// the moment and the locale of theirs.
class CLocalTime
{
public:
    // The local date and time now, or the moment a test fixed.
    QDateTime Now() const;
    // The user's locale for times, or the one a test fixed.
    QLocale Locale() const;

    static QString FormatDate(QDate date, QStringView picture, const QLocale& locale);
    static QString FormatTime(QTime time, QStringView picture, const QLocale& locale);

    // An invalid moment, or no locale, gives back the real one.
    void SetNow(const QDateTime& now) { m_fixedNow = now; }
    void SetLocale(const std::optional<QLocale>& locale) { m_fixedLocale = locale; }

private:
    QDateTime m_fixedNow;
    std::optional<QLocale> m_fixedLocale;
};
