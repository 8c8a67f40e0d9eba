#pragma once

#include "model/color/TmsrlColor.h"
#include "model/gradient/QvGradient.h"
#include "model/reference/ImageReference.h"

#include <QPointF>
#include <QRect>

class ColorPalette;
class GenerationStream;
class ProjectVisitor;
class QPainter;

// A component's background: image, opacity, rounded corners, border, shadow
// and fill (whose first colour is the background colour).
class BackgroundProperties : public XmlMapping
{
public:
    BackgroundProperties();
    BackgroundProperties(const BackgroundProperties &) = default;
    BackgroundProperties &operator=(const BackgroundProperties &) = default;

    ImageReference &image() { return m_image; }
    const ImageReference &image() const { return m_image; }
    // Takes the reference over and gives it a new stamp, so it is published again.
    void setImage(const ImageReference &image);

    void setColor(const QColor &color) { m_gradient.col1.setColor(color); }
    QColor color() const { return m_gradient.col1.toQColor(); }
    int opacity() const { return m_opacity; }
    void setOpacity(int percent) { m_opacity = percent; }
    int cornerSize() const { return m_cornerSize; }
    void setCornerSize(int radius) { m_cornerSize = radius; }
    int borderBlur() const { return m_borderBlur; }
    void setBorderBlur(int blur) { m_borderBlur = qBound(0, blur, 20); }
    int borderSize() const { return m_borderSize; }
    void setBorderSize(int size) { m_borderSize = size; }
    TmsrlColor &borderColor() { return m_borderColor; }
    const TmsrlColor &borderColor() const { return m_borderColor; }
    bool hasShadow() const { return m_hasShadow; }
    void setShadow(bool on) { m_hasShadow = on; }
    QvGradient &gradient() { return m_gradient; }
    const QvGradient &gradient() const { return m_gradient; }

    // The stored numbers and flag themselves, for editors bound to them.
    int *opacityField() { return &m_opacity; }
    int *cornerSizeField() { return &m_cornerSize; }
    int *borderBlurField() { return &m_borderBlur; }
    int *borderSizeField() { return &m_borderSize; }
    bool *shadowField() { return &m_hasShadow; }

    // A valid fill colour, an image or a border.
    bool isVisible() const;
    // Invalid fill and border colours become transparent black.
    void fixInvalidColors();

    // The border ring inside rect (inclusive corners); with scaleInnerRadius
    // the inner corners shrink with the inner rectangle; a theme colour is
    // taken from the palette of the site drawn for.
    void paintBorder(QPainter &painter, const QRect &rect, bool scaleInnerRadius,
                     const ColorPalette &palette) const;
    // Two 10-pixel lines crossing at point, with the painter's pen.
    static void drawCross(QPainter &painter, const QPointF &point);

    // Image, colour and opacity declarations; null when nothing is visible.
    QString toCss(const GenerationStream *stream) const;

    // Passes a set image to the visitor with the visitor's page id.
    void visit(ProjectVisitor *visitor);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    ImageReference m_image;
    int m_opacity = 100;
    int m_cornerSize = 0;
    int m_borderBlur = 0;
    int m_borderSize = 0;
    TmsrlColor m_borderColor;
    bool m_hasShadow = false;
    QvGradient m_gradient;
};
