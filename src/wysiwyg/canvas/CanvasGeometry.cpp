#include "wysiwyg/canvas/CanvasGeometry.h"

#include "core/geometry/RotatedBoundingRect.h"

#include <QLineF>

#include <cmath>

QRectF rotatedBoundingRect(const QSize &size, int angle)
{
    return rotatedBoundingRect(size.width(), size.height(), angle);
}

QPolygonF rotatedPolygon(QTransform &matrix, const QSize &size, int angle)
{
    const QRectF box = rotatedBoundingRect(size, angle);
    matrix = QTransform();
    matrix.translate(-box.x(), -box.y());
    matrix.rotate(angle);
    return matrix.map(QPolygonF(QRectF(0, 0, size.width(), size.height())));
}

double angleBetween(const QPointF &origin, const QPointF &a, const QPointF &b)
{
    const QPointF u = a - origin;
    const QPointF v = b - origin;
    const double lu = std::hypot(u.x(), u.y());
    const double lv = std::hypot(v.x(), v.y());
    if (lu == 0 || lv == 0)
        return 0;
    double c = (u.x() * v.x() + u.y() * v.y()) / (lu * lv);
    c = std::clamp(c, -1.0, 1.0);
    return std::acos(c) * 180.0 / M_PI;
}

QPair<int, int> projectOnEdge(const QPointF &corner, const QPointF &edgeEnd, const QPointF &point)
{
    // length cos a and length sin a, from the dot and cross products: the
    // same values without the rounding of an angle taken back and forth (an
    // axis-aligned 85 must not come out as 84.99999).
    const QPointF d = point - corner;
    const QPointF e = edgeEnd - corner;
    const double edge = std::hypot(e.x(), e.y());
    if (edge == 0)
        return { static_cast<int>(std::trunc(std::hypot(d.x(), d.y()))), 0 };
    const double along = (d.x() * e.x() + d.y() * e.y()) / edge;
    const double across = std::abs(d.x() * e.y() - d.y() * e.x()) / edge;
    return { static_cast<int>(std::trunc(along)), static_cast<int>(std::trunc(across)) };
}
