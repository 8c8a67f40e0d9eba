#include "core/painting/RoundedPaths.h"

#include <QPainter>

#include <algorithm>

namespace {

QRectF inclusiveRect(const QRect &rect)
{
    return QRectF(rect.left(), rect.top(), rect.right() - rect.left() + 1,
                  rect.bottom() - rect.top() + 1);
}

} // namespace

QPainterPath roundedRectPathByFactors(const QRectF &rect, double factorX, double factorY)
{
    QPainterPath path;
    if (factorX == 1.0 && factorY == 1.0) {
        path.addRect(rect);
        return path;
    }
    const int w = int(rect.width());
    const int h = int(rect.height());
    const int x = int(rect.x());
    const int y = int(rect.y());
    const int straightX = int(w * factorX / 2);
    const int straightY = int(h * factorY / 2);
    const int rl = (w - 2 * straightX) / 2;
    const int rt = (h - 2 * straightY) / 2;
    const int rr = w - 2 * straightX - rl;
    const int rb = h - 2 * straightY - rt;

    path.moveTo(x + rl, y);
    path.arcTo(x + w - 2 * rr, y, 2 * rr, 2 * rt, 90, -90);
    path.arcTo(x + w - 2 * rr, y + h - 2 * rb, 2 * rr, 2 * rb, 0, -90);
    path.arcTo(x, y + h - 2 * rb, 2 * rl, 2 * rb, -90, -90);
    path.arcTo(x, y, 2 * rl, 2 * rt, -180, -90);
    return path;
}

QPainterPath roundedRectPathByRadius(const QRectF &rect, int radius)
{
    const double width = rect.width();
    const double height = rect.height();
    double diameter = 2.0 * radius;
    diameter = std::min(diameter, std::min(width, height));
    if (width <= 0 || height <= 0) {
        QPainterPath path;
        path.addRect(rect);
        return path;
    }
    return roundedRectPathByFactors(rect, (width - diameter) / width, (height - diameter) / height);
}

void drawRoundedRect(QPainter &painter, const QRect &rect, int radius)
{
    painter.drawPath(roundedRectPathByRadius(inclusiveRect(rect), radius));
}

void drawRoundedRectByFactors(QPainter &painter, const QRect &rect, double factorX, double factorY)
{
    painter.drawPath(roundedRectPathByFactors(inclusiveRect(rect), factorX, factorY));
}

void drawEllipsePath(QPainter &painter, const QRect &rect)
{
    painter.drawPath(roundedRectPathByFactors(inclusiveRect(rect), 0.0, 0.0));
}
