/*
 * Turns one background's stored values into a painted border ring, CSS declarations, XML fields
 * and image visits. toCss() depends on isVisible() and gives a null string when that fails, while
 * paintBorder() makes its own checks on border width and colour. Theme colours resolve against the
 * palette passed in when painting, but against the palette in scope on the thread when writing
 * CSS.
 */
#include "model/background/BackgroundProperties.h"

#include "model/visitor/ProjectVisitor.h"

#include "core/painting/RoundedPaths.h"
#include "core/web/CssText.h"
#include "model/color/ColorPalette.h"
#include "model/generation/GenerationCss.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

BackgroundProperties::BackgroundProperties()
    : m_borderColor(QColor(150, 150, 150))
{
}

void BackgroundProperties::setImage(const ImageReference &image)
{
    m_image = image;
    // Marked after the copy, because the assignment replaces the whole reference.
    m_image.setModified(true);
    m_image.applyModification();
}

bool BackgroundProperties::isVisible() const
{
    return m_gradient.isValid() || m_image.hasRef() || m_borderSize > 0;
}

void BackgroundProperties::fixInvalidColors()
{
    // Valid but with alpha 0, so isValid() holds afterwards while the colour itself shows nothing.
    const QColor transparent(0, 0, 0, 0);
    if (!m_gradient.col1.isValid())
        m_gradient.col1.setColor(transparent);
    if (!m_gradient.col2.isValid())
        m_gradient.col2.setColor(transparent);
    if (!m_borderColor.isValid())
        m_borderColor.setColor(transparent);
}

void BackgroundProperties::paintBorder(QPainter &painter, const QRect &rect, bool scaleInnerRadius,
                                       const ColorPalette &palette) const
{
    if (m_borderSize < 1 || !m_borderColor.isValid())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // QRect::right() is left + width - 1, so the + 1 restores the full size: left 10 and width 100
    // give right 109, and 109 - 10 + 1 = 100.
    QPainterPath path = roundedRectPathByRadius(
        QRectF(rect.left(), rect.top(), rect.right() - rect.left() + 1,
               rect.bottom() - rect.top() + 1),
        m_cornerSize);
    const QRect inner = rect.adjusted(m_borderSize, m_borderSize, -m_borderSize, -m_borderSize);
    // A border that uses up the rectangle leaves no hole, and the whole shape is filled: with left
    // 0, width 20 and border 10, inner would run from 10 to 9.
    if (inner.right() >= inner.left() && inner.bottom() >= inner.top()) {
        int radius = m_cornerSize;
        if (scaleInnerRadius) {
            const int outerSide = std::min(rect.width(), rect.height());
            const int innerSide = std::min(inner.width(), inner.height());
            // The radius shrinks in proportion to the shorter sides: a 100 x 60 rect with border
            // 10 and radius 20 has an inner side of 40, so 20 * 40 / 60 = 13.3, rounded to 13.
            const double scaled = outerSide > 0 ? double(m_cornerSize) * innerSide / outerSide : 0;
            radius = std::max(0, int(std::floor(scaled + 0.5)));
        }
        path.addPath(roundedRectPathByRadius(
            QRectF(inner.left(), inner.top(), inner.width(), inner.height()), radius));
    }
    // With two nested outlines in one path, this rule leaves the inner one unfilled and so makes
    // the ring.
    path.setFillRule(Qt::OddEvenFill);
    painter.setBrush(QBrush(m_borderColor.toQColor(palette)));
    painter.drawPath(path);
    painter.setBrush(Qt::NoBrush);
}

void BackgroundProperties::drawCross(QPainter &painter, const QPointF &point)
{
    painter.drawLine(QPointF(point.x() - 5, point.y()), QPointF(point.x() + 5, point.y()));
    painter.drawLine(QPointF(point.x(), point.y() - 5), QPointF(point.x(), point.y() + 5));
}

QString BackgroundProperties::toCss(const GenerationStream *stream) const
{
    if (!isVisible())
        return QString();
    QString css = QStringLiteral(""); // visible: never the null text
    if (m_image.hasRef())
        css += QStringLiteral("background-image:url(") + m_image.publishedUrl(stream, true, false)
               + QStringLiteral(");");
    // Of the gradient, just the first colour reaches the CSS; border and corners are not written
    // here either.
    if (m_gradient.col1.isValid())
        css += QStringLiteral("background-color:") + cssColor(m_gradient.col1.toQColor())
               + QLatin1Char(';');
    if (m_opacity < 100)
        css += cssOpacity(m_opacity);
    return css;
}

void BackgroundProperties::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("bg_image"), m_image);
    // The ranges the background sheet offers; a border may be as wide as a
    // page of the previous version brings (10,000), which paints clipped.
    mapInt(ctx, QStringLiteral("opacity"), m_opacity, 0, 100);
    mapInt(ctx, QStringLiteral("corner_size"), m_cornerSize, 0, 190);
    mapInt(ctx, QStringLiteral("border_size"), m_borderSize, 0, 10000);
    mapObject(ctx, QStringLiteral("border_color"), m_borderColor);
    mapBool(ctx, QStringLiteral("has_shadow"), m_hasShadow);
    mapInt(ctx, QStringLiteral("border_blur"), m_borderBlur, 0, 20);
    mapObject(ctx, QStringLiteral("gradient"), m_gradient);
}

void BackgroundProperties::visit(ProjectVisitor *visitor)
{
    if (visitor && m_image.hasRef())
        visitor->visitImage(&m_image, visitor->pageId());
}
