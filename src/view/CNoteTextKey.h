#pragma once

#include <QStringView>

#include <QtGlobal>

// Where a note goes when the list is sorted by its Title or Category
// column: the order of CompareNoCase (each unit folded to lower case, a
// text before its longer forms). The first eight folded units are kept in
// the key itself, so most comparisons of a sort are two integer
// comparisons that never touch the texts; only keys that begin alike
// compare the texts. The text must outlive the key: keys live for one sort.
class CNoteTextKey
{
public:
    explicit CNoteTextKey(QStringView text);

    bool operator<(const CNoteTextKey& other) const;

private:
    // Folded units 0 to 3 and 4 to 7, first unit highest, missing units 0.
    quint64 m_high = 0;
    quint64 m_low = 0;
    QStringView m_text;
};
