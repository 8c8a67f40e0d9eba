/*
 * The absolute methods add the offset, subtract the pen position and pass the difference to the
 * methods ending in R, which scale it, round it, append a record and grow the bounds. The pen
 * position is kept unscaled with the offset included, while sums and bounds are in scaled units.
 * Cubics are split until a quadratic fits and then take the same relative step. A contour needs
 * setStyle, a move, its edges and close in that order, with finish once after the last contour.
 */
#include "swf/compiler/ShapeMaker.h"

#include "swf/core/BitCount.h"
#include "swf/core/RecordList.h"
#include "swf/core/SwfMessages.h"
#include "swf/records/LineTo.h"
#include "swf/records/ShapeRecords.h"

#include <cmath>

using namespace swfml;

ShapeMaker::ShapeMaker(RecordList &edges, double scaleX, double scaleY, double offsetX, double offsetY)
    : m_edges(edges), m_scaleX(scaleX), m_scaleY(scaleY), m_offsetX(offsetX), m_offsetY(offsetY)
{
}

// Appends nothing: the next move writes the styles into its record. A value of -1 leaves that
// style out of the record, while 0 is written like any other index.
void ShapeMaker::setStyle(int fillStyle0, int fillStyle1, int lineStyle)
{
    m_fillStyle0 = fillStyle0;
    m_fillStyle1 = fillStyle1;
    m_lineStyle = lineStyle;
}

int ShapeMaker::roundWithCarry(double v, double &carry)
{
    double i = std::trunc(v);
    double e = (v - i) + carry;
    while (e >= 0.5) {
        i += 1;
        e -= 1;
    }
    while (e <= -0.5) {
        i -= 1;
        e += 1;
    }
    carry = e;
    return int(i);
}

void ShapeMaker::addBounds(double x, double y)
{
    // The first point sets all four limits; growing from the initial zeros would pull the origin
    // into the bounds.
    if (!m_haveBounds) {
        m_minX = m_maxX = x;
        m_minY = m_maxY = y;
        m_haveBounds = true;
        return;
    }
    m_minX = qMin(m_minX, x);
    m_minY = qMin(m_minY, y);
    m_maxX = qMax(m_maxX, x);
    m_maxY = qMax(m_maxY, y);
}

void ShapeMaker::moveTo(double x, double y)
{
    const double px = x + m_offsetX;
    const double py = y + m_offsetY;
    // The relative step must run before the pen position changes, because it adds the rounded step
    // to the old position for the bounds.
    moveToR(px - m_lastX, py - m_lastY);
    m_lastX = px;
    m_lastY = py;
}

void ShapeMaker::moveToR(double dx, double dy)
{
    // Each contour starts without the remainder of the one before, so its start does not depend on
    // earlier edges.
    m_carryX = 0;
    m_carryY = 0;
    const int ix = roundWithCarry(m_scaleX * dx, m_carryX);
    const int iy = roundWithCarry(m_scaleY * dy, m_carryY);
    m_sumX = 0;
    m_sumY = 0;
    auto setup = std::make_unique<ShapeSetup>();
    setup->hasMoveTo = true;
    setup->x = ix;
    setup->y = iy;
    setup->xybits = uint8_t(BitCount::maxBitsNeeded(true, {ix, iy}));
    if (m_fillStyle0 != -1) {
        setup->hasFillStyle0 = true;
        setup->fillStyle0 = uint32_t(m_fillStyle0);
    }
    if (m_fillStyle1 != -1) {
        setup->hasFillStyle1 = true;
        setup->fillStyle1 = uint32_t(m_fillStyle1);
    }
    if (m_lineStyle != -1) {
        setup->hasLineStyle = true;
        setup->lineStyle = uint32_t(m_lineStyle);
    }
    m_edges.append(std::move(setup));
    addBounds(m_scaleX * m_lastX + ix, m_scaleY * m_lastY + iy);
}

