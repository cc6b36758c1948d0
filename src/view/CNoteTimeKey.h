#pragma once

#include <QString>
#include <QStringView>

// Where a note goes when the list is sorted by its Time column: by the
// moment its time text stands for, read with the picture New Note writes
// it in (two-digit month, day, four-digit year, the 12-hour clock with
// seconds and the half of the day), so 12/01/1997 comes before 01/05/2026
// and 03:00:00 AM before 02:00:00 PM. Texts that do not read as a moment
// come after all that do. Equal moments, and the texts that do not read,
// go in the order of their text, letter case ignored.
class CNoteTimeKey
{
public:
    // The names of the two halves of the day the texts may carry, besides
    // "AM" and "PM".
    struct DayHalves
    {
        QString am;
        QString pm;
    };

    // The text must outlive the key: keys live for one sort.
    CNoteTimeKey(QStringView text, const DayHalves& halves);

    bool operator<(const CNoteTimeKey& other) const;

    // Seconds since 1 January of year 1, or -1 when the text does not read.
    qint64 Seconds() const { return m_seconds; }
    QStringView Text() const { return m_text; }

private:
    // Seconds since 1 January of year 1, or -1 when the text does not read.
    static qint64 Read(QStringView text, const DayHalves& halves);

    QStringView m_text;
    qint64 m_seconds;
};
