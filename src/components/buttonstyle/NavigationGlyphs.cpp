/*
 * Paints each symbol as simple polygons or rectangles placed in a square. The four arrows share
 * one outline that scales with the square and is turned as needed, while the plus and play signs
 * keep a fixed pixel size and are only centred.
 */
#include "components/buttonstyle/NavigationGlyphs.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>

void drawArrowGlyph(QPainter &painter, int x, int y, int size, bool vertical, bool backward)
{
    // The right-pointing arrow, in percent of the square.
    static const QPointF arrowPercent[] = {{80, 50}, {55, 25}, {47, 33}, {60, 45}, {22, 45},
                                           {22, 55}, {60, 55}, {47, 67}, {55, 75}, {80, 50}};
    QPolygonF polygon;
    for (const QPointF &point : arrowPercent)
        polygon << QPointF(x + point.x() * size / 100.0, y + point.y() * size / 100.0);

    // The y axis points down, so a positive angle turns clockwise on screen: 90 makes the right
    // arrow point down, -90 up.
    double angle = 0;
    if (vertical)
        angle = backward ? -90 : 90;
    else if (backward)
        angle = 180;
    if (angle != 0) {
        const QPointF centre(x + size / 2.0, y + size / 2.0);
        QTransform turn;
        // The calls act on a point in reverse order: the centre moves to the origin, the turn is
        // made, and the centre moves back.
        turn.translate(centre.x(), centre.y());
        turn.rotate(angle);
        turn.translate(-centre.x(), -centre.y());
        polygon = turn.map(polygon);
    }
    painter.drawPolygon(polygon);
}

void drawNavigationGlyph(QPainter &painter, int x, int y, int size, int kind)
{
    switch (kind) {
    case 1:
        drawArrowGlyph(painter, x, y, size, false, false);
        return;
    case 2:
        drawArrowGlyph(painter, x, y, size, false, true);
        return;
    case 3:
        drawArrowGlyph(painter, x, y, size, true, true);
        return;
    case 4:
        drawArrowGlyph(painter, x, y, size, true, false);
        return;
    case 7: {
        // The plus takes 12 pixels at any size; with x = 0 and size 30, left is 9.
        const int left = x + (size - 12) / 2;
        const int top = y + (size - 12) / 2;
        // Corners inclusive: (X+1, Y+5)-(X+12, Y+8) and (X+5, Y+1)-(X+8, Y+12).
        painter.drawRect(QRect(QPoint(left + 1, top + 5), QPoint(left + 12, top + 8)));
        painter.drawRect(QRect(QPoint(left + 5, top + 1), QPoint(left + 8, top + 12)));
        return;
    }
    case 8: {
        // The play sign is centred as 14 pixels: with x = 0 and size 30 the bar starts at 8 and
        // the triangle at 14.
        const int left = x + (size - 14) / 2;
        const int top = y + (size - 14) / 2;
        painter.drawRect(QRect(QPoint(left, top), QPoint(left + 3, top + 13)));
        const QPoint triangle[] = {{left + 6, top}, {left + 12, top + 7}, {left + 6, top + 14}};
        painter.drawPolygon(triangle, 3);
        return;
    }
    default:
        return;
    }
}
