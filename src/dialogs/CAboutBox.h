#pragma once

#include "platform/ui/CDialog.h"

// The program's name, version and maker. It holds and changes nothing.
class CAboutBox : public CDialog
{
public:
    CAboutBox();
};
