#pragma once

#include <QtGlobal>

#include <array>

// Every UTF-16 code unit as QChar::toCaseFolded folds it, looked up rather
// than worked out: Find without "match case" folds each unit it reads. A
// surrogate half folds to itself. The other way round, the units that fold
// to one unit are listed, for searching a text for all of them at once.
// Built once, on first use, and only read from then on, by any thread.
class CFoldTable
{
public:
    // After the last unit that folds to a unit.
    static constexpr quint32 NONE = 0x10000;

    static const CFoldTable& Instance();

    char16_t Fold(char16_t unit) const { return m_folded[unit]; }

    // The units that fold to folded, from the lowest up: the first, or NONE
    // when no unit folds to it, and the one after a unit that folds alike.
    quint32 FirstFoldingTo(char16_t folded) const { return m_firstFoldingTo[folded]; }
    quint32 NextFoldingAlike(char16_t unit) const { return m_nextFoldingAlike[unit]; }

private:
    CFoldTable();

    std::array<char16_t, 0x10000> m_folded;
    std::array<quint32, 0x10000> m_firstFoldingTo;
    std::array<quint32, 0x10000> m_nextFoldingAlike;
};
