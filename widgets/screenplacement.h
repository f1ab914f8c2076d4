// Where a window goes on the screen: its designed place where it fits, else within reach.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace lirenza {

// The top-left corner of a window frame of the given outer size: the designed place when the
// frame lies wholly within the available area, else moved no further than needed to lie within
// it; a frame larger than the area starts at the area's top-left corner, so that the title bar
// and the window's top-left controls stay within reach.
QPoint placeWithin(const QRect &available, const QPoint &designed, const QSize &outerSize);

// The top-left corner of a frame centred on the screen, kept within its available area the same
// way.
QPoint centreWithin(const QRect &screen, const QRect &available, const QSize &outerSize);

// The frame a window manager draws around a client area: the window's own once the window
// manager has framed it, else that of a shown window of the program, else none.
QMargins frameMargins(const QWidget *window);

// Moves a top-level widget so that its frame lies at the designed place, or within reach on its
// screen's available area (the one under the designed place, else the primary screen).
void placeOnScreen(QWidget *window, const QPoint &designed);

// Keeps a top-level widget, placed at its designed place, within reach of the user: at once, and
// again once it is first shown and its frame is known. Where it fits, it stays where it is.
void keepOnScreen(QWidget *window);

// Centres a top-level widget on the given widget's screen, within its available area.
void centreOnScreen(QWidget *window, const QWidget *near);

// Centres a top-level widget at once, its frame estimated from another window's, and again when
// it is first exposed, once the window manager has framed it.
void keepCentredOnScreen(QWidget *window, const QWidget *near);

} // namespace lirenza
