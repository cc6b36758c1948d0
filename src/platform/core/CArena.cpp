#include "platform/core/CArena.h"

#include <algorithm>
#include <functional>

namespace {

// Large enough that a million notes take a few hundred blocks, small enough
// that the unused end of the last one costs little.
constexpr std::size_t BLOCK_SIZE = 1 << 20;
// A record larger than this gets a block of its own, so that the end of a
// block left unused when a record does not fit is at most this much.
constexpr std::size_t LARGEST_SHARED = BLOCK_SIZE / 32;

template <typename T>
void ReserveOneMore(std::vector<T>& list)
{
    if (list.size() == list.capacity())
        list.reserve(2 * list.size() + 1);
}

} // namespace

void* CArena::AllocateInNewBlock(std::size_t size)
{
    if (size > LARGEST_SHARED)
        return AllocateBlock(size);
    char* const block = static_cast<char*>(AllocateBlock(BLOCK_SIZE));
    // A new block starts at the alignment of new[], which serves any record.
    m_next = block + size;
    m_end = block + BLOCK_SIZE;
    return block;
}

void* CArena::AllocateBlock(std::size_t size)
{
    // Not zeroed: a page of the block costs memory only once it is written.
    std::unique_ptr<char[]> block(new char[size]);
    Adopt(std::move(block), size);
    return m_storage.back().get();
}

void CArena::Adopt(std::unique_ptr<char[]>&& block, std::size_t size)
{
    // Room first, so that nothing after it can fail.
    ReserveOneMore(m_storage);
    ReserveOneMore(m_byAddress);
    const Block entry{block.get(), size};
    m_storage.push_back(std::move(block));
    const auto place = std::upper_bound(m_byAddress.begin(), m_byAddress.end(), entry,
                                        [](const Block& a, const Block& b) {
                                            return std::less<const char*>()(a.start, b.start);
                                        });
    m_byAddress.insert(place, entry);
}

bool CArena::Owns(const void* address) const
{
    const char* const byte = static_cast<const char*>(address);
    const std::less<const char*> before;
    // The last block that starts at or before the address.
    const auto after = std::upper_bound(m_byAddress.begin(), m_byAddress.end(), byte,
                                        [&before](const char* a, const Block& b) { return before(a, b.start); });
    if (after == m_byAddress.begin())
        return false;
    const Block& block = *std::prev(after);
    return before(byte, block.start + block.size);
}

void CArena::Clear()
{
    m_storage.clear();
    m_byAddress.clear();
    m_next = nullptr;
    m_end = nullptr;
}
