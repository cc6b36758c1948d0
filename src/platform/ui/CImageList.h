#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

#include <vector>

// A list of same-sized pictures, numbered in the order they were added.
// Each may say what it means to someone who cannot see it.
class CImageList
{
public:
    bool Create(int cx, int cy, int initial, int grow);
    // Appends the picture with index -1, or replaces the one at index;
    // gives its index, or -1 when the picture is missing. The description
    // is what assistive technology and the tooltip say for the picture;
    // empty for one that means nothing.
    int ReplaceIcon(int index, const QIcon& picture, const QString& description = QString());
    int GetImageCount() const { return int(m_images.size()); }
    // The picture at index, or a null icon.
    QIcon GetImage(int index) const;
    // What the picture at index means, or the empty text.
    QString GetDescription(int index) const;
    QSize GetImageSize() const { return m_size; }

private:
    struct Image
    {
        QIcon picture;
        QString description;
    };

    QSize m_size;
    std::vector<Image> m_images;
};
