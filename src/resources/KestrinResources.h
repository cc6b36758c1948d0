#pragma once

#include "platform/ui/ResourceTypes.h"

// Kestrin's own resources: the dialog templates, the pictures and the
// version information.
const ResourceSet& KestrinResources();
