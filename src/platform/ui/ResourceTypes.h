#pragma once

// The program's pictures as data. The table is a plain constant in
// src/resources, looked up by number.

#include <QtGlobal>

#include <span>

// How a picture is coloured: as drawn, or in the application palette's
// colours (see CSvgIconEngine).
enum class PictureColours { Own, Palette };

// A picture: an SVG drawing among the program's compiled-in Qt resources.
struct PictureResource
{
    int id;
    const char16_t* path;
    PictureColours colours;
};

// Everything a program brings, looked up by number.
struct ResourceSet
{
    std::span<const PictureResource> icons;
    std::span<const PictureResource> bitmaps;
};
