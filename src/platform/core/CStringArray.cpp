/*
 * Keeps texts in a vector; Persist writes the count and then each text, and loading sizes the
 * array to the count and overwrites every slot.
 */
#include "platform/core/CStringArray.h"

#include "platform/core/CArchive.h"

namespace {
// The shortest text a data file can hold: one length byte.
constexpr qint64 SMALLEST_TEXT = 1;
} // namespace

void CStringArray::SetAtGrow(qsizetype index, const QString& text)
{
    // Writing past the end grows the array with empty texts up to index: index 5 on a size-3 array
    // adds three.
    if (index >= GetSize())
        SetSize(index + 1);
    m_items[size_t(index)] = text;
}

void CStringArray::RemoveAt(qsizetype index)
{
    m_items.erase(m_items.begin() + index);
}

void CStringArray::RemoveAll()
{
    std::vector<QString>().swap(m_items);
}

void CStringArray::Persist(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(quint64(m_items.size()), m_loadLimit);
        for (const QString& text : m_items)
            ar.WriteString(text);
        return;
    }
    const quint64 count = ar.ReadCount(SMALLEST_TEXT, m_loadLimit);
    SetSize(qsizetype(count));
    for (QString& text : m_items)
        text = ar.ReadString();
}
