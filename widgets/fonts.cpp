#include "fonts.h"

#include <QStringList>

namespace lirenza {
namespace {

struct FaceRow
{
    Face face;
    QStringList families;
    QFont::StyleHint hint;
    QFont::StyleStrategy strategy;
    QFont::HintingPreference hinting;
};

const FaceRow &faceRow(Face face)
{
    // Courier New keeps whole-pixel advances: the layouts' character widths and the headings'
    // underlines are measured in its grid (7 pixels at 11 px, 8 pixels at 13 px).
    static const FaceRow rows[] = {
        {Face::CourierNew,
         {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
          QStringLiteral("DejaVu Sans Mono")},
         QFont::TypeWriter,
         QFont::PreferMatch,
         QFont::PreferFullHinting},
        {Face::MsSansSerif,
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
         QFont::SansSerif,
         QFont::PreferDefault,
         QFont::PreferDefaultHinting},
        {Face::LucidaConsole,
         {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")},
         QFont::Monospace,
         QFont::PreferDefault,
         QFont::PreferDefaultHinting},
    };
    for (const FaceRow &row : rows) {
        if (row.face == face)
            return row;
    }
    return rows[0];
}

} // namespace

QFont font(Face face, int pixelSize, int style)
{
    const FaceRow &row = faceRow(face);
    QFont result;
    result.setFamilies(row.families);
    // Not marked fixed pitch: the families and the hint already ask for a monospace face, and
    // the fonts Qt derives from it to underline a mnemonic lose that mark, so that each would
    // load a second engine of the same face and size.
    result.setStyleHint(row.hint, row.strategy);
    if (row.hinting != QFont::PreferDefaultHinting)
        result.setHintingPreference(row.hinting);
    result.setPixelSize(pixelSize);
    result.setBold(style & Bold);
    result.setItalic(style & Italic);
    result.setUnderline(style & Underline);
    return result;
}

} // namespace lirenza
