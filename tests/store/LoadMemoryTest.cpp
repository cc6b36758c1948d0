// The memory a load takes, for the valid files that cost the most for
// their size and for files that are refused. The heap is measured through
// AddressSanitizer's allocation hooks, so the cases run in the sanitizer
// build (scripts/test.sh) and are skipped in a plain one.

#include "support/DataFileFixture.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KESTRIN_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRIN_HEAP_HOOKS 1
#endif
#endif

#ifdef KESTRIN_HEAP_HOOKS
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

namespace {

constexpr qint64 MEGABYTE = 1024 * 1024;

// The heap in use and its peak since the last Reset, in bytes.
class HeapWatch
{
public:
    static bool Available()
    {
#ifdef KESTRIN_HEAP_HOOKS
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&Allocated, &Freed) != 0;
        return installed;
#else
        return false;
#endif
    }
    static void Reset() { s_peak = s_inUse.load(); }
    static qint64 PeakGrowth(qint64 inUseBefore) { return s_peak - inUseBefore; }
    static qint64 InUse() { return s_inUse; }

private:
#ifdef KESTRIN_HEAP_HOOKS
    static void Allocated(const volatile void*, std::size_t size)
    {
        const qint64 now = s_inUse += qint64(size);
        if (now > s_peak)
            s_peak = now;
    }
    static void Freed(const volatile void* pointer) { s_inUse -= qint64(__sanitizer_get_allocated_size(pointer)); }
#endif

    static inline std::atomic<qint64> s_inUse{0};
    static inline std::atomic<qint64> s_peak{0};
};

QByteArray Word(quint16 value)
{
    return QByteArray(1, char(value & 0xFF)) + char(value >> 8);
}

// A count as the archive writes it; the counts here are under 2^32.
QByteArray Count(quint32 count)
{
    if (count < 0xFFFF)
        return Word(quint16(count));
    return Word(0xFFFF) + Word(quint16(count & 0xFFFF)) + Word(quint16(count >> 16));
}

// Notes whose four texts are empty 8-bit texts, 10 bytes a note: the most
// notes for the fewest bytes.
QByteArray EmptyNotes(quint32 count)
{
    const QByteArray texts = HexBytes("00 00 00 00 ae 00 00 00");
    QByteArray bytes = Count(count) + HexBytes("ff ff 01 00 09 00 43 4e 6f 74 65 49 6e 66 6f") + texts;
    const QByteArray later = HexBytes("01 80") + texts;
    for (quint32 i = 1; i < count; ++i)
        bytes += later;
    return bytes + HexBytes("00 00");
}

QByteArray EmptyCategories(quint32 count)
{
    return HexBytes("00 00") + Count(count) + QByteArray(qsizetype(count), '\0');
}

// Notes with every text as long as the note dialog lets it be.
QByteArray LongestTexts(int count)
{
    auto wide = [](int length, char16_t unit) {
        QByteArray text = HexBytes("ff fe ff") + (length < 0xFF ? QByteArray(1, char(length)) : '\xff' + Word(quint16(length)));
        for (int i = 0; i < length; ++i)
            text += Word(unit);
        return text;
    };
    const QByteArray texts = wide(22, u'1') + wide(CNoteInfo::TITLE_LIMIT, u't') + wide(CNoteInfo::CATEGORY_LIMIT, u'c')
                             + wide(CNoteInfo::TEXT_LIMIT, u'b') + HexBytes("ae 00 00 00");
    QByteArray bytes = Count(quint32(count)) + HexBytes("ff ff 01 00 09 00 43 4e 6f 74 65 49 6e 66 6f") + texts;
    for (int i = 1; i < count; ++i)
        bytes += HexBytes("01 80") + texts;
    return bytes + HexBytes("00 00");
}

struct MemoryCase
{
    const char* name;
    QByteArray bytes;
    // Whether the file is accepted, and with how many notes and categories;
    // or the start of the refusal's message.
    bool accepted;
    qsizetype notes;
    qsizetype categories;
    QString refusal;
    // Beyond 1.25 times the file's size.
    qint64 allowance;
};

class LoadMemory : public DataFileFixture
{
};

TEST_F(LoadMemory, EveryShapeLoadsOrIsRefusedWithinItsBound)
{
    if (!HeapWatch::Available())
        GTEST_SKIP() << "the heap is measured only under AddressSanitizer";
    const quint32 maxNotes = quint32(CKestrinDoc::MAX_NOTES);
    const quint32 maxCategories = quint32(CKestrinDoc::MAX_CATEGORIES);
    const QByteArray tooMany = EmptyNotes(maxNotes + 1);
    const QByteArray full = EmptyNotes(maxNotes);
    const MemoryCase cases[] = {
        {"the most empty notes", full, true, qsizetype(maxNotes), 0, {}, 64 * MEGABYTE},
        {"the most empty categories", EmptyCategories(maxCategories), true, 0, qsizetype(maxCategories), {}, 64 * MEGABYTE},
        // Long texts are held at their size in the file, with no fixed part.
        {"notes of the longest texts", LongestTexts(2000), true, 2000, 0, {}, 1 * MEGABYTE},
        {"one note too many", tooMany, false, 0, 0, QStringLiteral("count of 1000001 entries is more than the 1000000"),
         1 * MEGABYTE},
        {"more notes than the bytes can hold", Count(maxNotes) + QByteArray(qsizetype(maxNotes), '\0'), false, 0, 0,
         QStringLiteral("count of 1000000 entries is more than the 1000000 bytes that follow"), 1 * MEGABYTE},
        {"empty notes cut in half", full.left(full.size() / 2), false, 0, 0, QStringLiteral("file ends early"),
         64 * MEGABYTE},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(c.bytes);
        const qint64 before = HeapWatch::InUse();
        HeapWatch::Reset();
        {
            CKestrinDoc doc;
            const bool opened = doc.OpenDocument(path);
            ASSERT_EQ(opened, c.accepted) << qPrintable(doc.ErrorString());
            if (opened) {
                EXPECT_EQ(doc.GetNoteCount(), c.notes);
                EXPECT_EQ(doc.GetCategoryCount(), c.categories);
            } else {
                EXPECT_TRUE(doc.ErrorString().startsWith(c.refusal)) << qPrintable(doc.ErrorString());
            }
        }
        const qint64 bound = c.bytes.size() * 5 / 4 + c.allowance;
        EXPECT_LE(HeapWatch::PeakGrowth(before), bound)
            << "the load took " << HeapWatch::PeakGrowth(before) << " bytes at its peak for a file of " << c.bytes.size();
    }
}

} // namespace
