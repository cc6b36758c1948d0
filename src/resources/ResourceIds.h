#pragma once

// The numbers that tie the dialogs and the pictures to the code that uses
// them; every resource is looked up by its number.

#include <QtGlobal>

// The application icon.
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
