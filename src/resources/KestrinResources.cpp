#include "resources/KestrinResources.h"

#include "resources/ResourceIds.h"

namespace {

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

constexpr ResourceSet kResources = {kMenus, kAccelerators, kStrings, kIcons, kBitmaps};

} // namespace

const ResourceSet& KestrinResources()
{
    return kResources;
}
