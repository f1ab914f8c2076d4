#include "screenplacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <QPointer>

#include <algorithm>
#include <functional>
#include <utility>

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
    FramedPlacement(QWidget *window, std::function<void()> place)
        : QObject(window)
        , m_window(window)
        , m_place(std::move(place))
    {
        window->installEventFilter(this);
        // A window already being shown has its native window.
        if (QWindow *handle = window->windowHandle())
            handle->installEventFilter(this);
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
            m_place();
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_place;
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
    // The native window's margins are read from the window system when asked; the widget's own
    // frame geometry can lag behind the window manager's reparenting.
    auto margins = [](const QWidget *shown) {
        const QWindow *handle = shown->windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    };
    if (window->isVisible() && !margins(window).isNull())
        return margins(window);
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->isWindow() && !margins(other).isNull())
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
    new FramedPlacement(window, [window, designed] { placeOnScreen(window, designed); });
}

void centreOnScreen(QWidget *window, const QWidget *near)
{
    const QScreen *screen = near ? near->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins margins = frameMargins(window);
    const QPoint place = centreWithin(screen->geometry(), screen->availableGeometry(),
                                      window->size().grownBy(margins));
    if (!window->windowHandle()) {
        window->move(place); // placed by its frame once it has one
        return;
    }
    // A native window is placed by its client area here: until the window manager has framed
    // it Qt knows no frame to add, and once it has, the widget's frame can lag behind the
    // native window's. The client area goes inside the frame, known or estimated.
    window->setGeometry(QRect(place + QPoint(margins.left(), margins.top()), window->size()));
}

void keepCentredOnScreen(QWidget *window, const QWidget *near)
{
    centreOnScreen(window, near);
    const QPointer<const QWidget> owner(near);
    new FramedPlacement(window, [window, owner] { centreOnScreen(window, owner); });
}

} // namespace lirenza
