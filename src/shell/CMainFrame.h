#pragma once

#include "platform/core/CRuntimeClass.h"
#include "platform/ui/CFrameWnd.h"

// The main window: the command bar with the menu, seven buttons in groups
// and the close button, and the list of notes below it.
class CMainFrame : public CFrameWnd
{
    DECLARE_MESSAGE_MAP()

public:
    static const CRuntimeClass classCMainFrame;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCMainFrame; }

protected:
    // The base creation, then the buttons, then the close button; -1 as
    // soon as a step fails.
    int OnCreate(CREATESTRUCT* create);
};
