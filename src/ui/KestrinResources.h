#pragma once

#include "ui/ResourceTypes.h"

// Kestrin's own pictures.
const ResourceSet& KestrinResources();
