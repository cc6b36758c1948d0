#pragma once

#include <QDateTime>
#include <QString>

// A note's time text as the window writes it for a new note,
// "MM/dd/yyyy hh:mm:ss AM", in local time. Imported notes always get "AM"
// and "PM", whatever the locale, so that their times read the same on
// every machine.
class NoteTimeText
{
public:
    static QString Format(const QDateTime& moment);
    // Whether the text has the shape Format gives (any day-half text), as
    // a time kept in an exported note does.
    static bool HasShape(const QString& text);
};
