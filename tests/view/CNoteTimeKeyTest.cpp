#include "view/CNoteTimeKey.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

QStringList SortedByTime(QStringList texts, const CNoteTimeKey::DayHalves& halves)
{
    std::vector<std::pair<CNoteTimeKey, QString>> keyed;
    // Keys view the texts; the list does not change while they live.
    for (const QString& text : texts)
        keyed.emplace_back(CNoteTimeKey(text, halves), text);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList sorted;
    for (const auto& [key, text] : keyed)
        sorted << text;
    return sorted;
}

TEST(NoteTimeKey, OrdersByTheMomentThenByTextWithTextsThatDoNotReadLast)
{
    const CNoteTimeKey::DayHalves halves{QStringLiteral("AM"), QStringLiteral("PM")};
    // Given in the order a text sort would give them.
    const QStringList texts = {
        QStringLiteral("01/05/2026 09:00:00 AM"),
        QStringLiteral("03/10/1998 02:00:00 PM"),
        QStringLiteral("03/10/1998 03:00:00 AM"),
        QStringLiteral("03/10/1998 12:00:00 AM"),
        QStringLiteral("03/10/1998 12:00:00 PM"),
        QStringLiteral("03/10/1998 12:30:00 pm"),
        QStringLiteral("12/01/1997 11:59:59 PM"),
        QStringLiteral("13/01/1997 10:00:00 AM"),
        QStringLiteral("Tuesday"),
        QStringLiteral("bad"),
        QString(),
    };
    const QStringList expected = {
        QStringLiteral("12/01/1997 11:59:59 PM"),
        QStringLiteral("03/10/1998 12:00:00 AM"),
        QStringLiteral("03/10/1998 03:00:00 AM"),
        QStringLiteral("03/10/1998 12:00:00 PM"),
        QStringLiteral("03/10/1998 12:30:00 pm"),
        QStringLiteral("03/10/1998 02:00:00 PM"),
        QStringLiteral("01/05/2026 09:00:00 AM"),
        // No moment: a 13th month, a word, nothing; in text order.
        QString(),
        QStringLiteral("13/01/1997 10:00:00 AM"),
        QStringLiteral("bad"),
        QStringLiteral("Tuesday"),
    };
    EXPECT_EQ(SortedByTime(texts, halves), expected);
    QStringList reversed(texts.rbegin(), texts.rend());
    EXPECT_EQ(SortedByTime(reversed, halves), expected);
}

TEST(NoteTimeKey, EqualMomentsGoInTextOrderAndTheLocalesHalvesCount)
{
    const CNoteTimeKey::DayHalves german{QStringLiteral("vorm."), QStringLiteral("nachm.")};
    const QStringList texts = {
        QStringLiteral("03/10/1998 02:05:09 nachm."),
        QStringLiteral("03/10/1998 02:05:09 PM"),
        QStringLiteral("03/10/1998 09:00:00 vorm."),
        QStringLiteral("03/10/1998 02:05:09 Nachm."),
    };
    const QStringList expected = {
        QStringLiteral("03/10/1998 09:00:00 vorm."),
        QStringLiteral("03/10/1998 02:05:09 nachm."),
        QStringLiteral("03/10/1998 02:05:09 Nachm."),
        QStringLiteral("03/10/1998 02:05:09 PM"),
    };
    EXPECT_EQ(SortedByTime(texts, german), expected);
}

} // namespace
