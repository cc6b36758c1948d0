/*
 * Builds the main window's command bar once the base frame window exists. OnCreate is reached
 * through this class's message map. It runs the base creation first, then puts in the twelve-entry
 * button row drawn from the IDB_COMMANDBAR picture strip, then the adornments.
 */
#include "shell/CMainFrame.h"

#include "platform/ui/CCommandBar.h"
#include "resources/ResourceIds.h"

#include <array>

namespace {

// Must match the seven drawings side by side in the command bar picture; the buttons' first fields
// index 0 to 6 into it.
constexpr int BUTTON_IMAGE_COUNT = 7;

// Left to right on the command bar.
constexpr std::array<TBBUTTON, 12> BUTTONS = {{
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP},
    {0, ID_NOTE_NEW, TBSTATE_ENABLED, TBSTYLE_BUTTON},
    {1, ID_NOTE_OPEN, TBSTATE_ENABLED, TBSTYLE_BUTTON},
    {2, ID_DOC_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON},
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP},
    {3, ID_NOTE_DELETE, TBSTATE_ENABLED, TBSTYLE_BUTTON},
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP},
    {4, ID_NOTE_FIND, TBSTATE_ENABLED, TBSTYLE_BUTTON},
    {5, ID_NOTE_FIND_NEXT, TBSTATE_ENABLED, TBSTYLE_BUTTON},
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP},
    {6, ID_SHOW_ABOUT, TBSTATE_ENABLED, TBSTYLE_BUTTON},
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP},
}};

} // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    OnCreateMessage(&ThisClass::OnCreate),
END_MESSAGE_MAP()

int CMainFrame::OnCreate(CREATESTRUCT* create)
{
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    // Separators carry picture 0 in their first field, but only TBSTYLE_BUTTON entries name a
    // command.
    if (!GetCommandBar()->InsertButtons(BUTTONS, IDB_COMMANDBAR, BUTTON_IMAGE_COUNT))
        return -1;
    if (!GetCommandBar()->AddAdornments(0))
        return -1;
    return 0;
}
