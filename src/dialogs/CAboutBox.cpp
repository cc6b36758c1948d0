#include "dialogs/CAboutBox.h"

#include "resources/ResourceIds.h"

CAboutBox::CAboutBox()
    : CDialog(IDD_ABOUTBOX, nullptr)
{
}
