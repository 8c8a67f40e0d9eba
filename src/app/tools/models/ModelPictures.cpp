/*
 * Paints a simple landscape from back to front: sky, sun, two ranges of hills, then water. The
 * order matters because each layer covers the foot of the one before. The seed moves the sun and
 * the waves of the ridges, so the same arguments give the same picture.
 */
#include "ModelSites.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include <cmath>

namespace {

// A range of hills across the picture, its ridge a sum of two waves.
QPainterPath hills(const QRect &area, double base, double height, int seed)
{
    QPainterPath path;
    path.moveTo(area.left(), area.bottom() + 1);
    // QRect::right() is the last pixel inside, so the outline runs past it to leave no gap at the
    // edge.
    for (int x = area.left(); x <= area.right() + 4; x += 4) {
        const double t = double(x - area.left()) / area.width();
        const double ridge = std::sin(t * 6.3 + seed) * 0.6 + std::sin(t * 17.0 + seed * 2.1) * 0.25;
        path.lineTo(x, area.top() + area.height() * base - ridge * area.height() * height);
    }
    path.lineTo(area.right() + 4, area.bottom() + 1);
    path.closeSubpath();
    return path;
}

} // namespace

void drawLandscape(QPainter &painter, const QRect &area, const QColor &sky, const QColor &land, int seed)
{
    QLinearGradient air(area.topLeft(), area.bottomLeft());
    air.setColorAt(0, sky.darker(140));
    air.setColorAt(0.6, sky.lighter(130));
    painter.fillRect(area, air);

    painter.setPen(Qt::NoPen);
    const int sunSize = area.height() / 5;
    painter.setBrush(QColor(255, 236, 190, 230));
    // Seed 4 puts the sun at 0.68 of the width; seed 5 starts again at 0.2.
    painter.drawEllipse(QPointF(area.left() + area.width() * (0.2 + 0.12 * (seed % 5)), area.top() + area.height() * 0.3),
                        sunSize / 2.0, sunSize / 2.0);

    painter.setBrush(land.lighter(150));
    painter.drawPath(hills(area, 0.62, 0.12, seed));
    painter.setBrush(land);
    painter.drawPath(hills(area, 0.78, 0.08, seed + 3));

    QLinearGradient water(0, area.top() + area.height() * 0.86, 0, area.bottom());
    water.setColorAt(0, sky.darker(115));
    water.setColorAt(1, sky.darker(170));
    painter.fillRect(QRectF(area.left(), area.top() + area.height() * 0.86, area.width(), area.height() * 0.14 + 1), water);
}
