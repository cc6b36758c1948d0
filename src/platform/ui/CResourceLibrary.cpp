/*
 * Looks up menus, accelerator tables, strings and pictures by number in one installed resource
 * set, each with a linear search. Every lookup gives null or empty until Install has run. Pictures
 * are SVG drawings read from their files and wrapped in icons by CSvgIconEngine, given a cell
 * rectangle and the picture's colours. A bitmap strip is cut into equal cells, one icon for each.
 */
#include "platform/ui/CResourceLibrary.h"

#include "platform/ui/CSvgIconEngine.h"

#include <QFile>
#include <QSvgRenderer>

// Not owned: the set passed to Install must outlive every lookup.
const ResourceSet* CResourceLibrary::s_resources = nullptr;

namespace {

template <class Entry>
const Entry* FindById(std::span<const Entry> entries, int id)
{
    // With duplicate ids the first matching entry wins.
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

void CResourceLibrary::Install(const ResourceSet& resources)
{
    s_resources = &resources;
}

const MenuTemplate* CResourceLibrary::FindMenu(int id)
{
    return s_resources ? FindById(s_resources->menus, id) : nullptr;
}

const AcceleratorTable* CResourceLibrary::FindAccelerators(int id)
{
    return s_resources ? FindById(s_resources->accelerators, id) : nullptr;
}

QString CResourceLibrary::LoadString(quint32 id)
{
    if (!s_resources)
        return QString();
    for (const StringTableEntry& entry : s_resources->strings) {
        if (entry.id == id)
            return QString::fromUtf16(entry.text);
    }
    return QString();
}

QString CResourceLibrary::LoadStringField(quint32 id, int field)
{
    // Equal start and end give exactly one field: "Open a file\nOpen" with field 1 gives "Open". A
    // field past the last gives the empty text.
    return LoadString(id).section(u'\n', field, field);
}

QIcon CResourceLibrary::LoadIcon(int id)
{
    const PictureResource* picture = s_resources ? FindById(s_resources->icons, id) : nullptr;
    const QByteArray drawing = LoadDrawing(picture);
    // A missing picture, a missing file and an empty file all give an empty drawing and so a null
    // icon. The picture pointer is only reached when the drawing is non-empty, so it is non-null
    // there.
    return drawing.isEmpty() ? QIcon() : MakeIcon(drawing, QRectF(), picture->colours);
}

std::vector<QIcon> CResourceLibrary::LoadBitmap(int id, int imageCount)
{
    const PictureResource* picture = s_resources ? FindById(s_resources->bitmaps, id) : nullptr;
    const QByteArray drawing = LoadDrawing(picture);
    if (drawing.isEmpty() || imageCount <= 0)
        return {};
    // The strip's size comes from the drawing's view box; one without a usable view box gives no
    // images.
    const QSizeF strip = QSvgRenderer(drawing).viewBoxF().size();
    if (strip.isEmpty())
        return {};
    std::vector<QIcon> images;
    // Each image takes an equal slice: a view box 64 wide with imageCount 4 gives cells at x 0,
    // 16, 32 and 48, each 16 wide and full height.
    const qreal width = strip.width() / imageCount;
    for (int image = 0; image < imageCount; ++image)
        images.push_back(MakeIcon(drawing, QRectF(image * width, 0, width, strip.height()), picture->colours));
    return images;
}
