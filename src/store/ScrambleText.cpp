#include "store/ScrambleText.h"

void ScrambleText(QString& text)
{
    if (text.isEmpty())
        return;
    char16_t* unit = reinterpret_cast<char16_t*>(text.data());
    char16_t* const end = unit + text.size();
    for (; unit != end; ++unit)
        *unit ^= SCRAMBLE_MASK;
}
