#pragma once

#include "platform/ui/ResourceTypes.h"

#include <QIcon>
#include <QString>

#include <vector>

// The program's resources, looked up by number. The program installs its
// resource set once, before anything asks for a resource.
class CResourceLibrary
{
public:
    static void Install(const ResourceSet& resources);

    // The picture, drawn at whatever size it is shown; a null icon when
    // there is none.
    static QIcon LoadIcon(int id);
    // The pictures of a bitmap that holds imageCount of them side by side,
    // left to right; none when there is no such bitmap.
    static std::vector<QIcon> LoadBitmap(int id, int imageCount);

private:
    static const ResourceSet* s_resources;
};
