// The program's type faces, each with the fallbacks that keep it of its kind where the named
// face is missing: "Courier New" falls back to a metric-compatible monospace face.
#pragma once

#include <QFont>

namespace lirenza {

enum class Face {
    CourierNew,    // the main window and the guide pages
    MsSansSerif,   // the About box's text, "Modern" included
    LucidaConsole, // the About box's ampersand
};

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

QFont font(Face face, int pixelSize, int style = Regular);

inline QFont courierNew(int pixelSize, int style = Regular)
{
    return font(Face::CourierNew, pixelSize, style);
}

} // namespace lirenza
