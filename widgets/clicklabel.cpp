/*
 * Passes presses and releases to the click tracker, then on to QLabel's own handling.
 */
#include "clicklabel.h"

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(event, rect()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}
