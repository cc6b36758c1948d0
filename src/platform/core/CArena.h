#pragma once

#include <QtGlobal>

#include <cstddef>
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
    void* Allocate(std::size_t size, std::size_t alignment);

    // A new T made in the arena.
    template <typename T, typename... Args>
    T* Create(Args&&... args)
    {
        return new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // Whether the address lies in memory this arena handed out.
    bool Owns(const void* address) const;
    // Gives every block back.
    void Clear();

private:
    struct Block
    {
        const char* start;
        std::size_t size;
    };

    void* AllocateBlock(std::size_t size);

    std::vector<std::unique_ptr<char[]>> m_storage;
    // Every block by its start address, for Owns.
    std::vector<Block> m_byAddress;
    char* m_next = nullptr;
    char* m_end = nullptr;
};
