#include "wysiwyg/canvas/FreeSpot.h"

#include <cmath>

std::optional<QPointF> FreeSpot::find(const QRectF &area, const QSizeF &boxSize, const QList<QRectF> &taken,
                                      qreal gap)
{
    if (area.isEmpty())
        return std::nullopt;
    // A box not yet given a size still takes its corner's place.
    const QSizeF size = boxSize.expandedTo(QSizeF(1, 1));
    // Rows a gap apart; along a row, a place that meets a component moves
    // past its right edge, so each row costs a few passes over the page's
    // components, not one per pixel.
    const qreal step = qMax<qreal>(gap, 1);
    for (qreal y = area.top() + gap; y + size.height() <= area.bottom(); y += step) {
        qreal x = area.left() + gap;
        while (x + size.width() <= area.right()) {
            const QRectF place(x, y, size.width(), size.height());
            const QRectF *blocking = nullptr;
            for (const QRectF &other : taken) {
                if (other.adjusted(-gap, -gap, gap, gap).intersects(place)
                    && (!blocking || other.right() < blocking->right()))
                    blocking = &other;
            }
            if (!blocking)
                return QPointF(std::ceil(x), std::ceil(y));
            x = qMax(x + 1, blocking->right() + gap);
        }
    }
    return std::nullopt;
}

QPointF FreeSpot::place(const QRectF &page, const QRectF &shown, const QSizeF &size, const QList<QRectF> &taken,
                        qreal gap)
{
    const QRectF inView = shown.intersected(page);
    if (const std::optional<QPointF> spot = find(inView, size, taken, gap))
        return *spot;
    // Further down first: the place nearest to what the user was looking at.
    if (!inView.isEmpty()) {
        const QRectF below(page.left(), inView.top(), page.width(), page.bottom() - inView.top());
        if (const std::optional<QPointF> spot = find(below, size, taken, gap))
            return *spot;
    }
    if (const std::optional<QPointF> spot = find(page, size, taken, gap))
        return *spot;
    // The page has no room left: under the lowest thing on it, at the left,
    // where nothing can be.
    qreal bottom = page.top();
    for (const QRectF &other : taken)
        bottom = qMax(bottom, other.bottom());
    return QPointF(std::ceil(page.left() + gap), std::ceil(bottom + gap));
}
