#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// Fits size into box keeping its aspect ratio: 0 when the ratios were already
// equal (size becomes box), else 1 (size becomes the largest fitting size whose
// sides are at least 1, or box when nothing better can be worked out).
int fitSizeInto(QSize &size, const QSize &box);

// Corrects offset so that rect moved by offset lies inside bounds (touching
// edges allowed). Returns true when it already did (offset unchanged). When the
// rectangle is larger than the bounds, its left and top edges win.
bool clampMoveInside(const QRect &bounds, const QRect &rect, QPoint &offset);
bool clampMoveInsideF(const QRectF &bounds, const QRectF &rect, QPointF &offset);

// The two points where the line y = intercept + slope * x meets the border of
// the box from (0, 0) to (width, height), found edge by edge (gradient geometry).
void clipLineToBox(double slope, double intercept, double width, double height,
                   QPointF &first, QPointF &second);

// The nearest integer, halves upward (-2.5 gives -2), held in the range of
// int: positions far outside anything drawable (read from a damaged file)
// stop at its ends, and a value that is no number gives 0.
int roundHalfUpToInt(double value);
