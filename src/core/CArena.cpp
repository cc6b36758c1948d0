#include "core/CArena.h"

namespace {

// Large enough that a million notes take a few hundred blocks, small enough
// that the unused end of the last one costs little.
constexpr std::size_t BLOCK_SIZE = 1 << 20;
// A record larger than this gets a block of its own, so that the end of a
// block left unused when a record does not fit is at most this much.
constexpr std::size_t LARGEST_SHARED = BLOCK_SIZE / 32;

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
    Adopt(std::move(block));
    return m_storage.back().get();
}

void CArena::Adopt(std::unique_ptr<char[]>&& block)
{
    // Room first, so that the block moves only once nothing can fail.
    if (m_storage.size() == m_storage.capacity())
        m_storage.reserve(2 * m_storage.size() + 1);
    m_storage.push_back(std::move(block));
}

void CArena::Clear()
{
    m_storage.clear();
    m_next = nullptr;
    m_end = nullptr;
}
