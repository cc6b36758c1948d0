#include "platform/core/TextCompare.h"

#include <algorithm>

int CompareNoCase(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].toLower().unicode();
        const char16_t y = b[i].toLower().unicode();
        if (x != y)
            return int(x) - int(y);
    }
    // A shorter text ends where a zero-terminated one would: before any
    // further unit of the longer one.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -int(b[common].toLower().unicode()) : int(a[common].toLower().unicode());
}

QString FoldedForCompare(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), folded.begin(), [](QChar unit) { return unit.toLower(); });
    return folded;
}
