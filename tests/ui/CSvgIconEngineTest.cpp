/*
 * Tests CSvgIconEngine, which draws an SVG file in the application palette's colours. The fixture
 * sets a known palette in SetUp, restores the old one in TearDown, and writes each drawing to its
 * own numbered file in a temporary folder. GREY_BARS gives each of four greys exactly one pixel,
 * so the first row shows how each grey is recoloured in each icon mode. DISC has a curved edge, so
 * it shows whether a high-density pixmap is drawn afresh. Other cases cover aspect ratio, bad
 * files and palette changes.
 */
#include "ui/CSvgIconEngine.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Four upright bars, one unit wide, in the four greys from black to white.
const QByteArray GREY_BARS = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="1" viewBox="0 0 4 1">
  <rect x="0" y="0" width="1" height="1" fill="#000000"/>
  <rect x="1" y="0" width="1" height="1" fill="#808080"/>
  <rect x="2" y="0" width="1" height="1" fill="#c0c0c0"/>
  <rect x="3" y="0" width="1" height="1" fill="#ffffff"/>
</svg>)";

// A disc: its round edge looks different at every size.
const QByteArray DISC = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <circle cx="8" cy="8" r="6" fill="#000000"/>
</svg>)";

// The pixels of the first row, left to right, as #rrggbb texts.
QStringList RowColours(const QPixmap& pixmap)
{
    // Converted so that pixel() reads plain ARGB; name() then gives #rrggbb without alpha.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QStringList colours;
    for (int x = 0; x < image.width(); ++x)
        colours << QColor(image.pixel(x, 0)).name();
    return colours;
}

class SvgIconEngine : public testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = QGuiApplication::palette();
        QPalette palette = m_saved;
        // Distinct colours for each group and role, so each mode's output can be told apart;
        // Selected uses HighlightedText and Highlight.
        palette.setColor(QPalette::Active, QPalette::Text, QColor(0x10, 0x20, 0x30));
        palette.setColor(QPalette::Active, QPalette::Base, QColor(0xf0, 0xe0, 0xd0));
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x60, 0x60, 0x60));
        palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xa0, 0xa0, 0xa0));
        palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
        palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        QGuiApplication::setPalette(palette);
    }
    void TearDown() override { QGuiApplication::setPalette(m_saved); }

    // The icon of the drawing, loaded from a file of its own.
    QIcon Icon(const QByteArray& drawing)
    {
        // ++m_files gives "1.svg", "2.svg" and so on, one file for each icon.
        const QString path = m_folder.filePath(QStringLiteral("%1.svg").arg(++m_files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(drawing) == drawing.size());
        file.close();
        // QIcon takes ownership of the engine.
        return QIcon(new CSvgIconEngine(path));
    }

    QPalette m_saved;
    QTemporaryDir m_folder;
    int m_files = 0;
};

} // namespace

TEST_F(SvgIconEngine, TheGreysBecomeTheTextTheBaseAndShadesBetweenThemForEachMode)
{
    struct Case
    {
        QIcon::Mode mode;
        QStringList colours; // black, #808080, #c0c0c0, white
    };
    // Each grey lies on a straight line from the text colour (for black) to the base colour (for
    // white). #c0c0c0 sits three quarters of the way along, so in Normal mode red is 0x10 + 0.75 ×
    // (0xf0 − 0x10) = 0xb8, giving #b8b0a8.
    const Case cases[] = {
        {QIcon::Normal, {"#102030", "#808080", "#b8b0a8", "#f0e0d0"}},
        {QIcon::Active, {"#102030", "#808080", "#b8b0a8", "#f0e0d0"}},
        {QIcon::Disabled, {"#606060", "#808080", "#909090", "#a0a0a0"}},
        {QIcon::Selected, {"#ffffff", "#8080c0", "#4040a0", "#000080"}},
    };
    const QIcon bars = Icon(GREY_BARS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(RowColours(bars.pixmap(QSize(4, 1), c.mode)), c.colours);
    }
}

TEST_F(SvgIconEngine, ANewPaletteDrawsThePictureAnew)
{
    const QIcon bars = Icon(GREY_BARS);
    ASSERT_EQ(RowColours(bars.pixmap(QSize(4, 1))).front(), QStringLiteral("#102030"));
    QPalette dark = QGuiApplication::palette();
    dark.setColor(QPalette::Active, QPalette::Text, QColor(0xee, 0xee, 0xee));
    // The same icon object has to show the new text colour, so it cannot reuse a pixmap drawn with
    // the old palette.
    QGuiApplication::setPalette(dark);
    EXPECT_EQ(RowColours(bars.pixmap(QSize(4, 1))).front(), QStringLiteral("#eeeeee"));
}

TEST_F(SvgIconEngine, APictureKeepsItsShape)
{
    // Four units wide and one high, whatever room it is given.
    const QIcon bars = Icon(GREY_BARS);
    // A 4:1 drawing fitted into 40×40 becomes 40×10.
    EXPECT_EQ(bars.actualSize(QSize(40, 40)), QSize(40, 10));
    EXPECT_EQ(bars.pixmap(QSize(16, 16)).size(), QSize(16, 4));
}

TEST_F(SvgIconEngine, AMissingFileOrOneThatIsNoDrawingGivesANullIcon)
{
    // This file is never written.
    const QIcon missing(new CSvgIconEngine(m_folder.filePath(QStringLiteral("none.svg"))));
    const QIcon noDrawing = Icon("not a drawing");
    for (const QIcon& icon : {missing, noDrawing}) {
        EXPECT_TRUE(icon.isNull());
        EXPECT_TRUE(icon.pixmap(QSize(16, 16)).isNull());
    }
    // A control case, so the checks above cannot pass simply because every icon is null.
    EXPECT_FALSE(Icon(GREY_BARS).isNull());
}

TEST_F(SvgIconEngine, EveryDevicePixelRatioGetsItsOwnPixels)
{
    const QIcon disc = Icon(DISC);
    // 16 logical pixels at ratio 2 give 32×32 device pixels.
    const QPixmap sharp = disc.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(sharp.size(), QSize(32, 32));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    // Painted on a surface of that ratio, the picture is the same pixels.
    QImage surface(32, 32, QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(2.0);
    surface.fill(Qt::transparent);
    QPainter painter(&surface);
    disc.paint(&painter, QRect(0, 0, 16, 16));
    painter.end();
    EXPECT_EQ(surface, sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // And not the 16-pixel picture enlarged.
    const QImage doubled = disc.pixmap(QSize(16, 16), 1.0).toImage().scaled(32, 32);
    // The disc's smoothed edge differs from a 16-pixel image scaled up, which shows the 32-pixel
    // image was drawn afresh.
    EXPECT_NE(sharp.toImage().convertToFormat(doubled.format()), doubled);
}
