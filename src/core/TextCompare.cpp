#include "core/TextCompare.h"

int CompareNoCase(QStringView a, QStringView b)
{
    // As the texts compare zero-terminated: each ends at its own end or at
    // its first NUL, whichever comes first, and an ended text has only NULs
    // after its end.
    for (qsizetype i = 0;; ++i) {
        const char16_t x = i < a.size() ? a[i].toLower().unicode() : 0;
        const char16_t y = i < b.size() ? b[i].toLower().unicode() : 0;
        if (x != y)
            return int(x) - int(y);
        if (x == 0)
            return 0;
    }
}
