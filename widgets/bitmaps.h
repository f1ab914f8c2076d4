// Loading the program's pictures with the transparency rules of their kind.
#pragma once

#include <QPixmap>
#include <QString>

namespace lirenza {

// A bitmap whose bottom-left pixel gives the colour that is drawn transparent.
QPixmap bitmapWithTransparentColour(const QString &resourcePath);

} // namespace lirenza
