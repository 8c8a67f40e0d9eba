/*
 * Maps the rectangle's outline as a polygon; 100 by 50 at 90 degrees spans x from -50 to 0.
 */
#include "core/geometry/RotatedBoundingRect.h"

#include <QPolygonF>
#include <QTransform>

QRectF rotatedBoundingRect(double width, double height, int angle)
{
    QTransform rotation;
    rotation.rotate(angle);
    return rotation.map(QPolygonF(QRectF(0, 0, width, height))).boundingRect();
}
