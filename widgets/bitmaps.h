// Loading the program's pictures with the transparency rules of their kind, sharp on screens
// with more device pixels than pixels.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace lirenza {

// The picture at resourcePath. Where a screen has more than one device pixel to a pixel, its
// "@2x" version (twice the size) with a device pixel ratio of 2, so that it takes the same
// room and is drawn sharp.
QPixmap picture(const QString &resourcePath);

// The picture as an icon of its own size, with its "@2x" version beside it on such screens.
QIcon icon(const QString &resourcePath);

// The same as picture() for a bitmap whose bottom-left pixel gives the colour that is drawn
// transparent.
QPixmap bitmapWithTransparentColour(const QString &resourcePath);

} // namespace lirenza
