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
// Tests fix the clock and the locale.
class CLocalTime
{
public:
    // The local date and time now, or the moment a test fixed.
    static QDateTime Now();
    // The user's locale for times, or the one a test fixed.
    static QLocale Locale();

    static QString FormatDate(QDate date, QStringView picture, const QLocale& locale = Locale());
    static QString FormatTime(QTime time, QStringView picture, const QLocale& locale = Locale());

    // An invalid moment, or no locale, gives back the real one.
    static void SetNow(const QDateTime& now);
    static void SetLocale(const std::optional<QLocale>& locale);

private:
    static QDateTime s_fixedNow;
    static std::optional<QLocale> s_fixedLocale;
};
