#pragma once

// The numbers that tie the menu, the keys, the command bar, the string table
// to the code that answers them; the framework looks every
// resource up by its number.

#include "platform/ui/FrameworkIds.h"

#include <QtGlobal>

// Commands. Save and Exit are the framework's own.
inline constexpr quint32 ID_NOTE_NEW = 57600;
inline constexpr quint32 ID_NOTE_OPEN = 57601;
inline constexpr quint32 ID_DOC_SAVE = ID_FILE_SAVE;
inline constexpr quint32 ID_QUIT = ID_APP_EXIT;
inline constexpr quint32 ID_NOTE_DELETE = 32771;
inline constexpr quint32 ID_NOTE_FIND = 57636;
inline constexpr quint32 ID_NOTE_FIND_NEXT = 32774;
inline constexpr quint32 ID_CATEGORY_EDIT = 32775;
inline constexpr quint32 ID_PASSWORD_CHANGE = 32777;
inline constexpr quint32 ID_NOTE_LOCK = 32778;
inline constexpr quint32 ID_SHOW_ABOUT = 57664;

// Commands that only the accelerator table names: their keys reach the main
// window, and nothing in the program answers them.
inline constexpr quint32 ID_EDIT_COPY = 57634;
inline constexpr quint32 ID_EDIT_CUT = 57635;
inline constexpr quint32 ID_EDIT_PASTE = 57637;
inline constexpr quint32 ID_EDIT_UNDO = 57643;
inline constexpr quint32 ID_NEXT_PANE = 57680;
inline constexpr quint32 ID_PREV_PANE = 57681;

// The main window's shared number: its menu, its keys, the application icon
// and the document description all carry it.
inline constexpr int IDR_MAINFRAME = 128;

// Pictures. Icons and bitmaps are numbered separately.
inline constexpr int IDI_NOTE_LOCKED = 135;
inline constexpr int IDI_NOTE_UNLOCKED = 136;
inline constexpr int IDB_COMMANDBAR = 128;
