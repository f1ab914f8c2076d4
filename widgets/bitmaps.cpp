/*
 * Reads images by resource path, choosing the "@2x" file on dense screens and falling back to the
 * plain one where that cannot be read. The public functions turn the result into a pixmap, an icon
 * or a keyed bitmap.
 */
#include "bitmaps.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>

namespace lirenza {
namespace {

QString doubleSizePath(const QString &path)
{
    const auto dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

bool dense()
{
    return qGuiApp && qGuiApp->devicePixelRatio() > 1.0;
}

// Read in the format its name gives: left to guess, Qt would load and ask every image format
// plugin (JPEG and others).
QImage readImage(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage image(const QString &resourcePath)
{
    if (dense()) {
        QImage doubled = readImage(doubleSizePath(resourcePath));
        if (!doubled.isNull()) {
            doubled.setDevicePixelRatio(2.0);
            return doubled;
        }
    }
    return readImage(resourcePath);
}

} // namespace

QPixmap picture(const QString &resourcePath)
{
    return QPixmap::fromImage(image(resourcePath));
}

QIcon icon(const QString &resourcePath)
{
    // Read directly, because picture() would give the doubled version on a dense screen.
    QIcon icon(QPixmap::fromImage(readImage(resourcePath)));
    if (dense()) {
        // A ratio of 1 means picture() fell back to the plain image, which the icon already holds.
        if (const QPixmap sharp = picture(resourcePath); sharp.devicePixelRatio() > 1.0)
            icon.addPixmap(sharp);
    }
    return icon;
}

QPixmap bitmapWithTransparentColour(const QString &resourcePath)
{
    QImage bitmap = image(resourcePath);
    if (bitmap.isNull())
        return {};
    // One QRgb per pixel, as the cast below needs, with an alpha channel to clear.
    bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    // Taken before the loop, which clears this pixel too; only exact matches become transparent.
    const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(bitmap);
}

} // namespace lirenza
