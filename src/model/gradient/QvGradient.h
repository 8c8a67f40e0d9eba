#pragma once

#include "model/color/TmsrlColor.h"

#include <QBrush>
#include <QPair>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>

class ColorPalette;
class QPainter;

// A component's fill: one plain colour, or a linear gradient between two
// colours along an axis whose end points are in percent of the box, so that
// one gradient fits any box. Colours are palette-aware and resolved on use.
class QvGradient : public XmlMapping
{
public:
    QvGradient();
    QvGradient(const QvGradient &) = default;
    QvGradient &operator=(const QvGradient &) = default;

    QPointF pt1{30, 50};
    QPointF pt2{70, 50};
    TmsrlColor col1;
    TmsrlColor col2;
    bool has_gradient = false;

    // Points are compared relative to their magnitude (1e-12); 0 equals only 0.
    bool operator==(const QvGradient &other) const;
    bool operator!=(const QvGradient &other) const { return !(*this == other); }

    // Either colour is valid.
    bool isValid() const;

    // The axis end points in pixels for a box, turned so that the colour bands
    // keep their stretched direction when the percent square becomes the box.
    QPair<QPointF, QPointF> endPoints(const QSizeF &box) const;
    // The brush for a box (relative to its top-left corner) at an opacity,
    // theme colours taken from the palette of the site drawn for (a worker
    // drawing for a site knows no other).
    bool toBrush(const QSizeF &box, int opacityPercent, QBrush &brush,
                 const ColorPalette &palette) const;
    // Fills a rounded rectangle with the brush, using the painter's pen.
    bool paint(QPainter &painter, const QRect &rect, int opacityPercent, int radius,
               const ColorPalette &palette) const;
    // The colour in the middle of the fill.
    QColor centreColor(const ColorPalette &palette) const;

    // {pt1:{x:..,y:..},pt2:{..},col1:'..',col2:'..',has_gradient:..}
    QString toJsObject() const;
    // 'colour' or '(x1;y1;x2;y2;colour1;colour2)' in pixels of the box.
    QString toJsString(const QSize &box) const;
    // The background drawing call's arguments, colours' opacity scaled by factor.
    QString toCanvasArguments(const QSize &box, double opacityFactor) const;
    // "background-color:...;" with the plain or the centre colour.
    QString toCssBackgroundColor(const QSize &box) const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};
