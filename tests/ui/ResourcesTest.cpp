#include "ui/CResourceLibrary.h"
#include "ui/ResourceIds.h"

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

// The pictures the palette colours: the padlock, the blank, and the command
// bar's seven.
struct PaletteCase
{
    std::string name;
    QIcon picture;
};

std::vector<PaletteCase> PalettePictures()
{
    std::vector<PaletteCase> pictures{{"locked note", CResourceLibrary::LoadIcon(IDI_NOTE_LOCKED)},
                                      {"unlocked note", CResourceLibrary::LoadIcon(IDI_NOTE_UNLOCKED)}};
    const std::vector<QIcon> buttons = CResourceLibrary::LoadBitmap(IDB_COMMANDBAR, 7);
    for (size_t button = 0; button < buttons.size(); ++button)
        pictures.push_back({"button " + std::to_string(button), buttons[button]});
    return pictures;
}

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

class Resources : public testing::Test
{
};

} // namespace

TEST_F(Resources, TheCommandBarHoldsSevenSquarePicturesAndEveryPictureScales)
{
    EXPECT_EQ(CResourceLibrary::LoadBitmap(IDB_COMMANDBAR, 7).size(), 7u);
    EXPECT_TRUE(CResourceLibrary::LoadBitmap(IDB_COMMANDBAR + 1, 7).empty());
    EXPECT_TRUE(CResourceLibrary::LoadIcon(IDI_NOTE_UNLOCKED + 100).isNull());
    for (const PaletteCase& c : PalettePictures()) {
        SCOPED_TRACE(c.name);
        for (int side : {16, 24, 32}) {
            EXPECT_EQ(c.picture.actualSize(QSize(side, side)), QSize(side, side));
            EXPECT_EQ(Draw(c.picture, side).size(), QSize(side, side));
        }
        // At twice the pixels for a screen with twice the density.
        const QPixmap sharp = c.picture.pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(sharp.size(), QSize(32, 32));
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    }
}

// With the text red and the base blue, a colour of the drawing's own would
// show some green.
TEST_F(Resources, PicturesTakeEveryColourFromThePalette)
{
    const PaletteScope palette(QColor(255, 0, 0), QColor(0, 0, 255));
    for (const PaletteCase& c : PalettePictures()) {
        SCOPED_TRACE(c.name);
        for (qreal ratio : {1.0, 2.0})
            EXPECT_EQ(CountPixels(Draw(c.picture, 16, ratio), [](QRgb pixel) { return qGreen(pixel) != 0; }), 0);
    }
}

TEST_F(Resources, OnlyTheUnlockedNoteIsBlank)
{
    for (const PaletteCase& c : PalettePictures()) {
        SCOPED_TRACE(c.name);
        const int visible = CountPixels(Draw(c.picture, 16), IsVisible);
        if (c.name == "unlocked note")
            EXPECT_EQ(visible, 0);
        else
            EXPECT_GT(visible, 16);
    }
}

// On a dark theme the pictures' outlines take the light text colour: a
// black outline, as the pictures had, would hardly differ from the base.
TEST_F(Resources, PicturesStandOutOnADarkTheme)
{
    const QColor base(0x1e, 0x1e, 0x1e);
    const PaletteScope palette(QColor(0xe0, 0xe0, 0xe0), base);
    const auto standsOut = [&base](QRgb pixel) {
        const int difference = std::max({std::abs(qRed(pixel) - base.red()), std::abs(qGreen(pixel) - base.green()),
                                          std::abs(qBlue(pixel) - base.blue())});
        return qAlpha(pixel) >= 128 && difference >= 96;
    };
    for (const PaletteCase& c : PalettePictures()) {
        SCOPED_TRACE(c.name);
        if (c.name == "unlocked note")
            continue;
        EXPECT_GE(CountPixels(Draw(c.picture, 16), standsOut), 20);
    }
}

// Twice the pixels are drawn afresh, not the small picture enlarged: at
// least the round and slanted edges differ from a doubled 16-pixel picture.
TEST_F(Resources, PicturesAreDrawnAtTheScreensDensity)
{
    for (const PaletteCase& c : PalettePictures()) {
        SCOPED_TRACE(c.name);
        if (c.name == "unlocked note")
            continue;
        const QImage doubled = Draw(c.picture, 16).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage sharp = Draw(c.picture, 16, 2.0);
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
    const QImage icon =
        CResourceLibrary::LoadIcon(IDR_MAINFRAME).pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
