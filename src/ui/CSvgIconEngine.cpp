#include "ui/CSvgIconEngine.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>
#include <iterator>

namespace {

// How far each grey of a drawing lies from the base towards the text.
struct Grey
{
    const char* name;
    double towardsText;
};
constexpr Grey GREYS[] = {
    {"#000000", 1.0},
    {"#808080", 0.5},
    {"#c0c0c0", 0.25},
    {"#ffffff", 0.0},
};

QColor Between(const QColor& base, const QColor& text, double towardsText)
{
    const auto mix = [towardsText](int from, int to) { return qRound(from + (to - from) * towardsText); };
    return QColor(mix(base.red(), text.red()), mix(base.green(), text.green()), mix(base.blue(), text.blue()));
}

// The file's text, or nothing when it is missing.
QByteArray ReadDrawing(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

CSvgIconEngine::CSvgIconEngine(const QString& fileName)
    : m_drawing(ReadDrawing(fileName))
    , m_shape(QSvgRenderer(m_drawing).viewBoxF().size())
    , m_cacheKey(QStringLiteral("svg-icon:%1").arg(qHash(m_drawing)))
{
}

QByteArray CSvgIconEngine::InPalette(const QByteArray& drawing, const QPalette& palette, QIcon::Mode mode)
{
    const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
    const bool selected = mode == QIcon::Selected;
    const QColor text = palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor base = palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    QByteArray colours[std::size(GREYS)];
    for (size_t grey = 0; grey < std::size(GREYS); ++grey)
        colours[grey] = Between(base, text, GREYS[grey].towardsText).name().toLatin1();
    // One pass, so that no colour put in is taken for a grey and replaced again.
    QByteArray coloured;
    coloured.reserve(drawing.size());
    for (qsizetype at = 0; at < drawing.size();) {
        const auto grey = std::find_if(std::begin(GREYS), std::end(GREYS), [&](const Grey& candidate) {
            return QByteArrayView(drawing).sliced(at).startsWith(candidate.name);
        });
        if (grey == std::end(GREYS)) {
            coloured += drawing[at++];
            continue;
        }
        coloured += colours[grey - std::begin(GREYS)];
        at += qstrlen(grey->name);
    }
    return coloured;
}

QPixmap CSvgIconEngine::Draw(const QSize& pixels, QIcon::Mode mode) const
{
    if (pixels.isEmpty())
        return QPixmap();
    const QPalette palette = QGuiApplication::palette();
    // A list draws its pictures for every row it paints: a picture already
    // drawn in these colours is taken as it is, and a new palette (which
    // has a new cache key) draws anew.
    const QString key = m_cacheKey
                        + QStringLiteral(":%1x%2:%3:%4")
                              .arg(pixels.width())
                              .arg(pixels.height())
                              .arg(palette.cacheKey())
                              .arg(int(mode));
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

    QSvgRenderer renderer(InPalette(m_drawing, palette, mode));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const QPixmap drawn = QPixmap::fromImage(image);
    QPixmapCache::insert(key, drawn);
    return drawn;
}

void CSvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // As many pixels as the screen under the painter has for the rectangle.
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QSize logical = actualSize(rect.size(), mode, state);
    QPixmap drawn = Draw(logical * ratio, mode);
    drawn.setDevicePixelRatio(ratio);
    const QRect target(rect.x() + (rect.width() - logical.width()) / 2,
                       rect.y() + (rect.height() - logical.height()) / 2, logical.width(), logical.height());
    painter->drawPixmap(target, drawn);
}

QPixmap CSvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Draw(actualSize(size, mode, state), mode);
}

QSize CSvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    return m_shape.isEmpty() ? QSize() : m_shape.scaled(QSizeF(size), Qt::KeepAspectRatio).toSize();
}

QIconEngine* CSvgIconEngine::clone() const
{
    return new CSvgIconEngine(*this);
}

QString CSvgIconEngine::key() const
{
    return QStringLiteral("CSvgIconEngine");
}

bool CSvgIconEngine::isNull()
{
    return m_shape.isEmpty();
}
