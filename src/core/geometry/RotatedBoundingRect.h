#pragma once

#include <QRectF>

// The axis-aligned bounding rectangle of the rectangle (0, 0, width, height)
// rotated about the origin by angle degrees.
QRectF rotatedBoundingRect(double width, double height, int angle);
