#pragma once

// The program's pictures as data. The table is a plain constant in
// src/ui, looked up by number.

#include "ui/CSvgIconEngine.h"

#include <QtGlobal>

#include <span>

// A picture: an SVG drawing among the program's compiled-in Qt resources.
struct PictureResource
{
    int id;
    const char16_t* path;
    PictureColours colours;
};

// The program's pictures, looked up by number.
struct ResourceSet
{
    std::span<const PictureResource> icons;
    std::span<const PictureResource> bitmaps;
};
