/*
 * Sorts places by an integer rank from each key's seconds, then reorders each run of equal rank by
 * text through CTextOrder. Texts that do not read share the largest rank and so form one run at
 * the end, in text order.
 */
#include "view/CTimeOrder.h"

#include "view/CTextOrder.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace {

struct Entry
{
    // The moment; texts that do not read rank after every moment.
    quint64 rank;
    int place;
};

quint64 RankOf(const CNoteTimeKey& key)
{
    return key.Seconds() >= 0 ? quint64(key.Seconds()) : std::numeric_limits<quint64>::max();
}

// Puts the run of equal moments in the order of their texts.
void OrderByText(const std::vector<CNoteTimeKey>& keys, std::vector<Entry>& entries, size_t begin, size_t end)
{
    std::vector<QStringView> texts;
    texts.reserve(end - begin);
    for (size_t i = begin; i < end; ++i)
        texts.push_back(keys[size_t(entries[i].place)].Text());
    const std::vector<int> byText = CTextOrder::Of(texts);
    // byText holds places within the run, counted from begin, so the run is copied before it is
    // overwritten from the copy.
    const std::vector<Entry> run(entries.begin() + qsizetype(begin), entries.begin() + qsizetype(end));
    for (size_t i = 0; i < byText.size(); ++i)
        entries[begin + i] = run[size_t(byText[i])];
}

} // namespace

std::vector<int> CTimeOrder::Of(const std::vector<CNoteTimeKey>& keys)
{
    std::vector<Entry> entries;
    entries.reserve(keys.size());
    for (size_t place = 0; place < keys.size(); ++place)
        entries.push_back({RankOf(keys[place]), int(place)});
    // Ties need no stable order, since each tied run is reordered next.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
    for (size_t begin = 0; begin < entries.size();) {
        size_t end = begin + 1;
        while (end < entries.size() && entries[end].rank == entries[begin].rank)
            ++end;
        // A run of one is already in place.
        if (end - begin > 1)
            OrderByText(keys, entries, begin, end);
        begin = end;
    }
    std::vector<int> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries)
        order.push_back(entry.place);
    return order;
}
