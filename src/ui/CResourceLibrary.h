#pragma once

#include <QIcon>
#include <QString>

#include <vector>

// The program's pictures, looked up by number.
class CResourceLibrary
{
public:
    // The picture, drawn at whatever size it is shown; a null icon when
    // there is none.
    static QIcon LoadIcon(int id);
    // The pictures of a bitmap that holds imageCount of them side by side,
    // left to right; none when there is no such bitmap.
    static std::vector<QIcon> LoadBitmap(int id, int imageCount);
};
