#pragma once

// The program's resources as data: dialog templates, menus, accelerator
// tables, string tables, pictures and version information. The tables are
// plain constants in src/resources; the framework looks them up by number.

#include <QKeyCombination>
#include <QtGlobal>

#include <span>

// Control styles of dialog templates. Our own bit values; the names say
// what each does.
enum ControlStyle : quint32 {
    WS_BORDER = 1u << 0,
    WS_TABSTOP = 1u << 1,
    WS_GROUP = 1u << 2,
    WS_VSCROLL = 1u << 3,
    SS_LEFT = 0,
    SS_RIGHT = 1u << 4,
    SS_NOPREFIX = 1u << 5,
    SS_ICON = 1u << 6,
    ES_AUTOHSCROLL = 1u << 7,
    ES_AUTOVSCROLL = 1u << 8,
    ES_MULTILINE = 1u << 9,
    ES_WANTRETURN = 1u << 10,
    ES_PASSWORD = 1u << 11,
    CBS_DROPDOWN = 1u << 12,
    CBS_SORT = 1u << 13,
    LBS_NOTIFY = 1u << 14,
    LBS_SORT = 1u << 15,
    LBS_MULTIPLESEL = 1u << 16,
    LBS_NOINTEGRALHEIGHT = 1u << 17,
    BS_DEFPUSHBUTTON = 1u << 18,
    BS_AUTOCHECKBOX = 1u << 19,
};

enum class ControlKind { Static, Icon, Edit, ComboBox, ListBox, PushButton, CheckBox };

// Controls without an id of their own (labels, the About box's lines).
inline constexpr int IDC_STATIC = -1;

// One control of a dialog template; position and size in dialog units.
struct DialogControl
{
    int id;
    ControlKind kind;
    int x, y, cx, cy;
    quint32 style;
    const char16_t* text;
    int iconId = 0; // for ControlKind::Icon: the icon resource shown
};

// Every dialog is a centred modal window with a caption, an OK button in
// the caption and a close box, in the given font.
struct DialogTemplate
{
    int id;
    const char16_t* caption;
    int cx, cy; // dialog units
    int fontPointSize;
    const char16_t* fontFace;
    std::span<const DialogControl> controls;
};

// A menu item; command 0 is a separator. In the text an ampersand marks the
// mnemonic and a tab separates the key hint.
struct MenuItemTemplate
{
    quint32 command;
    const char16_t* text;
};

struct PopupMenuTemplate
{
    const char16_t* text;
    std::span<const MenuItemTemplate> items;
};

struct MenuTemplate
{
    int id;
    std::span<const PopupMenuTemplate> popups;
};

struct AcceleratorEntry
{
    QKeyCombination keys;
    quint32 command;
};

struct AcceleratorTable
{
    int id;
    std::span<const AcceleratorEntry> entries;
};

struct StringTableEntry
{
    quint32 id;
    const char16_t* text;
};

// A picture kept as XPM text, compiled in.
struct PictureResource
{
    int id;
    const char* const* xpm;
};

struct VersionInfo
{
    quint16 fileVersion[4];
    quint16 productVersion[4];
    const char16_t* fileDescription;
    const char16_t* fileVersionText;
    const char16_t* productVersionText;
    const char16_t* internalName;
    const char16_t* productName;
    const char16_t* originalFilename;
    const char16_t* companyName;
    const char16_t* legalCopyright;
};

// Everything a program brings; the framework looks pieces up by number.
struct ResourceSet
{
    std::span<const DialogTemplate> dialogs;
    std::span<const MenuTemplate> menus;
    std::span<const AcceleratorTable> accelerators;
    std::span<const StringTableEntry> strings;
    std::span<const PictureResource> icons;
    std::span<const PictureResource> bitmaps;
    const VersionInfo* version;
};
