#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator calls these hooks on every allocation and on
// every free, before the memory is given back.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                              void (*freeHook)(const volatile void*));
int __sanitizer_get_ownership(const volatile void* pointer);
size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

enum class FreedBufferFate { NotFreed, FreedWiped, FreedWithData };

// One watched buffer.
struct FreedBufferSlot
{
    const char* data = nullptr;
    size_t size = 0;
    std::atomic<FreedBufferFate> fate{FreedBufferFate::NotFreed};
};

// Tells what the buffers of a test held when they were freed: only zeros,
// or what they held before. Every free of the process is seen, whoever
// frees (Qt's own code included), so a test learns whether a text was
// wiped before its memory went back, not only whether the wiping function
// ran. Works in builds with AddressSanitizer only; elsewhere Available()
// says so.
class FreedBufferWatch
{
public:
    using Fate = FreedBufferFate;

    static constexpr bool Available()
    {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#else
        return false;
#endif
    }

    FreedBufferWatch()
    {
#if defined(__SANITIZE_ADDRESS__)
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        Q_UNUSED(installed);
#endif
        s_count = 0;
        s_patternSize = 0;
        s_active = true;
    }
    ~FreedBufferWatch() { s_active = false; }
    FreedBufferWatch(const FreedBufferWatch&) = delete;
    FreedBufferWatch& operator=(const FreedBufferWatch&) = delete;

    // Watches the bytes of a live buffer; false when no room is left.
    bool Watch(const void* data, qsizetype size)
    {
        const int index = s_count;
        if (index >= int(s_slots.size()) || !data || size <= 0)
            return false;
        s_slots[size_t(index)].data = static_cast<const char*>(data);
        s_slots[size_t(index)].size = size_t(size);
        s_slots[size_t(index)].fate = Fate::NotFreed;
        s_count = index + 1;
        return true;
    }

    // Counts from here on the freed blocks that hold these bytes anywhere,
    // whoever made them, until StopLooking.
    void LookFor(const QByteArray& pattern)
    {
        StopLooking();
        s_sightings = 0;
        const size_t size = std::min(size_t(pattern.size()), s_pattern.size());
        std::copy_n(pattern.constData(), size, s_pattern.begin());
        s_patternSize = size;
    }
    void StopLooking() { s_patternSize = 0; }
    int Sightings() const { return s_sightings; }

    // What happened to the watched buffer that starts at data.
    Fate FateOf(const void* data) const
    {
        for (int i = 0; i < s_count; ++i) {
            if (s_slots[size_t(i)].data == data)
                return s_slots[size_t(i)].fate;
        }
        return Fate::NotFreed;
    }

private:
    static void OnMalloc(const volatile void*, size_t) {}

    // Runs inside free: allocates nothing and takes no lock.
    static void OnFree(const volatile void* block)
    {
#if defined(__SANITIZE_ADDRESS__)
        if (!s_active || !__sanitizer_get_ownership(block))
            return;
        const auto* start = const_cast<const char*>(static_cast<const volatile char*>(block));
        const size_t blockSize = __sanitizer_get_allocated_size(block);
        const size_t patternSize = s_patternSize;
        if (patternSize > 0 && ::memmem(start, blockSize, s_pattern.data(), patternSize))
            ++s_sightings;
        for (int i = 0; i < s_count; ++i) {
            FreedBufferSlot& slot = s_slots[size_t(i)];
            if (slot.fate != Fate::NotFreed || slot.data < start || slot.data + slot.size > start + blockSize)
                continue;
            bool zero = true;
            for (size_t byte = 0; byte < slot.size && zero; ++byte)
                zero = slot.data[byte] == 0;
            slot.fate = zero ? Fate::FreedWiped : Fate::FreedWithData;
        }
#else
        Q_UNUSED(block);
#endif
    }

    static inline std::array<FreedBufferSlot, 8> s_slots;
    static inline std::atomic<int> s_count{0};
    static inline std::atomic<bool> s_active{false};
    static inline std::array<char, 256> s_pattern{};
    static inline std::atomic<size_t> s_patternSize{0};
    static inline std::atomic<int> s_sightings{0};
};
