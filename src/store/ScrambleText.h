#pragma once

#include "core/CCompactText.h"

#include <QString>

// The mask every code unit is XORed with. It is a Unicode noncharacter, so
// no code unit of ordinary text scrambles to 0 and scrambled texts survive
// being handled as zero-terminated texts.
inline constexpr char16_t SCRAMBLE_MASK = 0xFFFF;

// Scrambles the text in place, code unit by code unit; applying it twice
// gives the text back. It hides a locked note's body from a casual look at
// the data file: a privacy screen, not encryption.
void ScrambleText(QString& text);
// The same for a note's text, in place wherever the text lives.
void ScrambleText(CCompactText& text);
