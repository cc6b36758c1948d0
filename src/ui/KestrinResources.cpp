#include "ui/KestrinResources.h"

#include "ui/ResourceIds.h"

namespace {

// The pictures are SVG drawings in the program's Qt resources
// (src/ui/pictures). The application icon is the drawing the desktop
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

constexpr ResourceSet kResources = {kIcons, kBitmaps};

} // namespace

const ResourceSet& KestrinResources()
{
    return kResources;
}
