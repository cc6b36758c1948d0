#pragma once

#include "platform/ui/ResourceTypes.h"

// Kestrin's own pictures.
const ResourceSet& KestrinResources();
