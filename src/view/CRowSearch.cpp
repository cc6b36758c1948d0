#include "view/CRowSearch.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int NO_HIT = std::numeric_limits<int>::max();

} // namespace

// What the workers of one search share.
struct CRowSearch::Shared
{
    int first;
    int end;
    // The next chunk to take, counted from the first row.
    std::atomic<qint64> nextChunk{0};
    // The earliest hit so far.
    std::atomic<int> hit{NO_HIT};
    std::atomic<qint64> done{0};
};

CRowSearch::CRowSearch(int workers, int chunkRows)
    : m_nWorkers(std::max(workers, 1))
    , m_nChunkRows(std::max(chunkRows, 1))
{
}

int CRowSearch::FirstPassing(int first, int end, const RowTest& test, const Progress& progress) const
{
    if (first >= end)
        return -1;
    Shared shared;
    shared.first = first;
    shared.end = end;
    const qint64 chunks = (qint64(end) - first + m_nChunkRows - 1) / m_nChunkRows;
    const int helpers = int(std::min<qint64>(m_nWorkers, chunks)) - 1;
    {
        std::vector<std::jthread> threads;
        threads.reserve(size_t(helpers));
        try {
            for (int index = 0; index < helpers; ++index)
                threads.emplace_back([this, &shared, &test, &progress] { Work(shared, test, progress); });
        } catch (const std::system_error&) {
            // Fewer helpers: the chunks they would have taken are taken by
            // the workers there are.
        }
        Work(shared, test, progress);
    }
    const int hit = shared.hit.load();
    return hit == NO_HIT ? -1 : hit;
}

void CRowSearch::Work(Shared& shared, const RowTest& test, const Progress& progress) const
{
    const qint64 total = qint64(shared.end) - shared.first;
    for (;;) {
        const qint64 start = shared.first + shared.nextChunk.fetch_add(1) * m_nChunkRows;
        // Chunks are taken in list order: every later one starts later
        // still.
        if (start >= shared.end || start > shared.hit.load())
            return;
        const int stop = int(std::min<qint64>(start + m_nChunkRows, shared.end));
        for (int row = int(start); row < stop; ++row) {
            if (row > shared.hit.load(std::memory_order_relaxed))
                return;
            if (test(row)) {
                int earliest = shared.hit.load();
                while (row < earliest && !shared.hit.compare_exchange_weak(earliest, row)) {
                }
                return;
            }
        }
        progress(shared.done += stop - start, total);
    }
}
