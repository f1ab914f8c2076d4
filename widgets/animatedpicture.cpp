/*
 * Plays the frames of one sheet. A timer tick reaches advance(), which moves on through
 * setCurrentFrame(), so the repaint and frameChanged() come from one place; paintEvent() then cuts
 * the current cell out of the sheet.
 */
#include "animatedpicture.h"

#include <QPainter>
#include <QTimerEvent>

AnimatedPicture::AnimatedPicture(QWidget *parent)
    : QWidget(parent)
    , m_colour(palette().color(QPalette::Window))
{ }

AnimatedPicture::~AnimatedPicture()
{
    m_timer.stop();
}

void AnimatedPicture::setSheet(const QPixmap &sheet)
{
    m_sheet = sheet;
    update();
}

void AnimatedPicture::setFrameGrid(int columns, int rows)
{
    // At least one column and one row, since frameSize() and paintEvent() divide by them.
    m_columns = qMax(1, columns);
    m_rows = qMax(1, rows);
    // Frame 5 of a 3 by 2 grid returns to 0 when the grid becomes 2 by 2; frameChanged() is not
    // sent for this.
    if (m_frame >= frameCount())
        m_frame = 0;
    update();
}

QSize AnimatedPicture::frameSize() const
{
    return {m_sheet.width() / m_columns, m_sheet.height() / m_rows};
}

void AnimatedPicture::setInterval(int milliseconds)
{
    m_interval = qMax(1, milliseconds);
    // Restarting makes the new interval count at once; a stopped timer picks it up at its next
    // start.
    if (m_timer.isActive())
        m_timer.start(m_interval, this);
}

void AnimatedPicture::setLooping(bool looping)
{
    m_looping = looping;
}

void AnimatedPicture::setRunning(bool running)
{
    // A second start would begin the current interval afresh and hold the frame longer.
    if (running == m_timer.isActive())
        return;
    if (running)
        m_timer.start(m_interval, this);
    else
        m_timer.stop();
}

void AnimatedPicture::setCurrentFrame(int frame)
{
    if (frame < 0 || frame >= frameCount() || frame == m_frame)
        return;
    m_frame = frame;
    update();
    Q_EMIT frameChanged(m_frame);
}

void AnimatedPicture::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

QSize AnimatedPicture::sizeHint() const
{
    const QSize frame = frameSize();
    return frame.isEmpty() ? QWidget::sizeHint() : frame;
}

void AnimatedPicture::advance()
{
    if (m_frame < frameCount() - 1) {
        setCurrentFrame(m_frame + 1);
    } else if (m_looping) {
        setCurrentFrame(0);
    } else {
        m_timer.stop();
    }
}

void AnimatedPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    const QSize frame = frameSize();
    if (frame.isEmpty())
        return;
    // With 4 columns, frame 5 is column 1, row 1.
    const QRect source(
        QPoint((m_frame % m_columns) * frame.width(), (m_frame / m_columns) * frame.height()),
        frame);
    // Negative for a widget smaller than the frame, which then shows the frame's middle.
    const QPoint target((width() - frame.width()) / 2, (height() - frame.height()) / 2);
    painter.drawPixmap(target, m_sheet, source);
}

void AnimatedPicture::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer.timerId())
        advance();
    else
        QWidget::timerEvent(event);
}

void AnimatedPicture::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    QWidget::mousePressEvent(event);
}

void AnimatedPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(event, rect()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}
