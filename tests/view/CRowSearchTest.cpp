/*
 * Tests CRowSearch::FirstPassing. Given a worker count and a chunk size in rows, it searches rows
 * from first up to a row count with a predicate and reports progress. It returns the lowest
 * passing row, or -1. Results are checked against ReferenceFirst, a plain scan. The tests cover
 * random sizes and settings, a later chunk that finds its hit first, the progress totals when
 * nothing passes, and notes matched by CNoteMatcher across chunk edges.
 */
#include "store/CNoteInfo.h"
#include "view/CNoteMatcher.h"
#include "view/CRowSearch.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// The first passing row from first, read row by row.
int ReferenceFirst(const std::vector<bool>& passes, int first)
{
    // When first equals the row count, the loop never runs and the answer is -1.
    for (int row = first; row < int(passes.size()); ++row) {
        if (passes[size_t(row)])
            return row;
    }
    return -1;
}

// Shared by the tests that check only the returned row.
const CRowSearch::Progress IGNORE_PROGRESS = [](qint64, qint64) {};

TEST(RowSearch, GivesTheFirstPassingRowForAnyWorkersAndChunks)
{
    QRandomGenerator random(1214);
    for (int round = 0; round < 600; ++round) {
        // May be zero, so an empty range is covered as well.
        const int rows = random.bounded(60);
        // Hits are rare, common or absent, and often at a chunk's edge.
        const int oneIn = 1 + random.bounded(rows + 2);
        std::vector<bool> passes(static_cast<size_t>(rows));
        for (size_t row = 0; row < passes.size(); ++row)
            passes[row] = random.bounded(oneIn) == 0;
        // first can equal rows, which leaves nothing to search.
        const int first = random.bounded(rows + 1);
        const int workers = 1 + random.bounded(4);
        const int chunkRows = 1 + random.bounded(9);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << rows << " rows from " << first << ", "
                                        << workers << " workers, chunks of " << chunkRows);

        // Atomic because the predicate may run on several workers at once.
        std::atomic<int> outside{0};
        const int found = CRowSearch(workers, chunkRows).FirstPassing(
            first, rows,
            [&](int row) {
                // Any call for a row outside [first, rows) is counted and checked to be zero
                // below.
                if (row < first || row >= rows) {
                    ++outside;
                    return false;
                }
                return bool(passes[size_t(row)]);
            },
            IGNORE_PROGRESS);
        ASSERT_EQ(found, ReferenceFirst(passes, first));
        ASSERT_EQ(outside.load(), 0);
    }
}

TEST(RowSearch, AHitFoundLateInAnEarlierChunkWinsOverOneFoundSoonerInALaterChunk)
{
    // With two workers and chunks of 10, rows 0-9 and 10-19 can be searched at the same time.
    constexpr int CHUNK = 10;
    constexpr int EARLY_ROW = 5;
    constexpr int LATE_ROW = 15;
    std::atomic<bool> lateTested{false};
    std::atomic<bool> waitedInVain{false};
    const int found = CRowSearch(2, CHUNK).FirstPassing(
        0, 3 * CHUNK,
        [&](int row) {
            if (row == LATE_ROW) {
                lateTested = true;
                return true;
            }
            if (row != EARLY_ROW)
                return false;
            // The hit of the second chunk is found, and had time to be
            // taken, before this one is.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Row 5 blocks until row 15 has been tested, with a 10-second cap, so a search that
            // never runs the chunks side by side still ends.
            while (!lateTested && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            waitedInVain = !lateTested;
            // The extra 50 ms gives the later hit time to be recorded before the earlier one is.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return true;
        },
        IGNORE_PROGRESS);
    // Even so, the row from the earlier chunk must be returned.
    EXPECT_EQ(found, EARLY_ROW);
    // The two chunks were searched at once.
    EXPECT_FALSE(waitedInVain.load());
}

TEST(RowSearch, ReportsEveryRowSearchedWhenNoneMatches)
{
    // Keeps the largest done value seen. The compare-exchange loop handles reports that arrive
    // from several threads and out of order.
    std::atomic<qint64> mostDone{0};
    std::atomic<bool> otherTotal{false};
    constexpr int ROWS = 95;
    const int found = CRowSearch(2, 10).FirstPassing(
        3, ROWS, [](int) { return false; },
        [&](qint64 done, qint64 total) {
            // Every report's total must be ROWS minus first, that is 95 - 3 = 92.
            otherTotal = otherTotal || total != ROWS - 3;
            qint64 most = mostDone;
            while (done > most && !mostDone.compare_exchange_weak(most, done)) {
            }
        });
    EXPECT_EQ(found, -1);
    // With no match, done must reach 92, meaning every row from 3 to 94 was searched.
    EXPECT_EQ(mostDone.load(), ROWS - 3);
    EXPECT_FALSE(otherTotal.load());
}

// Notes with the search text, in its other case or in a locked body, in the
// first and the last note and on both sides of chunk edges: the search
// over notes on two workers gives the first in list order, from any row.
TEST(RowSearch, FindsTheFirstMatchingNoteOfAListAcrossChunks)
{
    constexpr int CHUNK = 8;
    // 40 notes make five chunks of 8 rows each.
    constexpr int NOTES = 5 * CHUNK;
    const QString search = QStringLiteral("Oak");
    std::vector<CNoteInfo> notes(size_t(NOTES), CNoteInfo(QString(), QStringLiteral("a title"), QString(),
                                                             QStringLiteral("a body of no tree")));
    // The hits sit at rows 0, 7 and 8 on each side of the first chunk edge, at 24 at a chunk's
    // start, and at 39, the last row. Rows 7 and 39 keep the text in locked bodies, and "OAK",
    // "oak" and "Oaks" differ from "Oak" in case or length.
    const std::vector<std::pair<int, CNoteInfo>> hits = {
        {0, CNoteInfo(QString(), QStringLiteral("oak"), QString(), QString())},
        {CHUNK - 1, CNoteInfo::WithPlainText(QString(), QString(), QString(), QStringLiteral("under the OAK"), NOTE_LOCKED)},
        {CHUNK, CNoteInfo(QString(), QStringLiteral("Oaks"), QString(), QString())},
        {3 * CHUNK, CNoteInfo(QString(), QString(), QString(), QStringLiteral("an oak"))},
        {NOTES - 1, CNoteInfo::WithPlainText(QString(), QStringLiteral("last"), QString(), QStringLiteral("Oak"), NOTE_LOCKED)},
    };
    std::vector<bool> passes(static_cast<size_t>(NOTES));
    for (const auto& [row, note] : hits) {
        notes[size_t(row)] = note;
        passes[size_t(row)] = true;
    }
    const CNoteMatcher matcher(search, false, false);
    // first runs through NOTES itself, where the expected answer is -1.
    for (int first = 0; first <= NOTES; ++first) {
        SCOPED_TRACE(first);
        const int found = CRowSearch(2, CHUNK).FirstPassing(
            first, NOTES, [&](int row) { return matcher.Matches(notes[size_t(row)]); }, IGNORE_PROGRESS);
        EXPECT_EQ(found, ReferenceFirst(passes, first));
    }
}

} // namespace
