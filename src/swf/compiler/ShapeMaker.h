#pragma once

#include <QPointF>

namespace swfml {
class RecordList;
}

// Turns drawing commands in floating-point coordinates into the integer edge
// records of a shape (ShapeSetup moves, LineTo, CurveTo), scaling and offsetting
// the points, carrying the rounding error along each axis, approximating cubics
// by quadratics, closing open contours and keeping the bounds.
class ShapeMaker
{
public:
    ShapeMaker(swfml::RecordList &edges, double scaleX, double scaleY, double offsetX = 0, double offsetY = 0);

    void setStyle(int fillStyle0, int fillStyle1, int lineStyle);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double ax, double ay);
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay);
    void close();
    void finish();

    void moveToR(double dx, double dy);
    void lineToR(double dx, double dy);
    void curveToR(double cdx, double cdy, double adx, double ady);

    double minX() const { return m_minX; }
    double minY() const { return m_minY; }
    double maxX() const { return m_maxX; }
    double maxY() const { return m_maxY; }
    bool hasBounds() const { return m_haveBounds; }

    // Edges keep the widths the maker gives them (a line's and a curve's two
    // bits wider than needed); reading them back from swfml gives each what it
    // needs. Sets the widths of made edges as that reading would, for edges
    // that go into a movie without passing through swfml.
    static void fitWidthsAsRead(swfml::RecordList &edges);

    static QPointF tangentIntersection(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3);
    static QPointF midPoint(const QPointF &a, const QPointF &b);
    // Halves of the cubic at t = 0.5: left p0..m, right m..p3.
    static void splitCubic(const QPointF p[4], QPointF left[4], QPointF right[4]);

private:
    int roundWithCarry(double v, double &carry);
    void addBounds(double x, double y);
    void approximate(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3, double tolerance,
                     int depth);

    swfml::RecordList &m_edges;
    double m_scaleX;
    double m_scaleY;
    double m_offsetX;
    double m_offsetY;
    double m_lastX = 0;
    double m_lastY = 0;
    double m_sumX = 0;
    double m_sumY = 0;
    double m_minX = 0;
    double m_minY = 0;
    double m_maxX = 0;
    double m_maxY = 0;
    bool m_haveBounds = false;
    int m_fillStyle0 = -1;
    int m_fillStyle1 = -1;
    int m_lineStyle = -1;
    double m_carryX = 0;
    double m_carryY = 0;
};
