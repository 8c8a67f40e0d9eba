#pragma once

#include <QPainterPath>
#include <QRect>
#include <QRectF>

class QPainter;

// A rectangle with elliptic corners. A factor is the share of the side that
// stays straight: 1 gives square corners, 0 an ellipse filling the rectangle.
// When the curved part of a side has an odd length, the right (bottom) radius
// is the larger by one pixel.
QPainterPath roundedRectPathByFactors(const QRectF &rect, double factorX, double factorY);

// A rectangle whose corners have the given radius, limited to half the shorter side.
QPainterPath roundedRectPathByRadius(const QRectF &rect, int radius);

// Drawing forms, with the painter's pen and brush. An integer rectangle covers
// (left, top) to (right, bottom) inclusive.
void drawRoundedRect(QPainter &painter, const QRect &rect, int radius);
void drawRoundedRectByFactors(QPainter &painter, const QRect &rect, double factorX, double factorY);
void drawEllipsePath(QPainter &painter, const QRect &rect);
