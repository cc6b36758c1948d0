#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

class CLocalTime;

// A note's time text: the local moment the note was made, as the two-digit
// month, day and the four-digit year, then the 12-hour clock with seconds
// and the half of the day ("03/10/1998 02:05:09 PM"). The window names the
// half of the day in the user's locale; kestrin-file always writes "AM" and
// "PM", so that the notes it makes read the same on every machine. The list
// sorts by the moment a text reads as.
class CNoteTime
{
public:
    // The names of the two halves of the day a text may carry, besides "AM"
    // and "PM".
    struct DayHalves
    {
        QString am;
        QString pm;
    };

    // The moment, taken to local time, with the locale's names for the
    // halves of the day.
    static QString Format(const QDateTime& moment, const QLocale& locale = QLocale::c());
    // The time text of a note the window makes now, in the user's locale.
    static QString Now(const CLocalTime& clock);
    // Seconds since 1 January of year 1 of the moment the text stands for,
    // or -1 when it does not read as one.
    static qint64 Seconds(QStringView text, const DayHalves& halves);
    // Whether the text has the shape Format gives, whatever names the half
    // of the day (the moment itself need not exist).
    static bool HasShape(const QString& text);
};
