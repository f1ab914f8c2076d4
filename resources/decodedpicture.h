// A picture decoded when the program is built: a small header, then its pixels as a QImage
// holds them. The pictures that the window shows at start are kept this way, so that showing
// one needs no image decoder, no look-up of image plugins and no decompression. Written by
// tools/decodepictures.cpp, read by the program from its resources.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QtGlobal>

#include <cstring>

namespace lirenza::decodedpicture {

struct Header
{
    char magic[4];
    quint32 width;
    quint32 height;
    quint32 format; // QImage::Format_RGB32 or QImage::Format_ARGB32_Premultiplied
};

inline constexpr char Magic[4] = {'L', 'Z', 'P', 'X'};
inline constexpr quint32 LargestSide = 1024;

// In a format that Qt draws without converting it: RGB32, or premultiplied ARGB32 where the
// picture has alpha.
inline QByteArray write(const QImage &decoded)
{
    const QImage image = decoded.convertToFormat(
        decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    Header header {};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.width = quint32(image.width());
    header.height = quint32(image.height());
    header.format = quint32(image.format());
    QByteArray bytes(reinterpret_cast<const char *>(&header), sizeof header);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    return bytes;
}

// A null image where the bytes hold no such picture.
inline QImage read(QByteArrayView bytes)
{
    Header header {};
    if (bytes.size() < qsizetype(sizeof header))
        return {};
    std::memcpy(&header, bytes.data(), sizeof header);
    const auto format = QImage::Format(header.format);
    if (std::memcmp(header.magic, Magic, sizeof Magic) != 0
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || header.width == 0 || header.height == 0 || header.width > LargestSide
        || header.height > LargestSide)
        return {};
    const qsizetype lineBytes = qsizetype(header.width) * 4;
    if (bytes.size() - qsizetype(sizeof header) != lineBytes * qsizetype(header.height))
        return {};
    QImage image(int(header.width), int(header.height), format);
    const char *line = bytes.data() + sizeof header;
    for (int y = 0; y < image.height(); ++y, line += lineBytes)
        std::memcpy(image.scanLine(y), line, size_t(lineBytes));
    return image;
}

} // namespace lirenza::decodedpicture
