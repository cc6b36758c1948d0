/*
 * Tests whether a search text occurs in a UTF-16 text, reading stored units through an XOR mask
 * and, when folding, through CFoldTable. The constructor fixes the search text, the stored units
 * that can give its first and last unit, and the scan. The scan takes eight places at once when
 * each end has at most four such units, else it goes place by place. Block scans keep only lanes
 * whose ends match and leave the full comparison to MatchesAt.
 */
#include "view/CTextFinder.h"

#include "view/CFoldTable.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace {

// Eight code units side by side, compared all at once: one SSE2 register.
using Lanes = quint16 __attribute__((vector_size(16)));
constexpr qsizetype LANES = 8;

Lanes Load(const char16_t* at)
{
    Lanes lanes;
    // memcpy loads eight units from any address, aligned or not.
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

// All ones in the lanes that hold one of the first Count units.
template <int Count, size_t Size>
Lanes OneOf(Lanes lanes, const std::array<char16_t, Size>& units)
{
    static_assert(Count <= int(Size));
    Lanes hits{};
    for (int index = 0; index < Count; ++index)
        hits |= Lanes(lanes == (Lanes{} + quint16(units[size_t(index)])));
    return hits;
}

bool AnyLane(Lanes lanes)
{
    quint64 words[sizeof(Lanes) / sizeof(quint64)];
    std::memcpy(words, &lanes, sizeof words);
    return (words[0] | words[1]) != 0;
}

} // namespace

CTextFinder::CTextFinder(QStringView wanted, bool fold, char16_t mask)
    : m_wanted(wanted.utf16(), wanted.utf16() + wanted.size())
    , m_bFold(fold)
    , m_mask(mask)
{
    if (m_wanted.empty())
        return;
    // Without folding, the mask is applied to the search text once, so stored units compare as
    // they are. With folding, it is removed from each stored unit instead, since folding needs the
    // plain unit.
    if (!m_bFold)
        std::ranges::for_each(m_wanted, [mask](char16_t& unit) { unit ^= mask; });
    m_first = VariantsOf(m_wanted.front());
    m_last = VariantsOf(m_wanted.back());
    // Texts of more variants are rare enough to be read place by place.
    if (m_first.count == 0 || m_last.count == 0)
        return;
    switch (std::max(m_first.count, m_last.count)) {
    case 1:
        m_scan = &CTextFinder::ScanBlocks<1>;
        break;
    case 2:
        m_scan = &CTextFinder::ScanBlocks<2>;
        break;
    default:
        m_scan = &CTextFinder::ScanBlocks<Variants::MOST>;
        break;
    }
}

bool CTextFinder::IsIn(QStringView text) const
{
    // The empty text is in every text, the empty one included.
    if (m_wanted.empty())
        return true;
    const qsizetype starts = text.size() - qsizetype(m_wanted.size()) + 1;
    if (starts <= 0)
        return false;
    // A block load reads eight units from a place and from that place plus the search length minus
    // one, so it needs eight places. For example, a text of 10 units and a search of 3 give 8
    // places, and the last load ends exactly at unit 10.
    return starts >= LANES ? (this->*m_scan)(text.utf16(), starts) : ScanEachPlace(text.utf16(), starts);
}

CTextFinder::Variants CTextFinder::VariantsOf(char16_t wanted) const
{
    Variants variants;
    const auto add = [&variants](char16_t stored) {
        // A fifth variant sets count to 0, which the constructor takes to mean place-by-place
        // scanning.
        if (variants.count == Variants::MOST) {
            variants.count = 0;
            return false;
        }
        variants.units[size_t(variants.count++)] = stored;
        return true;
    };
    if (!m_bFold) {
        add(wanted);
    } else {
        const CFoldTable& table = CFoldTable::Instance();
        for (quint32 unit = table.FirstFoldingTo(wanted); unit != CFoldTable::NONE;
             unit = table.NextFoldingAlike(char16_t(unit))) {
            if (!add(char16_t(unit ^ m_mask)))
                break;
        }
    }
    // Spare slots repeat the first variant, so OneOf with a larger Count only tests that unit
    // again.
    std::fill(variants.units.begin() + std::max(variants.count, 1), variants.units.end(), variants.units[0]);
    return variants;
}

bool CTextFinder::MatchesAt(const char16_t* at) const
{
    if (!m_bFold)
        return std::equal(m_wanted.begin(), m_wanted.end(), at);
    const CFoldTable& table = CFoldTable::Instance();
    return std::equal(m_wanted.begin(), m_wanted.end(), at,
                      [&table, mask = m_mask](char16_t wanted, char16_t stored) {
                          return table.Fold(char16_t(stored ^ mask)) == wanted;
                      });
}

bool CTextFinder::ScanEachPlace(const char16_t* text, qsizetype starts) const
{
    for (qsizetype place = 0; place < starts; ++place) {
        if (MatchesAt(text + place))
            return true;
    }
    return false;
}

template <int Count>
bool CTextFinder::ScanBlocks(const char16_t* text, qsizetype starts) const
{
    qsizetype from = 0;
    for (; from + LANES <= starts; from += LANES) {
        if (BlockMatches<Count>(text, from))
            return true;
    }
    // The places left over are taken with the last eight, a few of them
    // a second time.
    return from < starts && BlockMatches<Count>(text, starts - LANES);
}

template <int Count>
bool CTextFinder::BlockMatches(const char16_t* text, qsizetype from) const
{
    const qsizetype lastOffset = qsizetype(m_wanted.size()) - 1;
    const Lanes places = OneOf<Count>(Load(text + from), m_first.units)
                         & OneOf<Count>(Load(text + from + lastOffset), m_last.units);
    if (!AnyLane(places))
        return false;
    for (qsizetype lane = 0; lane < LANES; ++lane) {
        if (places[lane] != 0 && MatchesAt(text + from + lane))
            return true;
    }
    return false;
}
