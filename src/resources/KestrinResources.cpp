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

constexpr ResourceSet kResources = {kDialogs, kIcons, kBitmaps};

} // namespace

const ResourceSet& KestrinResources()
{
    return kResources;
}