void ShapeMaker::lineTo(double x, double y)
{
    const double px = x + m_offsetX;
    const double py = y + m_offsetY;
    lineToR(px - m_lastX, py - m_lastY);
    m_lastX = px;
    m_lastY = py;
}

// Three steps of 0.4 scaled units come out as 0, 1 and 0, which keeps the total within half a unit
// of 1.2; rounding each alone would give 0.
void ShapeMaker::lineToR(double dx, double dy)
{
    const int ix = roundWithCarry(m_scaleX * dx, m_carryX);
    const int iy = roundWithCarry(m_scaleY * dy, m_carryY);
    m_sumX += ix;
    m_sumY += iy;
    auto line = std::make_unique<LineTo>();
    line->setX(ix);
    line->setY(iy);
    m_edges.append(std::move(line));
    addBounds(m_scaleX * m_lastX + ix, m_scaleY * m_lastY + iy);
}

void ShapeMaker::curveTo(double cx, double cy, double ax, double ay)
{
    const double pcx = cx + m_offsetX;
    const double pcy = cy + m_offsetY;
    const double pax = ax + m_offsetX;
    const double pay = ay + m_offsetY;
    curveToR(pcx - m_lastX, pcy - m_lastY, pax - pcx, pay - pcy);
    m_lastX = pax;
    m_lastY = pay;
}

void ShapeMaker::curveToR(double cdx, double cdy, double adx, double ady)
{
    const int icx = roundWithCarry(m_scaleX * cdx, m_carryX);
    const int icy = roundWithCarry(m_scaleY * cdy, m_carryY);
    const int iax = roundWithCarry(m_scaleX * adx, m_carryX);
    const int iay = roundWithCarry(m_scaleY * ady, m_carryY);
    m_sumX += icx + iax;
    m_sumY += icy + iay;
    auto curve = std::make_unique<CurveTo>();
    curve->x1 = icx;
    curve->y1 = icy;
    curve->x2 = iax;
    curve->y2 = iay;
    curve->bits = uint8_t(BitCount::maxBitsNeeded(true, {icx, icy, iax, iay}));
    m_edges.append(std::move(curve));
    addBounds(m_scaleX * m_lastX + icx + iax, m_scaleY * m_lastY + icy + iay);
}

void ShapeMaker::cubicTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay)
{
    const QPointF p0(m_lastX, m_lastY);
    const QPointF p1(c1x + m_offsetX, c1y + m_offsetY);
    const QPointF p2(c2x + m_offsetX, c2y + m_offsetY);
    const QPointF p3(ax + m_offsetX, ay + m_offsetY);
    // The tolerance is compared with a squared distance in unscaled units, so 0.01 allows a
    // deviation of 0.1.
    approximate(p0, p1, p2, p3, 0.01, 0);
}

void ShapeMaker::approximate(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3,
                             double tolerance, int depth)
{
    const QPointF q = tangentIntersection(p0, p1, p2, p3);
    // This is the quadratic's midpoint (p0 + 2q + p3) / 4 minus the cubic's (p0 + 3p1 + 3p2 + p3)
    // / 8. For (0,0), (0,2), (1,3), (3,3), q is (0,3) and both errors are 0, so one curve is
    // enough. The depth limit caps a cubic at 1024 curves.
    const double ex = (p0.x() + p3.x() + 4 * q.x() - 3 * (p1.x() + p2.x())) / 8;
    const double ey = (p0.y() + p3.y() + 4 * q.y() - 3 * (p1.y() + p2.y())) / 8;
    if (depth < 10 && ex * ex + ey * ey > tolerance) {
        const QPointF p[4] = {p0, p1, p2, p3};
        QPointF left[4];
        QPointF right[4];
        splitCubic(p, left, right);
        // The left half goes first because each curve starts where the previous one left the pen
        // position.
        approximate(left[0], left[1], left[2], left[3], tolerance, depth + 1);
        approximate(right[0], right[1], right[2], right[3], tolerance, depth + 1);
        return;
    }
    // Points already hold the offset: go through the relative step.
    curveToR(q.x() - m_lastX, q.y() - m_lastY, p3.x() - q.x(), p3.y() - q.y());
    m_lastX = p3.x();
    m_lastY = p3.y();
}

