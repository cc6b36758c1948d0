#pragma once

#include <QString>

#include <optional>

// A time from a Markdown header block, as other Markdown note programs
// write one, made into a note's time text: Kestrin's own time text as it
// is; an ISO 8601 date or date and time ("2024-04-30", "2024-04-30T09:15",
// "2024-04-30 09:15:00+02:00", "2024-04-30T09:15:00.000Z"), also with "/"
// between year, month and day; or a day-first date with dots
// ("30.04.2024 09:15"); the clock with or without seconds, and with AM or
// PM or without. A time with a zone is taken to local time; one
// without is local; a date alone is midnight. Shapes that read two ways,
// such as "04/05/2024", are not read.
class HeaderTime
{
public:
    // Nothing when the value reads as no moment.
    static std::optional<QString> NoteTime(const QString& value);

private:
    // Longer than any time text; a longer value is not looked at.
    static constexpr qsizetype MAX_UNITS = 64;
};
