// A picture that steps through the frames of one sheet on a timer, like a short film loop.
#pragma once

#include "clicktracker.h"

#include <QBasicTimer>
#include <QColor>
#include <QPixmap>
#include <QWidget>

class AnimatedPicture : public QWidget
{
    Q_OBJECT

public:
    explicit AnimatedPicture(QWidget *parent = nullptr);
    ~AnimatedPicture() override;

    // The sheet holds the frames in a grid of equal cells, read row by row.
    void setSheet(const QPixmap &sheet);
    QPixmap sheet() const { return m_sheet; }
    void setFrameGrid(int columns, int rows);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int frameCount() const { return m_columns * m_rows; }
    QSize frameSize() const;

    void setInterval(int milliseconds);
    int interval() const { return m_interval; }
    // Without looping the picture stops on its last frame.
    void setLooping(bool looping);
    bool isLooping() const { return m_looping; }
    // Starting continues from the current frame; stopping leaves it on screen.
    void setRunning(bool running);
    bool isRunning() const { return m_timer.isActive(); }
    int currentFrame() const { return m_frame; }
    void setCurrentFrame(int frame);

    // Fills whatever the frame leaves of the widget.
    void setColour(const QColor &colour);
    QColor colour() const { return m_colour; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();
    void frameChanged(int frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void advance();

    QPixmap m_sheet;
    QColor m_colour;
    QBasicTimer m_timer;
    ClickTracker m_click;
    int m_columns = 1;
    int m_rows = 1;
    int m_interval = 150;
    int m_frame = 0;
    bool m_looping = true;
};
