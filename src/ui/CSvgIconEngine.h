#pragma once

#include <QByteArray>
#include <QIconEngine>
#include <QPalette>
#include <QRectF>

// How a picture is coloured: as drawn, or in the application palette's
// colours.
enum class PictureColours { Own, Palette };

// Draws an SVG picture, or one part of it, at whatever size and device
// pixel ratio it is asked for, so it stays sharp on every screen. A picture
// in the palette's colours is drawn in four greys that stand for colours of
// the application's palette at the time of drawing: black for the text,
// white for the base and the two greys for shades between them. It reads
// on a light theme as on a dark one, and takes the selection's colours on a
// selected row and the disabled ones on a disabled button.
class CSvgIconEngine : public QIconEngine
{
public:
    // cell: the part of the drawing shown, in the drawing's own units; an
    // empty cell shows all of it.
    CSvgIconEngine(QByteArray drawing, const QRectF& cell, PictureColours colours);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

    // The drawing's text with its four greys replaced by the palette's
    // colours for the mode.
    static QByteArray InPalette(const QByteArray& drawing, const QPalette& palette, QIcon::Mode mode);

private:
    // The picture at exactly this many device pixels, drawn once per size
    // and colours and then taken from the pixmap cache.
    QPixmap Draw(const QSize& pixels, QIcon::Mode mode) const;

    QByteArray m_drawing;
    QRectF m_cell;
    // The shape the picture keeps at every size.
    QSizeF m_shape;
    PictureColours m_colours;
    QString m_cacheKey;
};
