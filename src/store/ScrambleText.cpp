/*
 * XORs each UTF-16 code unit with SCRAMBLE_MASK in place, for a QString or a CCompactText, through
 * one shared loop.
 */
#include "store/ScrambleText.h"

namespace {

void ScrambleUnits(char16_t* unit, qsizetype length)
{
    for (char16_t* const end = unit + length; unit != end; ++unit)
        *unit ^= SCRAMBLE_MASK;
}

} // namespace

void ScrambleText(QString& text)
{
    if (!text.isEmpty())
        ScrambleUnits(reinterpret_cast<char16_t*>(text.data()), text.size());
}

void ScrambleText(CCompactText& text)
{
    ScrambleUnits(text.data(), text.size());
}
