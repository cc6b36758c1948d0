#include "view/CFoldTable.h"

#include <QChar>

#include <memory>

const CFoldTable& CFoldTable::Instance()
{
    static const CFoldTable table;
    return table;
}

CFoldTable::CFoldTable()
{
    m_firstFoldingTo.fill(NONE);
    m_nextFoldingAlike.fill(NONE);
    // The last unit so far that folds to each unit, whose successor the
    // next such unit becomes.
    const auto lastFoldingTo = std::make_unique<std::array<quint32, 0x10000>>();
    for (quint32 unit = 0; unit < NONE; ++unit) {
        const char16_t folded = QChar(char16_t(unit)).toCaseFolded().unicode();
        m_folded[unit] = folded;
        if (m_firstFoldingTo[folded] == NONE)
            m_firstFoldingTo[folded] = unit;
        else
            m_nextFoldingAlike[(*lastFoldingTo)[folded]] = unit;
        (*lastFoldingTo)[folded] = unit;
    }
}
