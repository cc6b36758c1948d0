#include "resources/KestrinResources.h"

#include "resources/ResourceIds.h"

#include "KestrinProject.h"

namespace {

constexpr quint32 kLineEdit = WS_BORDER | WS_TABSTOP;
constexpr quint32 kPasswordEdit = kLineEdit | ES_PASSWORD;

constexpr DialogControl kAboutControls[] = {
    {IDC_STATIC, ControlKind::Icon, 11, 17, 20, 20, 0, u"", IDR_MAINFRAME},
    {IDC_STATIC, ControlKind::Static, 40, 11, 80, 8, 0, u"Kestrin Version " KESTRIN_VERSION_SHORT},
    {IDC_STATIC, ControlKind::Static, 40, 34, 80, 8, 0, u"\u00a9 2026 Wrenfield"},
    {IDC_STATIC, ControlKind::Static, 40, 22, 150, 8, 0, u"A note keeper for the Linux desktop"},
};

constexpr DialogControl kNoteControls[] = {
    {IDC_STATIC, ControlKind::Static, 5, 7, 15, 10, SS_RIGHT, u"Title", 0, IDC_NOTE_TITLE},
    {IDC_NOTE_TITLE, ControlKind::Edit, 25, 5, 130, 13, kLineEdit, u""},
    {IDC_NOTE_TEXT, ControlKind::Edit, 7, 25, 298, 84,
     ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP, u"", 0, 0, u"Text"},
    {IDC_STATIC, ControlKind::Static, 160, 7, 30, 10, SS_RIGHT, u"Category", 0, IDC_NOTE_CATEGORY},
    // The height includes the drop-down list.
    {IDC_NOTE_CATEGORY, ControlKind::ComboBox, 195, 5, 110, 102,
     CBS_SORT | WS_VSCROLL | WS_TABSTOP, u""},
};

constexpr DialogControl kFindControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 36, 11, SS_RIGHT, u"Search for:", 0, IDC_FIND_TEXT},
    {IDC_FIND_TEXT, ControlKind::Edit, 47, 7, 99, 13, kLineEdit, u""},
    {IDC_FIND_MATCH_CASE, ControlKind::CheckBox, 17, 27, 70, 10, WS_TABSTOP, u"Match case"},
    {IDC_FIND_TITLES_ONLY, ControlKind::CheckBox, 17, 41, 70, 10, WS_TABSTOP,
     u"Search titles only"},
};

constexpr DialogControl kCategoryListControls[] = {
    {IDC_CATEGORY_NAME, ControlKind::Edit, 5, 5, 140, 14, kLineEdit, u"", 0, 0, u"Category name"},
    {IDC_CATEGORY_LIST, ControlKind::ListBox, 5, 25, 140, 50,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_MULTIPLESEL, u"", 0, 0, u"Categories"},
    // The default button: Enter in the name box adds the name.
    {IDC_CATEGORY_ADD, ControlKind::PushButton, 150, 5, 30, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, u"Add"},
    {IDC_CATEGORY_DELETE, ControlKind::PushButton, 150, 25, 30, 14, WS_TABSTOP, u"Delete"},
};

constexpr DialogControl kChangePasswordControls[] = {
    {IDC_PASSWORD_OLD, ControlKind::Edit, 66, 7, 110, 13, kPasswordEdit, u""},
    {IDC_PASSWORD_NEW, ControlKind::Edit, 66, 27, 110, 13, kPasswordEdit, u""},
    {IDC_PASSWORD_CONFIRM, ControlKind::Edit, 66, 47, 110, 13, kPasswordEdit, u""},
    {IDC_STATIC, ControlKind::Static, 13, 9, 50, 10, SS_RIGHT, u"Old Password", 0, IDC_PASSWORD_OLD},
    {IDC_STATIC, ControlKind::Static, 13, 29, 50, 11, SS_RIGHT, u"New Password", 0, IDC_PASSWORD_NEW},
    {IDC_STATIC, ControlKind::Static, 13, 48, 50, 10, SS_RIGHT, u"Re-enter New", 0, IDC_PASSWORD_CONFIRM},
};

constexpr DialogControl kUnlockNoteControls[] = {
    {IDC_UNLOCK_PASSWORD, ControlKind::Edit, 5, 15, 113, 13, kPasswordEdit, u""},
    {IDC_STATIC, ControlKind::Static, 5, 5, 97, 8, 0, u"Enter password to unlock note", 0, IDC_UNLOCK_PASSWORD},
};

constexpr DialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, u"About Kestrin", 197, 55, kAboutControls},
    {IDD_NOTE, u"Note", 312, 114, kNoteControls},
    {IDD_FIND, u"Find", 153, 63, kFindControls},
    {IDD_CATEGORY_LIST, u"Edit Category List", 186, 81, kCategoryListControls},
    {IDD_CHANGE_PASSWORD, u"Change Password", 183, 70, kChangePasswordControls},
    {IDD_UNLOCK_NOTE, u"Unlock Note", 127, 36, kUnlockNoteControls},
};

