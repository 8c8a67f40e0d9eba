/*
 * Turns a fill kept in percent of its box into brushes, painted pixels, script text and CSS. The
 * geometry sits in endPoints: toBrush, toJsString and toCanvasArguments take their axis from it,
 * so drawn and written gradients share one direction. Painting and the centre colour go through
 * toBrush with a palette handed in, while the script texts resolve their colours without one.
 */
#include "model/gradient/QvGradient.h"
#include "core/xml/XmlRangedFields.h"

#include <limits>

#include "core/general/GeometryFunctions.h"
#include "core/painting/RoundedPaths.h"
#include "core/web/CssText.h"
#include "core/web/ShortNumberText.h"
#include "model/color/ColorPalette.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>

namespace {

bool nearlyEqual(double a, double b)
{
    // The tolerance follows the smaller magnitude, so values of opposite sign never match, nor
    // does NaN, even with itself.
    return std::abs(a - b) <= 1e-12 * std::min(std::abs(a), std::abs(b));
}

// Pixel positions are whole numbers that the site's scripts read as 32-bit
// integers: points far outside the box stop at the ends of that range.
QString rounded(double value)
{
    return QString::number(roundHalfUpToInt(value));
}

QString percent(double value)
{
    return shortNumberText(value);
}

QColor withOpacity(const TmsrlColor &color, int opacityPercent, const ColorPalette &palette)
{
    QColor c = color.toQColor(palette);
    // An invalid colour becomes fully transparent instead of opaque black.
    if (!c.isValid())
        return QColor(0, 0, 0, 0);
    // The product is cut down, not rounded: 255 at 50 percent gives 127. The opacity has to stay
    // within 0 to 100 to keep alpha in QColor's range.
    c.setAlpha(int(c.alpha() * opacityPercent / 100.0));
    return c;
}

// Ends may lie outside the box and be negative: the diagonal worked through at endPoints gives
// 60;-30;140;130.
QString pointsText(const QPair<QPointF, QPointF> &points)
{
    return rounded(points.first.x()) % QLatin1Char(';') % rounded(points.first.y())
           % QLatin1Char(';') % rounded(points.second.x()) % QLatin1Char(';')
           % rounded(points.second.y());
}

} // namespace

QvGradient::QvGradient()
    : col1(QColor(0, 0, 0, 0))
    , col2(QColor(0, 0, 0, 0))
{
}

// The second colour and the points count even for plain fills, so two fills that paint alike can
// differ.
bool QvGradient::operator==(const QvGradient &other) const
{
    return has_gradient == other.has_gradient && !(col1 != other.col1)
           && !(col2 != other.col2) && nearlyEqual(pt1.x(), other.pt1.x())
           && nearlyEqual(pt1.y(), other.pt1.y()) && nearlyEqual(pt2.x(), other.pt2.x())
           && nearlyEqual(pt2.y(), other.pt2.y());
}

bool QvGradient::isValid() const
{
    return col1.isValid() || col2.isValid();
}

// Scaling the ends alone would turn the bands, because a linear gradient draws them at right
// angles to its axis and stretching breaks that angle. So the band line through the midpoint is
// scaled, and both ends slide along its direction onto a new perpendicular axis. For (0,0) and
// (100,100) in a 200 by 100 box, the band runs between (0,100) and (200,0), slope -0.5; the axis
// has slope 2 through (100,50), and the ends become (60,-30) and (140,130).
QPair<QPointF, QPointF> QvGradient::endPoints(const QSizeF &box) const
{
    const double w = box.width();
    const double h = box.height();
    const QPointF p1(w * pt1.x() / 100, h * pt1.y() / 100);
    const QPointF p2(w * pt2.x() / 100, h * pt2.y() / 100);
    const QPair<QPointF, QPointF> scaled(p1, p2);
    // A horizontal or vertical axis stays perpendicular to its bands under any stretch, and would
    // make the slope below divide by zero.
    if (pt1.x() == pt2.x() || pt1.y() == pt2.y())
        return scaled;
    if (w == 0 || h == 0)
        return scaled; // no band direction on a flat box

    const double mx = (pt1.x() + pt2.x()) / 2;
    const double my = (pt1.y() + pt2.y()) / 2;
    const double s = -1 / ((pt2.y() - pt1.y()) / (pt2.x() - pt1.x()));
    const double b = my - mx * s;
    QPointF a;
    QPointF c;
    clipLineToBox(s, b, 100, 100, a, c);
    const QPointF as(a.x() * w / 100, a.y() * h / 100);
    const QPointF bs(c.x() * w / 100, c.y() * h / 100);
    // Clip points that coincide give no band direction.
    if (nearlyEqual(as.x(), bs.x()) && nearlyEqual(as.y(), bs.y()))
        return scaled;

    const double bandSlope = (bs.y() - as.y()) / (bs.x() - as.x());
    const double axisSlope = -1 / bandSlope;
    const QPointF middle(w * mx / 100, h * my / 100);
    const double intercept = middle.y() - middle.x() * axisSlope;
    const auto moved = [&](const QPointF &p) {
        // v is where the band line through p meets x = 0; y and x below are where that line
        // crosses the axis.
        const double v = p.y() - p.x() * bandSlope;
        const double y = (axisSlope * v - bandSlope * intercept) / (axisSlope - bandSlope);
        const double x = (y - v) / bandSlope;
        return QPointF(x, y);
    };
    const QPair<QPointF, QPointF> result(moved(p1), moved(p2));
    // Very distant points can overflow on the way, and the plainly scaled ends then serve instead.
    if (!std::isfinite(result.first.x()) || !std::isfinite(result.first.y())
        || !std::isfinite(result.second.x()) || !std::isfinite(result.second.y()))
        return scaled;
    return result;
}

