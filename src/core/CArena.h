#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Memory for many small records that live and die together, such as the
// notes of a document and their texts: taken from large blocks in order,
// never given back one by one, and all given back at once by Clear or the
// destructor. Loading a file then costs one allocation per block rather
// than several per note, and no bookkeeping per record.
//
// Whoever places records here ends their use before Clear: the arena does
// not run their destructors.
class CArena
{
public:
    CArena() = default;
    CArena(const CArena&) = delete;
    CArena& operator=(const CArena&) = delete;

    // Room for size bytes aligned to alignment (a power of two, at most
    // that of std::max_align_t). Throws std::bad_alloc when memory runs out.
    void* Allocate(std::size_t size, std::size_t alignment)
    {
        const std::size_t padding = (0 - reinterpret_cast<std::uintptr_t>(m_next)) & (alignment - 1);
        if (m_next && padding + size <= std::size_t(m_end - m_next)) {
            char* const place = m_next + padding;
            m_next = place + size;
            return place;
        }
        return AllocateInNewBlock(size);
    }

    // A new T made in the arena.
    template <typename T, typename... Args>
    T* Create(Args&&... args)
    {
        return new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // Takes a block for records to use, such as a buffer a
    // file is read into whose bytes texts use in place, to give it back
    // with the arena's own blocks. When it throws std::bad_alloc, the block
    // stays with the caller.
    void Adopt(std::unique_ptr<char[]>&& block);

    // Gives every block back.
    void Clear();

private:
    void* AllocateInNewBlock(std::size_t size);
    void* AllocateBlock(std::size_t size);

    std::vector<std::unique_ptr<char[]>> m_storage;
    char* m_next = nullptr;
    char* m_end = nullptr;
};
