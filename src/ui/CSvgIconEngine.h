#pragma once

#include <QByteArray>
#include <QIconEngine>
#include <QPalette>
#include <QSizeF>

// Draws an SVG picture in the application palette's colours, at whatever
// size and device pixel ratio it is asked for, so it stays sharp on every
// screen. The drawing is in four greys that stand for colours of the
// palette at the time of drawing: black for the text, white for the base
// and the two greys for shades between them. It reads on a light theme as
// on a dark one, and takes the selection's colours on a selected row and
// the disabled ones on a disabled button. Qt's own SVG engine draws a
// picture in its own colours; this one is for the pictures that follow
// the theme, made as QIcon(new CSvgIconEngine(":/pictures/find.svg")).
class CSvgIconEngine : public QIconEngine
{
public:
    // The drawing in the file, usually one of the program's resources; an
    // icon whose file is missing or not a drawing is null.
    explicit CSvgIconEngine(const QString& fileName);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

    // The drawing's text with its four greys replaced by the palette's
    // colours for the mode.
    static QByteArray InPalette(const QByteArray& drawing, const QPalette& palette, QIcon::Mode mode);

private:
    // The picture at exactly this many device pixels, drawn once per size
    // and colours and then taken from the pixmap cache.
    QPixmap Draw(const QSize& pixels, QIcon::Mode mode) const;

    QByteArray m_drawing;
    // The shape the picture keeps at every size; empty when there is no
    // drawing.
    QSizeF m_shape;
    QString m_cacheKey;
};
