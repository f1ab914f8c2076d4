// Tells a click from a press and a release, as a push button does: the left button, let go while
// the pointer is still on the widget.
#pragma once

#include <QMouseEvent>
#include <QRect>

class ClickTracker
{
public:
    void press(const QMouseEvent *event) { m_pressed = event->button() == Qt::LeftButton; }

    // True when this release completes a click inside `area`.
    bool release(const QMouseEvent *event, const QRect &area)
    {
        const bool click = m_pressed && event->button() == Qt::LeftButton
            && area.contains(event->position().toPoint());
        m_pressed = false;
        return click;
    }

private:
    bool m_pressed = false;
};
