/*
 * Keeps a vector of borrowed pointers; Persist writes the count and then each object through the
 * archive, and on loading appends the elements it reads by class record.
 */
#include "platform/core/CObList.h"

#include "platform/core/CArchive.h"
#include "platform/core/CObject.h"
#include "platform/core/CRuntimeClass.h"

#include <algorithm>

namespace {
// The smallest entry a data file can hold: a null tag.
constexpr qint64 SMALLEST_ENTRY = 2;
} // namespace

CObList::CObList(const CRuntimeClass& elementClass)
    : m_elementClass(elementClass)
{
}

qsizetype CObList::Find(const CObject* object) const
{
    const auto found = std::find(m_items.begin(), m_items.end(), object);
    return found == m_items.end() ? -1 : qsizetype(found - m_items.begin());
}

void CObList::RemoveAt(qsizetype index)
{
    m_items.erase(m_items.begin() + index);
}

void CObList::RemoveAll()
{
    m_items.clear();
}

void CObList::Persist(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(quint64(m_items.size()), m_loadLimit);
        for (const CObject* object : m_items)
            ar.WriteObject(object);
        return;
    }
    // The archive is given the smallest size one entry can take, along with the load limit, when
    // it reads the count.
    const quint64 count = ar.ReadCount(SMALLEST_ENTRY, m_loadLimit);
    m_items.reserve(m_items.size() + size_t(count));
    for (quint64 i = 0; i < count; ++i) {
        const CRuntimeClass* record = ar.ReadObjectClass(m_elementClass);
        // A null entry yields no record and no element, so the list may grow by fewer than count.
        if (!record)
            continue;
        // When an element maker is set, it is used instead of the record's own creation function.
        CObject* const object = m_makeElement ? m_makeElement() : record->CreateObject();
        m_items.push_back(object);
        object->Persist(ar);
    }
}
