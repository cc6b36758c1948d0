#pragma once

// The numbers that tie the menu, the keys, the command bar, the string table
// and the dialogs to the code that answers them; the framework looks every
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

// Dialog templates.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_NOTE = 131;
inline constexpr int IDD_FIND = 133;
inline constexpr int IDD_CATEGORY_LIST = 135;
inline constexpr int IDD_CHANGE_PASSWORD = 137;
inline constexpr int IDD_UNLOCK_NOTE = 138;

// Pictures. Icons and bitmaps are numbered separately.
inline constexpr int IDI_NOTE_LOCKED = 135;
inline constexpr int IDI_NOTE_UNLOCKED = 136;
inline constexpr int IDB_COMMANDBAR = 128;

// Controls of the note dialog.
inline constexpr int IDC_NOTE_TEXT = 1000;
inline constexpr int IDC_NOTE_TITLE = 1001;
inline constexpr int IDC_NOTE_CATEGORY = 1002;

// Controls of the find dialog.
inline constexpr int IDC_FIND_TEXT = 1004;
inline constexpr int IDC_FIND_MATCH_CASE = 1006;
inline constexpr int IDC_FIND_TITLES_ONLY = 1007;

// Controls of the category list dialog.
inline constexpr int IDC_CATEGORY_LIST = 1000;
inline constexpr int IDC_CATEGORY_NAME = 1001;
inline constexpr int IDC_CATEGORY_ADD = 1002;
inline constexpr int IDC_CATEGORY_DELETE = 1003;

// Controls of the change password dialog.
inline constexpr int IDC_PASSWORD_OLD = 1007;
inline constexpr int IDC_PASSWORD_NEW = 1008;
inline constexpr int IDC_PASSWORD_CONFIRM = 1009;

// Control of the unlock dialog.
inline constexpr int IDC_UNLOCK_PASSWORD = 1009;
