#pragma once

#include "store/CNoteTime.h"

#include <QStringView>

// Where a note goes when the list is sorted by its Time column: by the
// moment its time text stands for (see CNoteTime), so 12/01/1997 comes
// before 01/05/2026 and 03:00:00 AM before 02:00:00 PM. Texts that do not
// read as a moment come after all that do. Equal moments, and the texts
// that do not read, go in the order of their text, letter case ignored.
class CNoteTimeKey
{
public:
    using DayHalves = CNoteTime::DayHalves;

    // The text must outlive the key: keys live for one sort.
    CNoteTimeKey(QStringView text, const DayHalves& halves);

    bool operator<(const CNoteTimeKey& other) const;

    // Seconds since 1 January of year 1, or -1 when the text does not read.
    qint64 Seconds() const { return m_seconds; }
    QStringView Text() const { return m_text; }

private:
    QStringView m_text;
    qint64 m_seconds;
};
