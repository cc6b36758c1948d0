#include "ui/CSvgIconEngine.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

int CountPixels(const QImage& image, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

bool IsVisible(QRgb pixel)
{
    return qAlpha(pixel) != 0;
}

// Every picture of the program, by the name it is loaded by, and how the
// program loads it: the application icon in its own colours through Qt's
// SVG engine, the others in the palette's.
struct Picture
{
    QString name;
    bool inPalette;
    bool blank;

    QIcon Load() const
    {
        const QString path = QStringLiteral(":/pictures/%1.svg").arg(name);
        return inPalette ? QIcon(new CSvgIconEngine(path)) : QIcon(path);
    }
};

const Picture PICTURES[] = {
    // name, in the palette's colours, blank
    {QStringLiteral("kestrin"), false, false},
    {QStringLiteral("note_locked"), true, false},
    {QStringLiteral("note_unlocked"), true, true},
    {QStringLiteral("new_note"), true, false},
    {QStringLiteral("open_note"), true, false},
    {QStringLiteral("save"), true, false},
    {QStringLiteral("delete"), true, false},
    {QStringLiteral("find"), true, false},
    {QStringLiteral("find_next"), true, false},
    {QStringLiteral("about"), true, false},
};

QImage Draw(const QIcon& picture, int side, qreal ratio = 1.0)
{
    return picture.pixmap(QSize(side, side), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Sets the application's palette for the life of the object.
class PaletteScope
{
public:
    PaletteScope(const QColor& text, const QColor& base)
        : m_saved(QGuiApplication::palette())
    {
        QPalette palette = m_saved;
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Base, base);
        QGuiApplication::setPalette(palette);
    }
    ~PaletteScope() { QGuiApplication::setPalette(m_saved); }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    QPalette m_saved;
};

QImage DrawIn(const Picture& picture, const QColor& text, const QColor& base)
{
    const PaletteScope palette(text, base);
    return Draw(picture.Load(), 16);
}

class Resources : public testing::Test
{
};

} // namespace

// The resources hold exactly the pictures of the table, so none is left
// without a test and none the program asks for is missing.
TEST_F(Resources, EveryPictureLoadsByNameAndScales)
{
    QStringList named;
    for (const Picture& picture : PICTURES)
        named << picture.name + QStringLiteral(".svg");
    named.sort();
    EXPECT_EQ(QDir(QStringLiteral(":/pictures")).entryList(QDir::Files, QDir::Name), named);
    for (const Picture& picture : PICTURES) {
        SCOPED_TRACE(picture.name.toStdString());
        const QIcon icon = picture.Load();
        ASSERT_FALSE(icon.isNull());
        for (int side : {16, 24, 32}) {
            EXPECT_EQ(icon.actualSize(QSize(side, side)), QSize(side, side));
            EXPECT_EQ(Draw(icon, side).size(), QSize(side, side));
        }
        // At twice the pixels for a screen with twice the density.
        const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(sharp.size(), QSize(32, 32));
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
        const int visible = CountPixels(Draw(icon, 16), IsVisible);
        if (picture.blank)
            EXPECT_EQ(visible, 0);
        else
            EXPECT_GT(visible, 16);
    }
}

// With the text red and the base blue, a colour of the drawing's own would
// show some green.
TEST_F(Resources, PalettePicturesTakeEveryColourFromThePalette)
{
    const PaletteScope palette(QColor(255, 0, 0), QColor(0, 0, 255));
    for (const Picture& picture : PICTURES) {
        SCOPED_TRACE(picture.name.toStdString());
        if (!picture.inPalette)
            continue;
        for (qreal ratio : {1.0, 2.0})
            EXPECT_EQ(CountPixels(Draw(picture.Load(), 16, ratio), [](QRgb pixel) { return qGreen(pixel) != 0; }), 0);
    }
}

// Where a picture is drawn in a light theme's text colour, a dark theme
// draws its own light text colour: the outlines stand out on either. The
// application icon keeps its colours on both.
TEST_F(Resources, TheOutlinesTakeTheThemesTextColour)
{
    const QColor lightText(0x10, 0x10, 0x10);
    const QColor darkText(0xe0, 0xe0, 0xe0);
    for (const Picture& picture : PICTURES) {
        SCOPED_TRACE(picture.name.toStdString());
        if (picture.blank)
            continue;
        const QImage light = DrawIn(picture, lightText, QColor(0xff, 0xff, 0xff));
        const QImage dark = DrawIn(picture, darkText, QColor(0x1e, 0x1e, 0x1e));
        if (!picture.inPalette) {
            EXPECT_EQ(light, dark);
            continue;
        }
        int outline = 0;
        for (int y = 0; y < light.height(); ++y) {
            for (int x = 0; x < light.width(); ++x) {
                if (light.pixel(x, y) != lightText.rgb())
                    continue;
                ++outline;
                EXPECT_EQ(QColor(dark.pixel(x, y)), darkText) << x << "," << y;
            }
        }
        EXPECT_GE(outline, 8);
    }
}

// Twice the pixels are drawn afresh, not the small picture enlarged: at
// least the round and slanted edges differ from a doubled 16-pixel picture.
TEST_F(Resources, PicturesAreDrawnAtTheScreensDensity)
{
    for (const Picture& picture : PICTURES) {
        SCOPED_TRACE(picture.name.toStdString());
        if (picture.blank)
            continue;
        const QIcon icon = picture.Load();
        const QImage doubled = Draw(icon, 16).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage sharp = Draw(icon, 16, 2.0);
        ASSERT_EQ(sharp.size(), doubled.size());
        int differing = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                differing += sharp.pixel(x, y) != doubled.pixel(x, y) ? 1 : 0;
        }
        EXPECT_GT(differing, 8);
    }
}

// The window and the About box show the drawing the desktop shows: drawn at
// 64 pixels, the resource icon is the theme's 64-pixel PNG.
TEST_F(Resources, ApplicationIconIsTheThemeIconsDrawing)
{
    const QImage icon = QIcon(QStringLiteral(":/pictures/kestrin.svg"))
                            .pixmap(64, 64)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage theme = QImage(QStringLiteral(KESTRIN_THEME_ICON_64)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(theme.isNull()) << KESTRIN_THEME_ICON_64;
    ASSERT_EQ(icon.size(), theme.size());
    int differing = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < theme.height(); ++y) {
        for (int x = 0; x < theme.width(); ++x) {
            const QRgb expected = theme.pixel(x, y);
            const QRgb actual = icon.pixel(x, y);
            // The PNG's colours went through one rounding to full alpha and back.
            const bool same = std::abs(qRed(expected) - qRed(actual)) <= 1 && std::abs(qGreen(expected) - qGreen(actual)) <= 1
                              && std::abs(qBlue(expected) - qBlue(actual)) <= 1 && qAlpha(expected) == qAlpha(actual);
            differing += same ? 0 : 1;
            if (qAlpha(actual) == 255)
                colours.insert(actual);
        }
    }
    EXPECT_EQ(differing, 0);
    // A real drawing in its own colours, not a blank that would match a blank.
    EXPECT_GT(CountPixels(icon.convertToFormat(QImage::Format_ARGB32), IsVisible), 64 * 64 / 3);
    EXPECT_GT(colours.size(), 3);
}