constexpr MenuItemTemplate kSeparator = {0, u""};

constexpr MenuItemTemplate kFileMenu[] = {
    {ID_NOTE_NEW, u"&New Note...\tCtrl+N"},
    {ID_NOTE_OPEN, u"&Open Note...\tCtrl+O"},
    {ID_DOC_SAVE, u"&Save\tCtrl+S"},
    kSeparator,
    {ID_QUIT, u"E&xit"},
};

constexpr MenuItemTemplate kEditMenu[] = {
    {ID_NOTE_DELETE, u"&Delete\tCtrl+D"},
    kSeparator,
    {ID_NOTE_FIND, u"&Find...\tCtrl+F"},
    {ID_NOTE_FIND_NEXT, u"Find &Next\tCtrl+4"},
    kSeparator,
    {ID_CATEGORY_EDIT, u"&Edit Category List...\tCtrl+E"},
    kSeparator,
    {ID_PASSWORD_CHANGE, u"Change &Password...\tCtrl+P"},
    {ID_NOTE_LOCK, u"&Lock/Unlock Note...\tCtrl+L"},
};

constexpr MenuItemTemplate kHelpMenu[] = {
    {ID_SHOW_ABOUT, u"&About Kestrin..."},
};

constexpr PopupMenuTemplate kMainMenuPopups[] = {
    {u"&File", kFileMenu},
    {u"&Edit", kEditMenu},
    {u"&Help", kHelpMenu},
};

constexpr MenuTemplate kMenus[] = {
    {IDR_MAINFRAME, kMainMenuPopups},
};

// Find Next is Ctrl+4, not F3. The clipboard, undo and pane keys issue
// commands nothing answers; they are kept so those keys stay bound.
constexpr AcceleratorEntry kMainKeys[] = {
    {Qt::CTRL | Qt::Key_4, ID_NOTE_FIND_NEXT},
    {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
    {Qt::CTRL | Qt::Key_D, ID_NOTE_DELETE},
    {Qt::CTRL | Qt::Key_E, ID_CATEGORY_EDIT},
    {Qt::CTRL | Qt::Key_F, ID_NOTE_FIND},
    {Qt::CTRL | Qt::Key_L, ID_NOTE_LOCK},
    {Qt::CTRL | Qt::Key_N, ID_NOTE_NEW},
    {Qt::CTRL | Qt::Key_O, ID_NOTE_OPEN},
    {Qt::CTRL | Qt::Key_P, ID_PASSWORD_CHANGE},
    {Qt::CTRL | Qt::Key_S, ID_DOC_SAVE},
    {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
    {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
    {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
    {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
    {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
    {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
    {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
    {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
    {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
};

constexpr AcceleratorTable kAccelerators[] = {
    {IDR_MAINFRAME, kMainKeys},
};

// A command's text is its prompt, a line break, and its short name.
constexpr StringTableEntry kStrings[] = {
    // Window title, document name, new-document name, filter name, filter
    // extension, type id and type name.
    {IDR_MAINFRAME, u"Kestrin\n\nKestrin\n\n\nKestrin.Document\nKestrin Document"},
    {ID_NOTE_NEW, u"Create a new note\nNew Note"},
    {ID_NOTE_OPEN, u"Open an existing note\nOpen Note"},
    {ID_DOC_SAVE, u"Save the active document\nSave"},
    {ID_QUIT, u"Quit the application; prompts to save documents\nExit"},
    {ID_NOTE_DELETE, u"Delete the selection\nDelete"},
    {ID_NOTE_FIND, u"Find the specified text\nFind"},
    {ID_NOTE_FIND_NEXT, u"Find the next occurrence of the specified text\nFind Next"},
    {ID_CATEGORY_EDIT, u"Add/Remove categories from category list\nEdit Category List"},
    {ID_PASSWORD_CHANGE, u"Change the user password\nChange Password"},
    {ID_NOTE_LOCK, u"Lock or unlock a note with a password\nLock/Unlock Note"},
    {ID_SHOW_ABOUT, u"Display program information, version number and copyright\nAbout"},
};

// The pictures are SVG drawings in the program's Qt resources
// (src/resources/pictures). The application icon is the drawing the desktop
// shows, in its own colours; the others take the palette's.
constexpr PictureResource kIcons[] = {
    {IDR_MAINFRAME, u":/pictures/kestrin.svg", PictureColours::Own},
    {IDI_NOTE_LOCKED, u":/pictures/note_locked.svg", PictureColours::Palette},
    {IDI_NOTE_UNLOCKED, u":/pictures/note_unlocked.svg", PictureColours::Palette},
};

// The command bar's seven button pictures side by side.
constexpr PictureResource kBitmaps[] = {
    {IDB_COMMANDBAR, u":/pictures/commandbar.svg", PictureColours::Palette},
};

constexpr ResourceSet kResources = {kDialogs, kMenus, kAccelerators, kStrings, kIcons, kBitmaps};

} // namespace

const ResourceSet& KestrinResources()
{
    return kResources;
}
