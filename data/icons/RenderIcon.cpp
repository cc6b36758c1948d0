// Draws the application icon from its SVG at one size: a PNG for the icon
// theme, or XPM text that the program compiles into its resources, so the
// window and the About box show the same drawing as the desktop does.
// A build-time tool only; it is never installed.

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "render-icon: %s\n", qPrintable(message));
    return 1;
}

QImage Render(QSvgRenderer& renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// XPM knows only fully transparent or opaque pixels: a pixel at least half
// covered is drawn opaque, so edges keep the drawing's outline.
QImage WithoutPartialAlpha(const QImage& drawn)
{
    QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qAlpha(line[x]) < 128 ? qRgba(0, 0, 0, 0) : (line[x] | 0xff000000u);
    }
    return image;
}

// Qt writes the XPM array as `static char *dummy[]`; C++ wants constant
// strings, and the resources name the array after the file.
QByteArray AsConstantArray(QByteArray xpm, const QString& name)
{
    const qsizetype start = xpm.indexOf("static char");
    const qsizetype end = xpm.indexOf("[]", start);
    if (start < 0 || end < 0)
        return {};
    return xpm.replace(start, end - start, "static const char* const " + name.toLatin1() + "_xpm");
}

QByteArray Encode(const QImage& image, const QString& output)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (output.endsWith(QLatin1String(".xpm"))) {
        if (!WithoutPartialAlpha(image).save(&buffer, "XPM"))
            return {};
        return AsConstantArray(buffer.data(), QFileInfo(output).baseName());
    }
    if (!image.save(&buffer, "PNG"))
        return {};
    return buffer.data();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        return Fail(QStringLiteral("usage: render-icon SVG SIZE OUTPUT.png|OUTPUT.xpm"));
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    bool isNumber = false;
    const int size = QByteArray(argv[2]).toInt(&isNumber);
    if (!isNumber || size <= 0)
        return Fail(QStringLiteral("bad size \"%1\"").arg(QString::fromLocal8Bit(argv[2])));

    QSvgRenderer renderer(input);
    if (!renderer.isValid())
        return Fail(QStringLiteral("%1: not a drawing Qt can read").arg(input));
    const QByteArray encoded = Encode(Render(renderer, size), output);
    if (encoded.isEmpty())
        return Fail(QStringLiteral("%1: cannot encode the picture").arg(output));

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(encoded) != encoded.size() || !file.commit())
        return Fail(QStringLiteral("%1: %2").arg(output, file.errorString()));
    return 0;
}
