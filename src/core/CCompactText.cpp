/*
 * Every way in goes through SetLength or the QStringView assignment, and both release the old
 * block before they take a new one. A move takes over the pointer only when the block is on the
 * heap; a text in an arena is copied onto the heap instead, so the moved-from record keeps its own
 * arena block.
 */
#include "core/CCompactText.h"

#include "core/CArena.h"

#include <cstring>
#include <utility>

CCompactText::CCompactText(QStringView text)
{
    // SetLength returns nullptr for an empty view, so an empty text takes no block and nothing is
    // copied.
    if (char16_t* const units = SetLength(text.size(), nullptr))
        std::memcpy(units, text.utf16(), size_t(text.size()) * sizeof(char16_t));
}

CCompactText::CCompactText(const CCompactText& other)
    : CCompactText(QStringView(other))
{
}

CCompactText::CCompactText(CCompactText&& other)
{
    // A text in an arena is copied, so that nothing but the record it was
    // loaded into ever points into the arena.
    if (other.InArena())
        *this = QStringView(other);
    else
        std::swap(m_bits, other.m_bits);
}

CCompactText& CCompactText::operator=(const CCompactText& other)
{
    return *this = QStringView(other);
}

CCompactText& CCompactText::operator=(CCompactText&& other)
{
    if (other.InArena())
        return *this = QStringView(other);
    // Without this check a self-move would release the block and then swap the zero back in, and
    // the text would be lost.
    if (this != &other) {
        Release();
        std::swap(m_bits, other.m_bits);
    }
    return *this;
}

CCompactText& CCompactText::operator=(QStringView text)
{
    // The copy is made first: the view may show this very text.
    CCompactText copy(text);
    Release();
    std::swap(m_bits, copy.m_bits);
    return *this;
}

CCompactText::~CCompactText()
{
    Release();
}

char16_t* CCompactText::SetLength(qsizetype length, CArena* arena)
{
    Release();
    if (length == 0)
        return nullptr;
    Q_ASSERT(length > 0 && length <= MAX_LENGTH);
    // A text of 3 units takes 4 + 3 * 2 = 10 bytes: the stored length, then the units.
    const size_t bytes = LENGTH_BYTES + size_t(length) * sizeof(char16_t);
    void* const block = arena ? arena->Allocate(bytes, alignof(char16_t)) : ::operator new(bytes);
    const quint32 stored = quint32(length);
    std::memcpy(block, &stored, LENGTH_BYTES);
    m_bits = reinterpret_cast<quintptr>(block) | (arena ? IN_ARENA : 0);
    return Units();
}

CCompactText::operator QString() const
{
    if (isEmpty())
        return QString();
    return QString(reinterpret_cast<const QChar*>(Units()), size());
}
