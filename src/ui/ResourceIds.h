#pragma once

// The numbers that tie the pictures to the code that shows them; every
// picture is looked up by its number.

#include <QtGlobal>

// The application icon.
inline constexpr int IDR_MAINFRAME = 128;

// Pictures. Icons and bitmaps are numbered separately.
inline constexpr int IDI_NOTE_LOCKED = 135;
inline constexpr int IDI_NOTE_UNLOCKED = 136;
inline constexpr int IDB_COMMANDBAR = 128;
