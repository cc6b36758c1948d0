#pragma once

#include "platform/ui/ResourceTypes.h"

// Kestrin's own resources: the dialog templates, the main window's menu and
// keys, the string table, the pictures and the version information.
const ResourceSet& KestrinResources();
