#include "bitmaps.h"

#include <QGuiApplication>
#include <QImage>

namespace lirenza {
namespace {

QString doubleSizePath(const QString &path)
{
    const auto dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

QImage image(const QString &resourcePath)
{
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0) {
        QImage doubled(doubleSizePath(resourcePath));
        if (!doubled.isNull()) {
            doubled.setDevicePixelRatio(2.0);
            return doubled;
        }
    }
    return QImage(resourcePath);
}

} // namespace

QPixmap picture(const QString &resourcePath)
{
    return QPixmap::fromImage(image(resourcePath));
}

QPixmap bitmapWithTransparentColour(const QString &resourcePath)
{
    QImage bitmap = image(resourcePath);
    if (bitmap.isNull())
        return {};
    bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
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
