/*
 * Measures contrast from relative luminance and uses it to repair palettes or to shift a single
 * colour. The palette functions change a copy and set it back on the widget, touching only the
 * groups that fail.
 */
#include "readablecolours.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace lirenza {
namespace {

// Undoes the sRGB curve, since luminance is a weighted sum of linear light.
double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

// Dark means that white stands out from it more than black does.
bool isDark(const QColor &colour)
{
    return contrastRatio(colour, Qt::black) < contrastRatio(colour, Qt::white);
}

} // namespace

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void keepGroundLight(QWidget *widget, QPalette::ColorRole ground)
{
    QPalette colours = widget->palette();
    const QPalette light = QApplication::style()->standardPalette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (isDark(colours.color(group, ground)))
            colours.setColor(group, ground, light.color(group, ground));
    }
    widget->setPalette(colours);
}

void keepTextReadable(QWidget *widget, const QColor &ground)
{
    QPalette colours = widget->palette();
    // The disabled group keeps its own colour, however faint.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        if (contrastRatio(colours.color(group, QPalette::WindowText), ground) < ReadableContrast)
            colours.setColor(group, QPalette::WindowText, Qt::black);
    }
    widget->setPalette(colours);
}

QColor readableOn(const QColor &wanted, const QColor &ground)
{
    QColor colour = wanted.toHsl();
    const bool lighter = isDark(ground);
    // Each step moves the lightness by 0.02, so 50 steps span the range and the bound ends the
    // loop in any case. The better of black and white has a contrast of at least about 4.58 on any
    // ground, so the target can be reached.
    for (int step = 0; step < 100 && contrastRatio(colour, ground) < ReadableContrast; ++step) {
        const float lightness =
            std::clamp(colour.lightnessF() + (lighter ? 0.02f : -0.02f), 0.0f, 1.0f);
        colour.setHslF(colour.hslHueF(), colour.hslSaturationF(), lightness);
    }
    return colour.toRgb();
}

} // namespace lirenza
