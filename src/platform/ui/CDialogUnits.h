#pragma once

#include <QFont>
#include <QRect>

// Converts the dialog units of a template into pixels of a font: four units
// across are one average letter, eight units down one character height.
class CDialogUnits
{
public:
    explicit CDialogUnits(const QFont& font);

    QRect ToPixels(int x, int y, int cx, int cy) const;
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;

private:
    int m_nCharWidth;
    int m_nCharHeight;
};
