// Where a new component goes on the canvas: the first place, in reading
// order, inside the part of the page the user sees, where it covers no other
// component (those of the master page included). A component dropped on top
// of the header or of the one added before has to be dragged away before the
// user can even see it.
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

} // namespace FreeSpot
