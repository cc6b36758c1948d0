#include "platform/ui/CResourceLibrary.h"

const ResourceSet* CResourceLibrary::s_resources = nullptr;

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

QPixmap LoadPicture(std::span<const PictureResource> pictures, int id)
{
    const PictureResource* picture = FindById(pictures, id);
    return picture ? QPixmap(picture->xpm) : QPixmap();
}

} // namespace

void CResourceLibrary::Install(const ResourceSet& resources)
{
    s_resources = &resources;
}

const DialogTemplate* CResourceLibrary::FindDialog(int id)
{
    return s_resources ? FindById(s_resources->dialogs, id) : nullptr;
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
    return LoadString(id).section(u'\n', field, field);
}

QPixmap CResourceLibrary::LoadIcon(int id)
{
    return s_resources ? LoadPicture(s_resources->icons, id) : QPixmap();
}

QPixmap CResourceLibrary::LoadBitmap(int id)
{
    return s_resources ? LoadPicture(s_resources->bitmaps, id) : QPixmap();
}
