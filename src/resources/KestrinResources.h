#pragma once

#include "platform/ui/ResourceTypes.h"

// Kestrin's own resources: the main window's menu and keys, the string
// table and the pictures.
const ResourceSet& KestrinResources();
