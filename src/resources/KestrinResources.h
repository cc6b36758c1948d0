#pragma once

#include "resources/ResourceTypes.h"

// Kestrin's own pictures.
const ResourceSet& KestrinResources();
