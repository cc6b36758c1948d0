// Draws the application icon from its SVG at one size, as a PNG for the
// icon theme. A build-time tool only; it is never installed.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// Prints the message on standard error with the tool's prefix and returns 1, so each caller can
// return the result straight from main as the exit status.
int Fail(const QString& message)
{
    std::fprintf(stderr, "render-icon: %s\n", qPrintable(message));
    return 1;
}

QImage Render(QSvgRenderer& renderer, int size)
{
    // The transparent fill matters because a new QImage's pixels start uninitialised, and any area
    // the drawing leaves untouched would carry that garbage into the PNG.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QByteArray EncodePng(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // When encoding fails this returns an empty array, which main takes as the sign to fail.
    return image.save(&buffer, "PNG") ? buffer.data() : QByteArray();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        return Fail(QStringLiteral("usage: render-icon SVG SIZE OUTPUT.png"));
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    bool isNumber = false;
    // With the ok flag, text such as "48px" is refused rather than read as a number; a size of
    // zero or below is refused next.
    const int size = QByteArray(argv[2]).toInt(&isNumber);
    if (!isNumber || size <= 0)
        return Fail(QStringLiteral("bad size \"%1\"").arg(QString::fromLocal8Bit(argv[2])));

    QSvgRenderer renderer(input);
    if (!renderer.isValid())
        return Fail(QStringLiteral("%1: not a drawing Qt can read").arg(input));
    const QByteArray encoded = EncodePng(Render(renderer, size));
    if (encoded.isEmpty())
        return Fail(QStringLiteral("%1: cannot encode the picture").arg(output));

    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier PNG as it
    // was.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(encoded) != encoded.size() || !file.commit())
        return Fail(QStringLiteral("%1: %2").arg(output, file.errorString()));
    return 0;
}
