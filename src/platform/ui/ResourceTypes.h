#pragma once

// The program's resources as data: menus, accelerator tables, string
// tables and pictures. The tables are plain constants in
// src/resources; the framework looks them up by number.

#include <QKeyCombination>
#include <QtGlobal>

#include <span>

// A menu item; command 0 is a separator. In the text an ampersand marks the
// mnemonic and a tab separates the key hint.
struct MenuItemTemplate
{
    quint32 command;
    const char16_t* text;
};

struct PopupMenuTemplate
{
    const char16_t* text;
    std::span<const MenuItemTemplate> items;
};

struct MenuTemplate
{
    int id;
    std::span<const PopupMenuTemplate> popups;
};

struct AcceleratorEntry
{
    QKeyCombination keys;
    quint32 command;
};

struct AcceleratorTable
{
    int id;
    std::span<const AcceleratorEntry> entries;
};

struct StringTableEntry
{
    quint32 id;
    const char16_t* text;
};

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

// Everything a program brings; the framework looks pieces up by number.
struct ResourceSet
{
    std::span<const MenuTemplate> menus;
    std::span<const AcceleratorTable> accelerators;
    std::span<const StringTableEntry> strings;
    std::span<const PictureResource> icons;
    std::span<const PictureResource> bitmaps;
};
