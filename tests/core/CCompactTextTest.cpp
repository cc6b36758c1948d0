/*
 * Checks a compact text type that keeps UTF-16 code units either in an arena or on the heap, and
 * the arena that supplies its room. PlaceInArena fills a text the way loading does: it copies
 * units into the room that SetLength hands out from the arena. The tests compare arena and heap
 * texts with QString and QStringView. They also check that copies and QString conversions still
 * own their characters after the arena is cleared, and that writes through data() reach no copy.
 * The last test writes a distinct byte into every record the arena allocates and reads each one
 * back, so overlapping records show up.
 */
#include "core/CArena.h"
#include "core/CCompactText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A text placed in the arena as loading places it.
void PlaceInArena(CCompactText& text, QStringView units, CArena& arena)
{
    // SetLength returns the place the units go. The byte count is the size times 2 because each
    // UTF-16 unit takes two bytes, so three units copy six bytes.
    std::memcpy(text.SetLength(units.size(), &arena), units.utf16(), size_t(units.size()) * 2);
}

TEST(CCompactText, HoldsEveryCodeUnitAndComparesWithQString)
{
    // The length 5 is passed so that the NUL unit does not end the string. The units include a
    // lone surrogate, a NUL and U+FFFF, which a text holding every code unit must keep unchanged.
    const QString units = QString::fromUtf16(u"a\xD800" u"b\x0000\xFFFF", 5);
    CArena arena;
    CCompactText inArena;
    PlaceInArena(inArena, units, arena);
    const CCompactText onHeap(units);
    // The same checks run on both kinds of storage, so an arena text and a heap text must behave
    // alike.
    for (const CCompactText* text : {static_cast<const CCompactText*>(&inArena), &onHeap}) {
        EXPECT_EQ(text->size(), 5);
        EXPECT_EQ(*text, units);
        EXPECT_EQ(QString(*text), units);
        EXPECT_TRUE(QStringView(*text) == QStringView(units));
    }
    EXPECT_EQ(inArena, onHeap);
    // A shorter QString that matches only the first unit must not compare equal, so the length
    // counts too.
    EXPECT_FALSE(inArena == QStringLiteral("a"));
}

TEST(CCompactText, AnEmptyTextIsANullQStringAndTakesNoBlock)
{
    CArena arena;
    CCompactText text;
    // A length of zero takes no room, so nullptr comes back and the arena is left untouched.
    EXPECT_EQ(text.SetLength(0, &arena), nullptr);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(QString(text).isNull());
    EXPECT_EQ(text, QString());
    EXPECT_TRUE(QStringView(text).isEmpty());
    text = QStringLiteral("x");
    // Assigning a null QString after a real one must empty the text again.
    text = QString();
    EXPECT_TRUE(text.isEmpty());
}

// A copy must own its characters: after the text and its arena are gone,
// every copy still reads as before (AddressSanitizer reports a copy that
// points into the freed arena).
TEST(CCompactText, CopiesOutliveTheTextAndItsArena)
{
    const QString expected = QStringLiteral("kept after the document is gone");
    QString asQString;
    CCompactText copied;
    CCompactText moved;
    {
        auto arena = std::make_unique<CArena>();
        auto original = std::make_unique<CCompactText>();
        PlaceInArena(*original, expected, *arena);
        asQString = *original;
        copied = *original;
        // The conversion, the copy and the move all happen before the original is reset and the
        // arena cleared. If any of them still pointed into the arena, it would then read freed
        // memory.
        moved = std::move(*original);
        original.reset();
        arena->Clear();
    }
    EXPECT_EQ(asQString, expected);
    EXPECT_EQ(copied, expected);
    EXPECT_EQ(moved, expected);
}

TEST(CCompactText, AChangeInPlaceChangesNoCopy)
{
    CArena arena;
    CCompactText text;
    PlaceInArena(text, u"abc", arena);
    const QString before = text;
    const CCompactText copy = text;
    // Writing through data() changes only this text. The QString and the CCompactText made earlier
    // must keep their own units.
    text.data()[1] = u'X';
    EXPECT_EQ(text, QStringLiteral("aXc"));
    EXPECT_EQ(before, QStringLiteral("abc"));
    EXPECT_EQ(copy, QStringLiteral("abc"));
}

TEST(CCompactText, AssigningFromItselfKeepsTheText)
{
    CCompactText text(u"same");
    // The view points into the text's own units, so the assignment must read them before it
    // replaces them.
    text = QStringView(text);
    EXPECT_EQ(text, QStringLiteral("same"));
    const CCompactText& alias = text;
    text = alias;
    EXPECT_EQ(text, QStringLiteral("same"));
}

TEST(CArena, HandsOutAlignedRoomThatNoOtherRecordShares)
{
    CArena arena;
    struct Case
    {
        std::size_t size;
        std::size_t alignment;
    };
    // Small records share blocks; a large one gets a block of its own.
    const Case cases[] = {{1, 1}, {6, 4}, {48, 8}, {3, 2}, {5 << 20, 8}, {16, 16}};
    // The 5 << 20 case asks for 5 MiB, far more than the small records around it.
    std::vector<char*> places;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char* const place = static_cast<char*>(arena.Allocate(c.size, c.alignment));
        // Every returned address must be a multiple of the requested alignment, for example 16 in
        // the last case.
        EXPECT_EQ(reinterpret_cast<quintptr>(place) % c.alignment, 0u);
        // The sanitizer reports a write past what the arena holds.
        std::memset(place, int(0x50 + places.size()), c.size);
        places.push_back(place);
    }
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(cases[i].size);
        // Each record was filled with 0x50 plus its index, so record 2 must still hold 48 bytes of
        // 0x52. A record overlapping it would have overwritten some of them.
        const std::string expected(cases[i].size, char(0x50 + i));
        EXPECT_EQ(std::string(places[i], cases[i].size), expected) << "a later record took this one's room";
    }
}

} // namespace
