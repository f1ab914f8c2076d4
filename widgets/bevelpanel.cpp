#include "bevelpanel.h"

#include <QPainter>

namespace {

// One ring of a bevel, one pixel wide; the bottom-right colour takes the two far corners. Drawn
// as filled pixel rows and columns, so that at any scale the rings meet without a gap.
void drawRing(QPainter &painter, const QRect &rect, BevelPanel::Bevel bevel,
              const QPalette &palette)
{
    const QColor topLeft = bevel == BevelPanel::Bevel::Raised ? palette.color(QPalette::Light)
                                                              : palette.color(QPalette::Dark);
    const QColor bottomRight = bevel == BevelPanel::Bevel::Raised ? palette.color(QPalette::Dark)
                                                                  : palette.color(QPalette::Light);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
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
    if (m_colour.isValid())
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_colour.isValid())
        painter.fillRect(rect(), m_colour);
    for (int ring = 0; ring < 2 * m_bevelWidth; ++ring) {
        drawRing(painter, rect().adjusted(ring, ring, -ring, -ring),
                 ring < m_bevelWidth ? m_outer : m_inner, palette());
    }
}
