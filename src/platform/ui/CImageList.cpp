#include "platform/ui/CImageList.h"

bool CImageList::Create(int cx, int cy, int initial, int grow)
{
    Q_UNUSED(grow);
    if (cx <= 0 || cy <= 0)
        return false;
    m_size = QSize(cx, cy);
    m_images.clear();
    m_images.reserve(size_t(std::max(initial, 0)));
    return true;
}

int CImageList::ReplaceIcon(int index, const QPixmap& picture)
{
    if (picture.isNull() || m_size.isEmpty())
        return -1;
    const QPixmap sized = picture.size() == m_size ? picture : picture.scaled(m_size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (index < 0) {
        m_images.push_back(sized);
        return int(m_images.size()) - 1;
    }
    if (index >= GetImageCount())
        return -1;
    m_images[size_t(index)] = sized;
    return index;
}

QPixmap CImageList::GetImage(int index) const
{
    return (index >= 0 && index < GetImageCount()) ? m_images[size_t(index)] : QPixmap();
}
