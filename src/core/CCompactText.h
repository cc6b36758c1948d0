#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstring>
#include <limits>
#include <new>

class CArena;

// A text of 16-bit code units held in one pointer, for records that keep
// many texts: a note keeps four, and a notebook may hold a million notes.
// An empty text takes no memory beyond the pointer. A longer one is a
// block of its length and its units, either on the heap, owned by the text,
// or in an arena (see CArena), where loading a file places it beside the
// texts read before it at the cost of no allocation of its own, or leaves
// it where the file's bytes were read (SetInArena).
//
// Texts are values. Each text owns its characters: changing them in place
// (data()) changes no other text, and every copy, into another CCompactText
// or a QString, copies the characters and never refers to the arena, even
// when the text is moved. A text in an arena is therefore the only thing
// that points into it, and stays valid as long as its record does provided
// the owner of the records keeps the arena until they are destroyed (the
// document destroys its notes before it clears its arena).
//
// QStringView takes a CCompactText directly (it has data(), size(), begin()
// and end()), so texts are compared and searched without a copy.
class CCompactText
{
public:
    static constexpr qsizetype MAX_LENGTH = std::numeric_limits<quint32>::max();

    CCompactText() noexcept = default;
    explicit CCompactText(QStringView text);
    CCompactText(const CCompactText& other);
    CCompactText(CCompactText&& other);
    CCompactText& operator=(const CCompactText& other);
    CCompactText& operator=(CCompactText&& other);
    CCompactText& operator=(QStringView text);
    ~CCompactText();

    // Replaces the text with length units that the caller then writes
    // through the pointer returned (nullptr for length 0): in the arena when
    // one is given, else on the heap. The length is at most MAX_LENGTH.
    char16_t* SetLength(qsizetype length, CArena* arena);
    // Makes the text the length units (at least one) already at units, in
    // memory an arena keeps, which the text then owns as it owns a block
    // placed in the arena: the four bytes in front of the units are taken
    // for its length. The units are aligned as char16_t.
    void SetInArena(char16_t* units, qsizetype length) noexcept
    {
        Q_ASSERT(length > 0 && length <= MAX_LENGTH);
        Q_ASSERT(reinterpret_cast<quintptr>(units) % alignof(char16_t) == 0);
        Release();
        char* const block = reinterpret_cast<char*>(units) - LENGTH_BYTES;
        const quint32 stored = quint32(length);
        std::memcpy(block, &stored, LENGTH_BYTES);
        m_bits = reinterpret_cast<quintptr>(block) | IN_ARENA;
    }

    void clear() noexcept { Release(); }

    bool isEmpty() const noexcept { return m_bits == 0; }
    qsizetype size() const noexcept { return isEmpty() ? 0 : qsizetype(Length()); }
    const char16_t* data() const noexcept { return isEmpty() ? nullptr : Units(); }
    // The units, to change in place.
    char16_t* data() noexcept { return isEmpty() ? nullptr : Units(); }
    const char16_t* begin() const noexcept { return data(); }
    const char16_t* end() const noexcept { return data() + size(); }

    // A QString of its own with the same characters; an empty text gives a
    // null QString, as an empty text read from a file always has.
    operator QString() const;

    friend bool operator==(const CCompactText& a, const CCompactText& b) noexcept
    {
        return QStringView(a) == QStringView(b);
    }
    friend bool operator==(const CCompactText& a, const QString& b) noexcept
    {
        return QStringView(a) == QStringView(b);
    }

private:
    // A block is the length, 4 bytes copied in and out as they are, then the
    // units. Blocks are aligned as the units are, to 2 bytes, so the low bit
    // of their address is free to say where the block lives.
    static constexpr size_t LENGTH_BYTES = sizeof(quint32);
    static constexpr quintptr IN_ARENA = 1;

    char* Block() const noexcept { return reinterpret_cast<char*>(m_bits & ~IN_ARENA); }
    quint32 Length() const noexcept
    {
        quint32 length;
        std::memcpy(&length, Block(), LENGTH_BYTES);
        return length;
    }
    char16_t* Units() const noexcept { return reinterpret_cast<char16_t*>(Block() + LENGTH_BYTES); }
    bool InArena() const noexcept { return (m_bits & IN_ARENA) != 0; }
    void Release() noexcept
    {
        if (m_bits != 0 && !InArena())
            ::operator delete(Block());
        m_bits = 0;
    }

    quintptr m_bits = 0;
};
