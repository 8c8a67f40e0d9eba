/*
 * Fits sizes, keeps moved rectangles inside bounds, cuts a line at a box's border and rounds to
 * int. The functions share no state and do not call one another; most give their result by
 * changing the caller's size, offset or points in place.
 */
#include "core/general/GeometryFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>

int fitSizeInto(QSize &size, const QSize &box)
{
    const qint64 w = size.width();
    const qint64 h = size.height();
    const qint64 bw = box.width();
    const qint64 bh = box.height();
    // Equal cross products mean equal ratios, with no division to round; the sides are 64-bit
    // because a product of two ints can overflow int. A 0x0 size also ends here and takes the box.
    if (w * bh == h * bw) {
        size = box;
        return 0;
    }
    // A size without area has no ratio to keep.
    if (bw != 0 && bh != 0 && w > 0 && h > 0) {
        const double wFit = std::trunc(double(w) / double(h) * double(bh));
        // When a truncated side already equals the box's, the whole box is used: 101x100 into
        // 50x50 gives wFit 50, so the result is 50x50. Otherwise the relatively longer side fills
        // the box: 200x100 into 50x50 gives 50x25.
        if (wFit != double(bw)) {
            const double hFit = std::trunc(double(h) / double(w) * double(bw));
            if (hFit != double(bh)) {
                if (w * bh >= h * bw)
                    size = QSize(int(bw), int(std::max(hFit, 1.0)));
                else
                    size = QSize(int(std::max(wFit, 1.0)), int(bh));
                size = size.expandedTo(QSize(1, 1));
                return 1;
            }
        }
    }
    size = box;
    return 1;
}

bool clampMoveInside(const QRect &bounds, const QRect &rect, QPoint &offset)
{
    const QRect moved = rect.translated(offset);
    if (moved.left() >= bounds.left() && moved.right() <= bounds.right()
        && moved.top() >= bounds.top() && moved.bottom() <= bounds.bottom())
        return true;
    // The right edge is looked at only when the left needs no shift. With bounds 0 to 9 and a
    // rectangle moved to 12 to 15, dx is -6.
    int dx = std::max(bounds.left() - moved.left(), 0);
    if (dx == 0)
        dx = -std::max(moved.right() - bounds.right(), 0);
    int dy = std::max(bounds.top() - moved.top(), 0);
    if (dy == 0)
        dy = -std::max(moved.bottom() - bounds.bottom(), 0);
    offset += QPoint(dx, dy);
    return false;
}

bool clampMoveInsideF(const QRectF &bounds, const QRectF &rect, QPointF &offset)
{
    const QRectF moved = rect.translated(offset);
    const double bRight = bounds.x() + bounds.width();
    const double bBottom = bounds.y() + bounds.height();
    const double mRight = moved.x() + moved.width();
    const double mBottom = moved.y() + moved.height();
    if (moved.x() >= bounds.x() && mRight <= bRight && moved.y() >= bounds.y()
        && mBottom <= bBottom)
        return true;
    double dx = std::max(bounds.x() - moved.x(), 0.0);
    if (dx == 0)
        dx = -std::max(mRight - bRight, 0.0);
    double dy = std::max(bounds.y() - moved.y(), 0.0);
    if (dy == 0)
        dy = -std::max(mBottom - bBottom, 0.0);
    offset += QPointF(dx, dy);
    return false;
}

// Edges are tried in the order left, top, right, bottom for first, and right, bottom, left, top
// for second. With a = 1, b = -20, w = 100, h = 50, first goes from (0, -20) to (20, 0) and second
// from (100, 80) to (70, 50).
void clipLineToBox(double a, double b, double w, double h, QPointF &first, QPointF &second)
{
    first = QPointF(0, b);
    if (b < 0 || b > h) {
        first = QPointF(-b / a, 0);
        if (first.x() < 0 || first.x() > w) {
            first = QPointF(w, b + a * w);
            if (first.y() < 0 || first.y() > h)
                first = QPointF((h - b) / a, h);
        }
    }
    second = QPointF(w, b + a * w);
    if (second.y() == first.y() || second.y() < 0 || second.y() > h) {
        second = QPointF((h - b) / a, h);
        if (second.x() == first.x() || second.x() < 0 || second.x() > w) {
            second = QPointF(0, b);
            if (second.y() == first.y() || second.y() < 0 || second.y() > h)
                second = QPointF(-b / a, 0);
        }
    }
}

int roundHalfUpToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::floor(value + 0.5);
    // The limits are compared as doubles before the cast, since converting an out-of-range double
    // to int is undefined.
    if (whole <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (whole >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(whole);
}
