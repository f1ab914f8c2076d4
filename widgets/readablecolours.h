// Colours that stay readable under any colour scheme where the layout fixes a text colour.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace lirenza {

// The contrast of two colours as WCAG defines it, from 1 (none) to 21 (black on white).
double contrastRatio(const QColor &first, const QColor &second);

// Text needs at least this contrast against its ground to be read comfortably.
inline constexpr double ReadableContrast = 4.5;

// For an area whose dark text colour is fixed: keeps the ground behind it light. A palette whose
// ground is light already (every light scheme) is left as it is; a dark one gives way to the
// light ground of the style's standard palette.
void keepGroundLight(QWidget *widget, QPalette::ColorRole ground);

// For labels on a ground whose colour is fixed: keeps their text dark where the scheme's own
// text colour would not be readable there.
void keepTextReadable(QWidget *widget, const QColor &ground);

// The wanted text colour where it reads on the ground, else the same hue made lighter (on a dark
// ground) or darker until it does.
QColor readableOn(const QColor &wanted, const QColor &ground);

} // namespace lirenza
