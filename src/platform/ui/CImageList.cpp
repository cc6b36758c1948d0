/*
 * Stores pictures with their descriptions in a vector indexed by insertion order; Create fixes the
 * drawing size and empties the list, and ReplaceIcon refuses pictures until Create has set a
 * positive size.
 */
#include "platform/ui/CImageList.h"

bool CImageList::Create(int cx, int cy, int initial, int grow)
{
    // Growth is left to the vector.
    Q_UNUSED(grow);
    if (cx <= 0 || cy <= 0)
        return false;
    m_size = QSize(cx, cy);
    m_images.clear();
    m_images.reserve(size_t(std::max(initial, 0)));
    return true;
}

int CImageList::ReplaceIcon(int index, const QIcon& picture, const QString& description)
{
    // The list's size is the size the pictures are drawn at.
    if (picture.isNull() || m_size.isEmpty())
        return -1;
    if (index < 0) {
        m_images.push_back({picture, description});
        return int(m_images.size()) - 1;
    }
    // Only existing slots can be replaced; with 3 images, index 3 gives -1 rather than appending.
    if (index >= GetImageCount())
        return -1;
    m_images[size_t(index)] = {picture, description};
    return index;
}

QIcon CImageList::GetImage(int index) const
{
    return (index >= 0 && index < GetImageCount()) ? m_images[size_t(index)].picture : QIcon();
}

QString CImageList::GetDescription(int index) const
{
    return (index >= 0 && index < GetImageCount()) ? m_images[size_t(index)].description : QString();
}
