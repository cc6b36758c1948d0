#pragma once

#include <QPixmap>
#include <QSize>

#include <vector>

// A list of same-sized pictures, numbered in the order they were added.
class CImageList
{
public:
    bool Create(int cx, int cy, int initial, int grow);
    // Appends the picture with index -1, or replaces the one at index;
    // gives its index, or -1 when the picture is missing.
    int ReplaceIcon(int index, const QPixmap& picture);
    int GetImageCount() const { return int(m_images.size()); }
    // The picture at index, or a null pixmap.
    QPixmap GetImage(int index) const;
    QSize GetImageSize() const { return m_size; }

private:
    QSize m_size;
    std::vector<QPixmap> m_images;
};
