#pragma once

// The program's resources as data: dialog templates and pictures. The
// tables are plain constants in src/resources, looked up by number.

#include <QtGlobal>

#include <span>

// Control styles of dialog templates: the ones that change what a control
// does. Our own bit values; the names say what each does.
enum ControlStyle : quint32 {
    WS_BORDER = 1u << 0,
    WS_TABSTOP = 1u << 1,
    WS_VSCROLL = 1u << 2,
    SS_RIGHT = 1u << 3,
    ES_MULTILINE = 1u << 4,
    ES_WANTRETURN = 1u << 5,
    ES_PASSWORD = 1u << 6,
    CBS_SORT = 1u << 7,
    LBS_SORT = 1u << 8,
    LBS_MULTIPLESEL = 1u << 9,
    BS_DEFPUSHBUTTON = 1u << 10,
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
    // For a label: the control it names. Assistive technology calls that
    // control by the label's text.
    int labelFor = 0;
    // For a control that no label names: what assistive technology calls it.
    const char16_t* accessibleName = nullptr;
};

// Every dialog is a centred modal window with a caption, an OK button in
// the caption and a close box, laid out in the application's font.
struct DialogTemplate
{
    int id;
    const char16_t* caption;
    int cx, cy; // dialog units
    std::span<const DialogControl> controls;
};

// How a picture is coloured: as drawn, or in the application palette's
// colours (see CSvgIconEngine).
enum class PictureColours { Own, Palette };

// A picture: an SVG drawing among the program's compiled-in Qt resources.
struct PictureResource
{
    int id;
    const char16_t* path;
    PictureColours colours;
};

// Everything a program brings; the framework looks pieces up by number.
struct ResourceSet
{
    std::span<const DialogTemplate> dialogs;
    std::span<const PictureResource> icons;
    std::span<const PictureResource> bitmaps;
};
