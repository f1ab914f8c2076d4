/*
 * Fills a panel with its own colour and draws two nested frames whose light and dark edges make
 * each look raised or lowered. Edge colours are read from the palette at each paint.
 */
#include "bevelpanel.h"

#include <QPainter>

namespace {

void drawBevel(QPainter &painter, const QRect &rect, BevelPanel::Bevel bevel,
               const QPalette &palette)
{
    const QColor topLeft = bevel == BevelPanel::Bevel::Raised ? palette.color(QPalette::Light)
                                                              : palette.color(QPalette::Dark);
    const QColor bottomRight = bevel == BevelPanel::Bevel::Raised ? palette.color(QPalette::Dark)
                                                                  : palette.color(QPalette::Light);
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, so the top right and bottom left corner pixels take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

BevelPanel::BevelPanel(QWidget *parent, Bevel outer, Bevel inner, const QColor &colour)
    : QWidget(parent)
    , m_outer(outer)
    , m_inner(inner)
    , m_colour(colour)
{
    // Qt then erases nothing beforehand, so paintEvent must cover the whole rectangle, as its
    // fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    drawBevel(painter, rect(), m_outer, palette());
    // One pixel further in on each side: a 100 by 40 panel gets a 98 by 38 inner frame.
    drawBevel(painter, rect().adjusted(1, 1, -1, -1), m_inner, palette());
}
