/*
 * Looks up a picture by number in the resource tables, reads its drawing file and wraps it in an
 * SVG icon engine. A bitmap's drawing is cut into imageCount equal-width cells across its view
 * box, one icon per cell. A missing entry, an unreadable file or an empty drawing gives a null
 * icon or no icons.
 */
#include "ui/CResourceLibrary.h"

#include "ui/KestrinResources.h"

#include <QFile>
#include <QSvgRenderer>

namespace {

template <class Entry>
const Entry* FindById(std::span<const Entry> entries, int id)
{
    for (const Entry& entry : entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// The drawing's text, or nothing when the picture or its file is missing.
QByteArray LoadDrawing(const PictureResource* picture)
{
    if (!picture)
        return QByteArray();
    QFile file(QString::fromUtf16(picture->path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QIcon MakeIcon(const QByteArray& drawing, const QRectF& cell, PictureColours colours)
{
    return QIcon(new CSvgIconEngine(drawing, cell, colours));
}

} // namespace

QIcon CResourceLibrary::LoadIcon(int id)
{
    const PictureResource* picture = FindById(KestrinResources().icons, id);
    const QByteArray drawing = LoadDrawing(picture);
    return drawing.isEmpty() ? QIcon() : MakeIcon(drawing, QRectF(), picture->colours);
}

std::vector<QIcon> CResourceLibrary::LoadBitmap(int id, int imageCount)
{
    const PictureResource* picture = FindById(KestrinResources().bitmaps, id);
    const QByteArray drawing = LoadDrawing(picture);
    if (drawing.isEmpty() || imageCount <= 0)
        return {};
    // A view box with no area is not a usable drawing and leaves nothing to divide.
    const QSizeF strip = QSvgRenderer(drawing).viewBoxF().size();
    if (strip.isEmpty())
        return {};
    std::vector<QIcon> images;
    // A view box 64 wide with imageCount 4 gives cells 16 wide at x 0, 16, 32 and 48, each the
    // full height.
    const qreal width = strip.width() / imageCount;
    for (int image = 0; image < imageCount; ++image)
        images.push_back(MakeIcon(drawing, QRectF(image * width, 0, width, strip.height()), picture->colours));
    return images;
}