// Both branches set the brush and return true, which paint passes on.
bool QvGradient::toBrush(const QSizeF &box, int opacityPercent, QBrush &brush,
                         const ColorPalette &palette) const
{
    const QColor c1 = withOpacity(col1, opacityPercent, palette);
    if (!has_gradient) {
        brush = QBrush(c1, Qt::SolidPattern);
        return true;
    }
    const QPair<QPointF, QPointF> points = endPoints(box);
    QLinearGradient linear(points.first, points.second);
    linear.setColorAt(0, c1);
    linear.setColorAt(1, withOpacity(col2, opacityPercent, palette));
    brush = QBrush(linear);
    brush.setStyle(Qt::LinearGradientPattern);
    return true;
}

bool QvGradient::paint(QPainter &painter, const QRect &rect, int opacityPercent, int radius,
                       const ColorPalette &palette) const
{
    QBrush brush;
    const bool result = toBrush(QSizeF(rect.width(), rect.height()), opacityPercent, brush, palette);
    painter.setBrush(brush);
    // The gradient's points count from the box corner, so the brush origin has to move there
    // before drawing.
    painter.setBrushOrigin(rect.topLeft());
    drawRoundedRect(painter, rect, radius);
    // The painter is left with no brush and origin (0,0), not with what the caller had set.
    painter.setBrush(Qt::NoBrush);
    painter.setBrushOrigin(0, 0);
    return result;
}

QColor QvGradient::centreColor(const ColorPalette &palette) const
{
    if (!has_gradient)
        return col1.toQColor(palette);
    // This samples what the middle of the box shows, not the average of both colours: with both
    // ends near one corner it is close to an end colour.
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QBrush brush;
    toBrush(QSizeF(10, 10), 100, brush, palette);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        painter.fillRect(image.rect(), brush);
    }
    return image.pixelColor(5, 5);
}

// Points stay in percent here, and both colours are written even for a plain fill.
QString QvGradient::toJsObject() const
{
    return QStringLiteral("{pt1:{x:") % percent(pt1.x()) % QStringLiteral(",y:") % percent(pt1.y())
           % QStringLiteral("},pt2:{x:") % percent(pt2.x()) % QStringLiteral(",y:")
           % percent(pt2.y()) % QStringLiteral("},col1:'") % cssColor(col1.toQColor())
           % QStringLiteral("',col2:'") % cssColor(col2.toQColor())
           % QStringLiteral("',has_gradient:")
           % (has_gradient ? QStringLiteral("true") : QStringLiteral("false"))
           % QLatin1Char('}');
}

QString QvGradient::toJsString(const QSize &box) const
{
    if (!has_gradient)
        return QLatin1Char('\'') % cssColor(col1.toQColor()) % QLatin1Char('\'');
    return QStringLiteral("'(") % pointsText(endPoints(QSizeF(box))) % QLatin1Char(';')
           % cssColor(col1.toQColor()) % QLatin1Char(';') % cssColor(col2.toQColor())
           % QStringLiteral(")'");
}

QString QvGradient::toCanvasArguments(const QSize &box, double opacityFactor) const
{
    QColor c1 = col1.toQColor();
    QColor c2 = col2.toQColor();
    c1.setAlphaF(float(c1.alphaF() * opacityFactor));
    c2.setAlphaF(float(c2.alphaF() * opacityFactor));
    if (!has_gradient)
        return cssColor(c1);
    const QString points = pointsText(endPoints(QSizeF(box)));
    // A fully transparent end takes the other end's red, green and blue, so the fade does not pass
    // through an unrelated hue: transparent black to red becomes transparent red to red.
    if (c1.alphaF() == 0) {
        c1 = c2;
        c1.setAlphaF(0);
    }
    if (c2.alphaF() == 0) {
        c2 = c1;
        c2.setAlphaF(0);
    }
    return QLatin1Char('(') % points % QLatin1Char(';') % cssColor(c1) % QLatin1Char(';')
           % cssColor(c2) % QLatin1Char(')');
}

// The size goes unused, as background-color holds a single flat colour.
QString QvGradient::toCssBackgroundColor(const QSize &) const
{
    // Written by a build, which resolves against its own site's palette.
    const ColorPalette &palette = ColorPalette::inScope();
    const QColor colour = has_gradient ? centreColor(palette) : col1.toQColor(palette);
    return QStringLiteral("background-color:") % cssColor(colour) % QLatin1Char(';');
}

void QvGradient::map(XmlMappingContext &ctx)
{
    // Far points are brought into what is written by the writer itself,
    // which keeps their direction; what is no number keeps the default.
    XmlRanged::mapPointF(ctx, QStringLiteral("pt1"), pt1, -std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::max());
    XmlRanged::mapPointF(ctx, QStringLiteral("pt2"), pt2, -std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::max());
    mapObject(ctx, QStringLiteral("col1"), col1);
    mapObject(ctx, QStringLiteral("col2"), col2);
    mapBool(ctx, QStringLiteral("has_gradient"), has_gradient);
}
