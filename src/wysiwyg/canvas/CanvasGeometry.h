#pragma once

#include <QPair>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QTransform>

// Shapes of a turned component. A component's stored position is the top-left
// corner of the bounding box of its turned rectangle; these functions give that
// box, the turned corners placed inside it, and the projection the handles use
// to turn a dragged point into a size.

// Bounding box of the rectangle (0, 0, width, height) turned by angle degrees
// about its top-left corner (positive angles turn clockwise on screen).
QRectF rotatedBoundingRect(const QSize &size, int angle);

// The turned rectangle's closed polygon (top-left, top-right, bottom-right,
// bottom-left, top-left again) moved so that its bounding box starts at (0, 0);
// matrix is left holding that mapping.
QPolygonF rotatedPolygon(QTransform &matrix, const QSize &size, int angle);

// With a the angle between corner->point and corner->edgeEnd and length the
// distance from corner to point: (length cos a, length sin a), each truncated
// toward zero.
QPair<int, int> projectOnEdge(const QPointF &corner, const QPointF &edgeEnd, const QPointF &point);

// Angle in degrees (0 to 180) between the lines from origin to a and to b; 0
// when either has no length.
double angleBetween(const QPointF &origin, const QPointF &a, const QPointF &b);