QPointF ShapeMaker::midPoint(const QPointF &a, const QPointF &b)
{
    return QPointF((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
}

void ShapeMaker::splitCubic(const QPointF p[4], QPointF left[4], QPointF right[4])
{
    // The outputs must be arrays other than p: left[3] is written before p[3] is read.
    const QPointF p01 = midPoint(p[0], p[1]);
    const QPointF p12 = midPoint(p[1], p[2]);
    const QPointF p23 = midPoint(p[2], p[3]);
    const QPointF p012 = midPoint(p01, p12);
    const QPointF p123 = midPoint(p12, p23);
    const QPointF m = midPoint(p012, p123);
    left[0] = p[0];
    left[1] = p01;
    left[2] = p012;
    left[3] = m;
    right[0] = m;
    right[1] = p123;
    right[2] = p23;
    right[3] = p[3];
}

QPointF ShapeMaker::tangentIntersection(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3)
{
    const double dx1 = p1.x() - p0.x();
    const double dx2 = p2.x() - p3.x();
    if (dx1 == 0 && dx2 == 0)
        return midPoint(p0, p3);
    if (dx1 == 0) {
        const double slope2 = (p2.y() - p3.y()) / dx2;
        return QPointF(p0.x(), p3.y() + (p0.x() - p3.x()) * slope2);
    }
    const double slope1 = (p1.y() - p0.y()) / dx1;
    if (dx2 == 0)
        return QPointF(p3.x(), p0.y() + (p3.x() - p0.x()) * slope1);
    const double slope2 = (p2.y() - p3.y()) / dx2;
    if (std::fabs(slope1 - slope2) < 0.001)
        return QPointF(p3.x(), p0.y() + (p3.x() - p0.x()) * slope1);
    // Equates the two tangent lines; near-equal slopes were taken out above because they are the
    // divisor. For (0,0), (1,1), (3,1), (4,0) the slopes are 1 and -1, so x = 4 / 2 = 2 and y = 2.
    const double x = (p3.y() - slope2 * p3.x() + slope1 * p0.x() - p0.y()) / (slope1 - slope2);
    return QPointF(x, p0.y() + (x - p0.x()) * slope1);
}

void ShapeMaker::close()
{
    // The sums hold whole numbers, so comparing with 0 is exact. After edges of (10,0) and (0,5)
    // the closing line is (-10,-5).
    if (m_sumX != 0 || m_sumY != 0) {
        SwfMessages::errf("WARNING: shape not closed; closing (%f/%f).\n", m_sumX, m_sumY);
        SwfMessages::errf("DEBUG: accumulated rounding error (%f/%f).\n", m_carryX, m_carryY);
        auto line = std::make_unique<LineTo>();
        line->setX(int(-m_sumX));
        line->setY(int(-m_sumY));
        m_edges.append(std::move(line));
    }
    // The next move is then measured from the shape's origin, as SWF moves are. A line drawn right
    // after close() would wrongly start there too, so a move must come first.
    m_lastX = 0;
    m_lastY = 0;
    // The pen is back at the contour's start.
    m_sumX = 0;
    m_sumY = 0;
}

void ShapeMaker::finish()
{
    // A setup record with no flags set is the end marker of a SWF shape.
    m_edges.append(std::make_unique<ShapeSetup>());
}

void ShapeMaker::fitWidthsAsRead(swfml::RecordList &edges)
{
    // Each run takes two bits off again, down to 0, so a list must pass through here only once.
    // Moves keep their width.
    for (int i = 0; i < edges.size(); ++i) {
        swfml::SwfItem *edge = edges.at(i);
        if (auto *line = dynamic_cast<swfml::LineTo *>(edge))
            line->bits = qMax(0, line->bits - 2);
        else if (auto *curve = dynamic_cast<swfml::CurveTo *>(edge))
            curve->bits = uint8_t(qMax(0, int(curve->bits) - 2));
    }
}
