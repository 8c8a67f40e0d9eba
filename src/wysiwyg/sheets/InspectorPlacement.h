#pragma once

// Where the inspector first shows. It is a tool window over the canvas; the
// user has just selected something and wants to see it change as the sheets
// are edited, so the window goes where it hides nothing of the page when the
// screen has such a place (inside the canvas, else over the panels beside
// the page), else where it hides the least of the page's components and of
// the page, and never the selection while a place leaves it whole. All
// rectangles are in screen coordinates; the window's size is its frame's.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace InspectorPlacement {

struct Surroundings
{
    QRect screen;        // the screen's usable area
    QRect canvas;        // the canvas's visible area
    QRect page;          // the part of the page the canvas shows
    QList<QRect> shown;  // the components the canvas shows, master page's included
    QRect selected;      // the selection, as far as it shows
};

// The top left of the window's frame, for a frame of `window` size.
QPoint firstPlace(const QSize &window, const Surroundings &around);

// The top left of the window's frame once the frame standing at `now` grows
// to `grown` size (a wider or taller sheet, a longer title). A window that
// hides nothing of the page keeps it so: it grows away from the page, or goes
// where it would first show when the screen leaves no room beside it. One
// over the page grows to the left, so that a window against the canvas's
// right edge stays inside the canvas, unless it would then come over the
// selection: it goes where it would first show.
QPoint grownPlace(const QRect &now, const QSize &grown, const Surroundings &around);

} // namespace InspectorPlacement
