#pragma once

#include "core/xml/XmlMapping.h"

#include <QColor>
#include <QMetaType>
#include <QString>

class ColorPalette;

// A colour that is either fixed or a reference into the site's theme palette
// (an index, a palette role and an opacity in percent). A reference resolves
// against the current theme palette each time it is used, so a theme change
// recolours everything that refers to it.
//
// Text form, shared by project files and generated page data: a fixed colour
// is "rrggbb" (plus "aa" when not opaque); a reference is "@" index, then "-"
// role unless the role is 17 (the palette's own colour), then ":" opacity
// when below 100. Stored as an element of its owner holding "col".
class TmsrlColor : public XmlMapping
{
public:
    // The role that names the palette's own colour list (QPalette::NoRole).
    static constexpr int paletteColorRole = 17;

    TmsrlColor() = default;
    TmsrlColor(const TmsrlColor &) = default;
    TmsrlColor &operator=(const TmsrlColor &) = default;
    ~TmsrlColor() override = default;

    // A fixed colour; an invalid colour is kept as transparent black, opacity 0.
    explicit TmsrlColor(const QColor &color);
    // A palette reference.
    TmsrlColor(int paletteIndex, int role, int alphaPercent);

    // Makes the colour fixed; the opacity stays unless the colour is invalid
    // (then transparent black, opacity 0).
    TmsrlColor &setColor(const QColor &color);
    // Makes the colour a palette reference; the fixed colour is kept aside.
    void setDynamicColor(int paletteIndex, int role, int alphaPercent);
    void setAlphaF(double alpha);
    double alphaF() const { return m_alphaPercent / 100.0; }

    bool isDynamic() const { return m_paletteIndex >= 0; }
    int paletteIndex() const { return m_paletteIndex; }
    int role() const { return m_role; }
    int alphaPercent() const { return m_alphaPercent; }
    // The fixed colour as stored (used while the colour is not a reference).
    QColor fixedColor() const { return m_color; }

    // The colour resolved against the palette the drawing or build put in
    // scope (ColorPalette::inScope), or against the palette given.
    QColor toQColor() const;
    QColor toQColor(const ColorPalette &palette) const;
    bool isValid() const { return toQColor().isValid(); }

    // Resolved colours are compared, not fields.
    bool operator==(const TmsrlColor &other) const { return toQColor() == other.toQColor(); }
    bool operator!=(const TmsrlColor &other) const { return !(*this == other); }

    QString toString() const;
    // False, nothing changed, for an empty text. A reference's index, role and
    // opacity are brought into their ranges; clamped (when given) tells whether
    // the text held a value outside them.
    bool fromString(const QString &text);
    bool fromString(const QString &text, bool *clamped);

    // The highest theme colour index a reference may name.
    static constexpr int maxPaletteIndex = 255;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    // Writes "col"; reads "col", or the older form of a plain colour field
    // ("val" and "alpha" attributes on the colour's own element).
    void map(XmlMappingContext &ctx) override;

private:
    void setTransparentBlack();

    QColor m_color;
    int m_paletteIndex = -1;
    int m_role = paletteColorRole;
    int m_alphaPercent = 100;
};

Q_DECLARE_METATYPE(TmsrlColor)

// mapValue(ctx, "color", colour) stores a colour as its own element, like mapObject.
template <>
bool XmlMapping::mapValue<TmsrlColor>(XmlMappingContext &ctx, const QString &name,
                                      TmsrlColor &field, const QDomElement &element);
