/*
 * Checks HeaderTime::NoteTime, which turns a date or time from a note's header into the tool's own
 * "MM/dd/yyyy hh:mm:ss AM/PM" text in local time, or into nothing when the value names no single
 * moment.
 */
#include "kestrin-file/import/HeaderTime.h"

#include "support/LocalZone.h"

#include <gtest/gtest.h>

namespace {

// Values with Z or an offset are moved into Berlin time. For example, 09:15Z in April becomes
// 11:15 AM, and 23:30-02:00 is 01:30 UTC on May 1, so 03:30 AM. Values without one are taken as
// local time. Fractions of a second are dropped, and a bare date means midnight.
TEST(HeaderTimeTest, TimesAsMarkdownNoteProgramsWriteThemBecomeLocalTimeTexts)
{
    // Summer time in Berlin is two hours ahead of UTC, winter time one.
    const LocalZone berlin("Europe/Berlin");
    struct Case
    {
        const char* value;
        const char* time;
    };
    const Case cases[] = {
        {"2024-04-30", "04/30/2024 12:00:00 AM"},
        {"2024-04-30T09:15", "04/30/2024 09:15:00 AM"},
        {"2024-04-30 09:15:07", "04/30/2024 09:15:07 AM"},
        {"2024-4-3t9:05", "04/03/2024 09:05:00 AM"},
        {"2024-04-30T09:15:00Z", "04/30/2024 11:15:00 AM"},
        {"2024-04-30T09:15:00.123Z", "04/30/2024 11:15:00 AM"},
        {"2024-01-15T12:00:00Z", "01/15/2024 01:00:00 PM"},
        {"2024-04-30T09:15:00+02:00", "04/30/2024 09:15:00 AM"},
        {"2024-04-30T09:15:00-0500", "04/30/2024 04:15:00 PM"},
        {"2024-04-30 09:15:00.5 +01", "04/30/2024 10:15:00 AM"},
        {"2024-04-30T23:30:00-02:00", "05/01/2024 03:30:00 AM"},
        {"2024/04/30", "04/30/2024 12:00:00 AM"},
        {"2024/04/30 12:05 am", "04/30/2024 12:05:00 AM"},
        {"2024-04-30 12:05 PM", "04/30/2024 12:05:00 PM"},
        {"30.04.2024", "04/30/2024 12:00:00 AM"},
        {"1.5.2024 21:05", "05/01/2024 09:05:00 PM"},
        // The hour the clock skips in spring.
        {"2024-03-31T02:30", "03/31/2024 03:30:00 AM"},
        // Kestrin's own time text, as it is.
        {"12/31/2020 11:59:59 PM", "12/31/2020 11:59:59 PM"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_EQ(HeaderTime::NoteTime(QString::fromUtf8(test.value)), std::optional(QString::fromUtf8(test.time)));
    }
}

// Rejected values include a slashed date that could be April 5 or May 4, days and months that do
// not exist, a 24-hour time with AM or PM, and a two-digit year. 9999-12-31T23:30-05:00 is 04:30
// UTC on 1 January 10000, a year the four-digit text cannot hold.
TEST(HeaderTimeTest, WhatReadsAsNoMomentOrAsTwoIsNotRead)
{
    // The zone matters here too, since converting the last offset case is what carries its date
    // past year 9999.
    const LocalZone berlin("Europe/Berlin");
    const char* const values[] = {
        "",
        "next Tuesday",
        "04/05/2024",
        "2024-04-05T",
        "2024-02-30",
        "0000-01-01",
        "2024-13-01",
        "2024-04-30T24:00",
        "2024-04-30T09:60",
        "2024-04-30T09:15:60",
        "2024-04-30 13:00 PM",
        "2024-04-30 00:10 AM",
        "2024-04-30Z",
        "2024-04-30T09:15+15:00",
        "2024-04-30T09:15+02:60",
        "2024-04-30/09:15",
        "2024-04/30",
        "9999-12-31T23:30:00-05:00",
        "1.5.24",
    };
    for (const char* value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(HeaderTime::NoteTime(QString::fromUtf8(value)), std::nullopt);
    }
}

} // namespace
