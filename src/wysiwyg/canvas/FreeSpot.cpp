#include "wysiwyg/canvas/FreeSpot.h"

#include <cmath>

std::optional<QPointF> FreeSpot::find(const QRectF &area, const QSizeF &size, const QList<QRectF> &taken, qreal gap)
{
    if (size.width() <= 0 || size.height() <= 0 || area.isEmpty())
        return std::nullopt;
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
