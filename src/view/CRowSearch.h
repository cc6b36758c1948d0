#pragma once

#include <QtGlobal>

#include <functional>

// The first row of a list, in list order, that passes a test, with the
// rows shared among workers: the range is cut into chunks of rows that the
// workers take one after another in list order. A hit ends its worker and
// every chunk after it, while the chunks before it are still searched to
// the end, so a hit a worker finds late in an earlier chunk wins over one
// found sooner in a later chunk.
//
// The test is called from every worker at once, and must only read.
class CRowSearch
{
public:
    using RowTest = std::function<bool(int row)>;
    // How many rows of how many have been searched, from any worker.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // A fraction of a millisecond of notes: small enough that a hit near
    // the top comes about as soon as with one worker, large enough that
    // taking a chunk costs nothing beside searching it.
    static constexpr int CHUNK_ROWS = 1024;

    // At most workers threads, the calling one among them: a list of a
    // single chunk is searched on the calling thread alone.
    explicit CRowSearch(int workers, int chunkRows = CHUNK_ROWS);

    // The first row from first up to before end that passes the test, or -1.
    int FirstPassing(int first, int end, const RowTest& test, const Progress& progress) const;

private:
    struct Shared;
    void Work(Shared& shared, const RowTest& test, const Progress& progress) const;

    int m_nWorkers;
    int m_nChunkRows;
};
