// Where a new component goes on the canvas: the first place, in reading
// order, inside the part of the page the user sees, where it covers no other
// component (those of the master page included). A component dropped on top
// of the header or of the one added before has to be dragged away before the
// user can even see it. When the part in view has no room (a large album in a
// small window), the component still goes where it covers nothing: further
// down the page, then anywhere on it, and at last below everything the page
// holds; the view then scrolls to it.
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace FreeSpot {

// The top-left corner of a size box inside area, at least the gap away from
// every taken rectangle and from area's left and top edges; none when no such
// place exists (the area too small or full).
std::optional<QPointF> find(const QRectF &area, const QSizeF &size, const QList<QRectF> &taken, qreal gap = 10);

// The top-left corner of a size box on the page that covers none of the
// taken rectangles: in the part shown when it has room, else below the top
// of that part, else anywhere on the page, else below all that is taken
// (which may lie past the page's bottom, or past its right edge for a box
// wider than the page). Always a place.
QPointF place(const QRectF &page, const QRectF &shown, const QSizeF &size, const QList<QRectF> &taken,
              qreal gap = 10);

} // namespace FreeSpot
