#pragma once

#include "platform/ui/CFrameWnd.h"

// The main window: the command bar with the menu, seven buttons in groups
// and the close button, and the list of notes below it.
class CMainFrame : public CFrameWnd
{
    DECLARE_MESSAGE_MAP()

protected:
    // The base creation, then the buttons, then the close button; -1 as
    // soon as a step fails.
    int OnCreate(CREATESTRUCT* create);
};
