/*
 * Draws a bevel as nested one-pixel rings over an optional fill, taking the light and dark shades
 * from the widget's palette at paint time.
 */
#include "bevelpanel.h"

#include <QPainter>

namespace {

// One ring of a bevel, one pixel wide; the bottom-right colour takes the two far corners.
void drawRing(QPainter &painter, const QRect &rect, BevelPanel::Bevel bevel,
              const QPalette &palette)
{
    const QColor topLeft = bevel == BevelPanel::Bevel::Raised ? palette.color(QPalette::Light)
                                                              : palette.color(QPalette::Dark);
    const QColor bottomRight = bevel == BevelPanel::Bevel::Raised ? palette.color(QPalette::Dark)
                                                                  : palette.color(QPalette::Light);
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, so this colour overwrites the ends of the first two lines.
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

BevelPanel::BevelPanel(QWidget *parent, Bevel outer, Bevel inner, const QColor &colour,
                       int bevelWidth)
    : QWidget(parent)
    , m_outer(outer)
    , m_inner(inner)
    , m_colour(colour)
    , m_bevelWidth(bevelWidth)
{
    // Qt may skip erasing the background only because paintEvent() fills the whole rectangle; with
    // an invalid colour nothing is filled, and the attribute must stay off.
    if (m_colour.isValid())
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_colour.isValid())
        painter.fillRect(rect(), m_colour);
    // With a width of 2, rings 0 and 1 are the outer bevel, 2 and 3 the inner.
    for (int ring = 0; ring < 2 * m_bevelWidth; ++ring) {
        drawRing(painter, rect().adjusted(ring, ring, -ring, -ring),
                 ring < m_bevelWidth ? m_outer : m_inner, palette());
    }
}
