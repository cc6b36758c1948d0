#pragma once

#include <QtGlobal>

#include <functional>
#include <limits>
#include <vector>

class CArchive;
class CObject;
struct CRuntimeClass;

// An ordered list of object pointers of one class. The list does not own its
// elements: whoever fills it decides when they are destroyed.
//
// Indexed access is constant time, so walking the list by index is linear.
class CObList
{
public:
    explicit CObList(const CRuntimeClass& elementClass);

    qsizetype GetCount() const { return qsizetype(m_items.size()); }
    CObject* GetAt(qsizetype index) const { return m_items[size_t(index)]; }
    void AddTail(CObject* object) { m_items.push_back(object); }
    // The place of this very object (by identity), searched from the first;
    // -1 when it is not in the list.
    qsizetype Find(const CObject* object) const;
    void RemoveAt(qsizetype index);
    void RemoveAll();

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // Stores the count and every element, refusing more than the load limit;
    // loading appends what it reads,
    // each element made by the element maker (by default, from the class
    // record) and put in the list before it loads its fields, so that the
    // list holds it even when its load fails. A null entry holds nothing
    // and is not kept. Loading refuses a count over the load limit.
    void Persist(CArchive& ar);
    void SetLoadLimit(quint64 maxCount) { m_loadLimit = maxCount; }
    // How loading makes a new element, for an owner that keeps its
    // elements somewhere other than the heap.
    void SetElementMaker(std::function<CObject*()> make) { m_makeElement = std::move(make); }

private:
    const CRuntimeClass& m_elementClass;
    std::vector<CObject*> m_items;
    quint64 m_loadLimit = std::numeric_limits<quint64>::max();
    std::function<CObject*()> m_makeElement;
};
