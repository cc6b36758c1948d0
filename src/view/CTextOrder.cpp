#include "view/CTextOrder.h"

#include <QtGlobal>

#include <algorithm>

namespace {

constexpr qsizetype UNITS_PER_WORD = 4;
constexpr qsizetype UNITS_PER_CHUNK = 2 * UNITS_PER_WORD;
// How many texts ahead of the one being read the next ones are asked for.
constexpr size_t TEXTS_AHEAD = 8;

// One text's eight folded units from a depth on, first unit highest; past
// the text's end, or its first NUL, every unit is 0, the smallest.
struct Entry
{
    quint64 high = 0;
    quint64 low = 0;
    int place = 0;

    bool SameChunk(const Entry& other) const { return high == other.high && low == other.low; }
    bool operator<(const Entry& other) const
    {
        return high != other.high ? high < other.high : low < other.low;
    }
    // A text that has ended within the chunk is not longer than it: runs of
    // such texts are equal.
    bool GoesOn() const { return (low & 0xffff) != 0; }
};

// A run of entries that agree in their chunks before depth.
struct Run
{
    size_t begin;
    size_t end;
    qsizetype depth;
};

void ReadChunk(QStringView text, qsizetype depth, Entry& entry)
{
    entry.high = 0;
    entry.low = 0;
    const qsizetype from = depth * UNITS_PER_CHUNK;
    bool ended = false;
    for (qsizetype i = 0; i < UNITS_PER_CHUNK; ++i) {
        const qsizetype at = from + i;
        const quint64 unit = ended || at >= text.size() ? 0 : text[at].toLower().unicode();
        ended = unit == 0;
        quint64& word = i < UNITS_PER_WORD ? entry.high : entry.low;
        word = (word << 16) | unit;
    }
}

// Reads the run's chunks at its depth and sorts the run by them.
void SortRun(const std::vector<QStringView>& texts, std::vector<Entry>& entries, const Run& run)
{
    const qsizetype from = run.depth * UNITS_PER_CHUNK;
    for (size_t i = run.begin; i < run.end; ++i) {
        if (i + TEXTS_AHEAD < run.end) {
            const QStringView ahead = texts[size_t(entries[i + TEXTS_AHEAD].place)];
            __builtin_prefetch(ahead.data() + std::min(from, ahead.size()));
        }
        ReadChunk(texts[size_t(entries[i].place)], run.depth, entries[i]);
    }
    std::sort(entries.begin() + qsizetype(run.begin), entries.begin() + qsizetype(run.end));
}

} // namespace

std::vector<int> CTextOrder::Of(const std::vector<QStringView>& texts)
{
    std::vector<Entry> entries(texts.size());
    for (size_t place = 0; place < texts.size(); ++place)
        entries[place].place = int(place);
    // Runs still to sort, deepest last, so that the list stays short.
    std::vector<Run> pending{{0, entries.size(), 0}};
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        SortRun(texts, entries, run);
        for (size_t begin = run.begin; begin < run.end;) {
            size_t end = begin + 1;
            while (end < run.end && entries[end].SameChunk(entries[begin]))
                ++end;
            if (end - begin > 1 && entries[begin].GoesOn())
                pending.push_back({begin, end, run.depth + 1});
            begin = end;
        }
    }
    std::vector<int> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries)
        order.push_back(entry.place);
    return order;
}
