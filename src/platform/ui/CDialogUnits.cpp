#include "platform/ui/CDialogUnits.h"

#include <QFontMetrics>

namespace {

// Rounded to the nearest pixel, halves away from zero.
int Scale(int units, int base, int divisor)
{
    return qRound(static_cast<double>(units) * base / divisor);
}

} // namespace

// The average width of the letters, as templates are drawn against; the
// font's own average counts every glyph and comes out too narrow for the
// texts of the templates.
CDialogUnits::CDialogUnits(const QFont& font)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    m_nCharWidth = qRound(metrics.horizontalAdvance(letters) / static_cast<double>(letters.size()));
    m_nCharHeight = metrics.height();
}

QRect CDialogUnits::ToPixels(int x, int y, int cx, int cy) const
{
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}

int CDialogUnits::ToPixelsX(int units) const
{
    return Scale(units, m_nCharWidth, 4);
}

int CDialogUnits::ToPixelsY(int units) const
{
    return Scale(units, m_nCharHeight, 8);
}
