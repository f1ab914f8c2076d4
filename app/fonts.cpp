/*
 * Builds the monospace font from a list of families tried in order, with a style hint in case none
 * is installed.
 */
#include "fonts.h"

#include <QStringList>

namespace lirenza {

QFont courierNew(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
    // Whole-pixel advances, as the layout's character widths assume.
    font.setHintingPreference(QFont::PreferFullHinting);
    // Set in pixels, so the screen's resolution does not change the size.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace lirenza
