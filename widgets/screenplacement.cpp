#include "screenplacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace lirenza {
namespace {

int within(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

QScreen *screenAt(const QPoint &point, const QWidget *near)
{
    if (QScreen *screen = QGuiApplication::screenAt(point))
        return screen;
    if (near && near->screen())
        return near->screen();
    return QGuiApplication::primaryScreen();
}

// Places the window again when it is first exposed, once the window manager has framed it.
class FramedPlacement : public QObject
{
public:
    FramedPlacement(QWidget *window, const QPoint &designed)
        : QObject(window)
        , m_window(window)
        , m_designed(designed)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWindow *handle = m_window->windowHandle();
        if (watched == m_window && event->type() == QEvent::Show && handle)
            handle->installEventFilter(this);
        if (watched == handle && event->type() == QEvent::Expose) {
            handle->removeEventFilter(this);
            m_window->removeEventFilter(this);
            placeOnScreen(m_window, m_designed);
        }
        return false;
    }

private:
    QWidget *m_window;
    QPoint m_designed;
};

} // namespace

QPoint placeWithin(const QRect &available, const QPoint &designed, const QSize &outerSize)
{
    return {within(designed.x(), outerSize.width(), available.left(), available.width()),
            within(designed.y(), outerSize.height(), available.top(), available.height())};
}

QPoint centreWithin(const QRect &screen, const QRect &available, const QSize &outerSize)
{
    const QPoint centred(screen.left() + (screen.width() - outerSize.width()) / 2,
                         screen.top() + (screen.height() - outerSize.height()) / 2);
    return placeWithin(available, centred, outerSize);
}

QMargins frameMargins(const QWidget *window)
{
    auto margins = [](const QWidget *shown) {
        const QRect outer = shown->frameGeometry();
        const QRect inner = shown->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    if (window->isVisible())
        return margins(window);
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->isWindow())
            return margins(other);
    }
    return {};
}

void placeOnScreen(QWidget *window, const QPoint &designed)
{
    const QScreen *screen = screenAt(designed, window);
    if (!screen)
        return;
    const QSize outer = window->size().grownBy(frameMargins(window));
    window->move(placeWithin(screen->availableGeometry(), designed, outer));
}

void keepOnScreen(QWidget *window)
{
    const QPoint designed = window->pos();
    placeOnScreen(window, designed);
    new FramedPlacement(window, designed);
}

void centreOnScreen(QWidget *window, const QWidget *near)
{
    const QScreen *screen = near ? near->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize outer = window->size().grownBy(frameMargins(window));
    window->move(centreWithin(screen->geometry(), screen->availableGeometry(), outer));
}

} // namespace lirenza
