#pragma once

#include <QString>

#include <limits>
#include <vector>

class CArchive;

// An ordered array of texts.
class CStringArray
{
public:
    qsizetype GetSize() const { return qsizetype(m_items.size()); }
    const QString& GetAt(qsizetype index) const { return m_items[size_t(index)]; }
    void Add(const QString& text) { m_items.push_back(text); }
    // Sets the text at index, growing the array with empty texts to reach it.
    void SetAtGrow(qsizetype index, const QString& text);
    void RemoveAt(qsizetype index);
    void SetSize(qsizetype size) { m_items.resize(size_t(size)); }
    // Empties the array and gives its storage back.
    void RemoveAll();

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // Stores the count and every text; loading replaces the whole array.
    // Both refuse a count over the load limit.
    void Persist(CArchive& ar);
    void SetLoadLimit(quint64 maxCount) { m_loadLimit = maxCount; }

private:
    std::vector<QString> m_items;
    quint64 m_loadLimit = std::numeric_limits<quint64>::max();
};
