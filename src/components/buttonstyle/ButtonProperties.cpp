/*
 * Works out how a button looks in its normal, mouse-over and active state from three state styles
 * plus settings they share, such as shape, corner and label style. In the page data, a state
 * without a background, pictogram or label of its own takes the normal state's. The layer queries
 * do the same except for pictograms, where a missing one stays empty. Outline and 3D effect both
 * take their proportions from straightFactors(), so they follow the same corner size. Reading and
 * copying end by making sure the normal state has a valid colour.
 */
#include "components/buttonstyle/ButtonProperties.h"

#include "core/general/GeometryFunctions.h"
#include "core/painting/RoundedPaths.h"
#include "core/xml/XmlRangedFields.h"
#include "model/generation/GenerationStream.h"
#include "model/text/StoredTextAlignment.h"
#include "model/visitor/ProjectVisitor.h"

#include <algorithm>
#include <cmath>

namespace {

// Toward zero, but a value a rounding error below a whole number (a corner
// of 10 computed as 9.999999...) counts as that number.
int truncatedGeometry(double value)
{
    const double nearest = std::round(value);
    // The tolerance mends rounding noise and nothing more: 19.9999999999 gives 20, while 19.99 is
    // still cut to 19.
    if (std::abs(value - nearest) < 1e-9)
        return int(nearest);
    return int(value);
}

} // namespace

ButtonProperties::ButtonProperties()
{
    // Shape, corner, shadow and the switches start from the initialisers in the class: a rounded
    // rectangle with corner 100, shadow and 3D effect on, mouse-over on, active off.
    m_textStyle.setSize(12);
    m_textStyle.setAlign(4);

    ButtonStateStyle &normal = m_states[NormalState];
    normal.background().color().setColor(QColor(0x57, 0x5f, 0x7d));
    normal.glowColor().setColor(QColor(0x57, 0x5f, 0x7d));
    normal.fontColor().setColor(QColor(255, 255, 255));

    ButtonStateStyle &over = m_states[OverState];
    over.background().color().setColor(QColor(0xeb, 0x80, 0x15));
    over.glowColor().setColor(QColor(0xff, 0xbc, 0x4f));
    over.fontColor().setColor(QColor(255, 255, 255));

    // A new active state looks like the normal one until it is given parts
    // of its own; its colours wait, ready, for that moment.
    ButtonStateStyle &active = m_states[ActiveState];
    active.background().color() = over.background().color();
    active.glowColor() = over.glowColor();
    active.fontColor() = over.fontColor();
    active.setOwnBackground(false);
    active.setOwnPictogram(false);
    active.setOwnText(false);
}

ButtonStateStyle &ButtonProperties::state(int index)
{
    return m_states[std::clamp(index, 0, 2)];
}

const ButtonStateStyle &ButtonProperties::state(int index) const
{
    return m_states[std::clamp(index, 0, 2)];
}

int ButtonProperties::effectiveShape(const QSizeF &size) const
{
    // The outline would be the same without this switch, since a 60 by 100 pill clamps to straight
    // shares of 0 just like a circle. The 3D effect would not: effectGeometry() has other
    // proportions for a circle.
    if (m_shape == Rounded && size.width() <= size.height())
        return Circle;
    return m_shape;
}

QString ButtonProperties::shapeName(int shape)
{
    switch (shape) {
    case Circle:
        return QStringLiteral("circle");
    case Rectangle:
        return QStringLiteral("rectangle");
    case Rounded:
        return QStringLiteral("rounded");
    case RoundedRect:
        return QStringLiteral("rounded_rect");
    default:
        return QString();
    }
}

const ButtonStateStyle &ButtonProperties::backgroundStateOf(int index) const
{
    const ButtonStateStyle &own = state(index);
    return own.ownBackground() ? own : m_states[NormalState];
}

QString ButtonProperties::stateStyleString(const GenerationStream *stream, int index) const
{
    // Background, pictogram and label fall back to the normal state separately, so a state may own
    // one and borrow the others. For the normal index both choices are the same object and its
    // own-part flags change nothing.
    const ButtonStateStyle &own = state(index);
    const ButtonStateStyle &normal = m_states[NormalState];
    // This piece ends in a comma because the parts after it are appended without a separator.
    QString out = m_has3dEffect ? QStringLiteral("inner-shadow=1,light-effect=1,gloss-effect=1,")
                                : QStringLiteral("inner-shadow=0,light-effect=0,gloss-effect=0,");
    out += backgroundStateOf(index).backgroundStyleString(stream);
    out += (own.ownPictogram() ? own : normal).pictureStyleString(stream);
    out += (own.ownText() ? own : normal).textStyleString();
    return out;
}

void ButtonProperties::toDataXml(GenerationStream *stream, const QString &tag, bool active) const
{
    if (!stream)
        return;
    // The stored shape is written, not the effective one, because no size is known here.
    QString general = QStringLiteral("type=") + shapeName(m_shape) + QLatin1Char(',')
                      + QStringLiteral("shadow=") + (m_hasShadow ? QLatin1Char('1') : QLatin1Char('0'))
                      + QLatin1Char(',') + m_textStyle.toDescription()
                      + QStringLiteral("text-margin=") + QString::number(m_textMargin) + QLatin1Char(',');
    if (m_shape == RoundedRect)
        general += QStringLiteral("corner=") + QString::number(m_corner) + QLatin1Char(',');
    // An active button has its active look written under the name "normal". Its over string is
    // then empty, as it is when mouse-over is switched off. The caller's parameter decides this;
    // m_enabledActive is not consulted.
    const QString normal = stateStyleString(stream, active ? ActiveState : NormalState);
    const QString over = (!active && m_enabledOver) ? stateStyleString(stream, OverState) : QString();

    stream->writeDataLine(QLatin1Char('<') + tag + QStringLiteral(" class='ButtonProperties'>"));
    stream->writeString(QStringLiteral("general"), general);
    stream->writeString(QStringLiteral("normal"), normal);
    stream->writeString(QStringLiteral("over"), over);
    stream->writeDataLine(QStringLiteral("</") + tag + QLatin1Char('>'));
}

void ButtonProperties::resizeImages(const QSize &size)
{
    // States that are switched off are resized too.
    for (ButtonStateStyle &one : m_states)
        one.resizeImages(size);
}

bool ButtonProperties::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return false;
    for (ButtonStateStyle &one : m_states)
        one.visit(visitor);
    // The result speaks for the link alone; what happened to the states' pictures does not show in
    // it.
    return visitor->visitHyperLink(&m_link, visitor->pageId());
}

ButtonProperties::LayerBackground ButtonProperties::stateBackground(bool over, bool active) const
{
    // Active is tested before over, so it wins when both are asked for. The fill is handed on with
    // its colour unresolved, and the caller picks the palette.
    const ButtonStateStyle *shown = &m_states[NormalState];
    if (active && m_states[ActiveState].ownBackground())
        shown = &m_states[ActiveState];
    else if (over && m_states[OverState].ownBackground())
        shown = &m_states[OverState];
    return LayerBackground{shown->background(), shown->glowColor().toQColor()};
}

ButtonProperties::LayerPicture ButtonProperties::statePicture(bool over, bool active) const
{
    if (!over && !active) {
        const ButtonStateStyle &normal = m_states[NormalState];
        return LayerPicture{normal.pictogram(), normal.pictogramSize()};
    }
    // The over layer and the active normal layer show only a pictogram of
    // their own state: never the normal state's.
    const ButtonStateStyle &own = m_states[active ? ActiveState : OverState];
    // Both tests are needed: a state may claim its own pictogram without holding a reference. The
    // empty result makes isSet() false, and toHtml() then writes a plain text label.
    if (own.ownPictogram() && own.pictogram().hasRef())
        return LayerPicture{own.pictogram(), own.pictogramSize()};
    return LayerPicture{};
}

ButtonProperties::LayerText ButtonProperties::textEffects(bool over, bool active) const
{
    const ButtonStateStyle *shown = &m_states[NormalState];
    if (active && m_states[ActiveState].ownText())
        shown = &m_states[ActiveState];
    else if (over && m_states[OverState].ownText())
        shown = &m_states[OverState];
    return LayerText{shown->fontColor(), shown->fontShadow(), shown->fontUnderline()};
}

QString ButtonProperties::textCss(const ColorPalette &palette, bool over, bool active) const
{
    const LayerText text = textEffects(over, active);
    // Works on a copy, so the shared label style keeps its own colour and underline; size and
    // alignment are the same for all states.
    TextStyle style = m_textStyle;
    style.setColor(text.fontColor);
    style.setUnderline(text.underline);
    QString css = style.toCss(palette);
    if (text.fontShadow)
        css += QStringLiteral("text-shadow: 1px 1px 0 gray;");
    return css;
}

QPointF ButtonProperties::straightFactors(const QSizeF &size, int shape) const
{
    const double w = size.width();
    const double h = size.height();
    // A box without area has nothing to round.
    if (!(w > 0) || !(h > 0))
        return QPointF(1, 1);
    auto share = [](double value) { return std::clamp(value, 0.0, 1.0); };
    switch (shape) {
    case Circle:
        return QPointF(0, 0);
    case Rounded:
        // The two half-round ends take up one height of the width: 200 by 80 leaves (200 - 80) /
        // 200 = 0.6 straight, and nothing straight at the sides.
        return QPointF(share((w - h) / w), 0);
    case RoundedRect: {
        // With corner 100 a 200 by 80 box gets radius 20 and shares 0.8 and 0.5. Corner 200 gives
        // half the smaller side, the same shares as Rounded; beyond that the clamp holds the
        // shorter direction at 0.
        const double r = m_corner / 400.0 * std::min(w, h);
        return QPointF(share((w - 2 * r) / w), share((h - 2 * r) / h));
    }
    default:
        return QPointF(1, 1);
    }
}

QPainterPath ButtonProperties::outlinePath(const QSizeF &size) const
{
    const QPointF factors = straightFactors(size, effectiveShape(size));
    return roundedRectPathByFactors(QRectF(QPointF(0, 0), size), factors.x(), factors.y());
}

ButtonProperties::EffectGeometry ButtonProperties::effectGeometry(const QSizeF &size) const
{
    const double w = size.width();
    const double h = size.height();
    const double s = std::min(w, h);
    const int shape = effectiveShape(size);
    const QPointF factors = straightFactors(size, shape);
    const double fx = factors.x();
    // Half a percent of the smaller side, but at least one pixel: 80 gives 1, 400 gives 2.
    const int wideInset = std::max(roundHalfUpToInt(0.005 * s), 1);

    double hw = 0, hh = 0, gw = 0, gh = 0, top = 0;
    int inset = 0;
    switch (shape) {
    case Circle:
        hw = 0.77 * w; hh = 0.6 * h; gw = 0.9 * w; gh = 0.6 * h; top = 1; inset = 1;
        break;
    case Rectangle:
        inset = wideInset;
        hw = w - 2; hh = 0.4 * h; gw = w - 2 * inset; gh = 0.45 * h; top = 1;
        break;
    case Rounded:
        // The highlight spans the straight middle plus half of the two round ends: 120 + 40 = 160
        // for a 200 by 80 button.
        hw = (1 - fx) * w * 0.5 + fx * w; hh = 0.4 * h; gw = 0.9 * w; gh = 0.45 * h; top = 1; inset = 1;
        break;
    case RoundedRect:
        inset = wideInset;
        // (1 - fx) * w is twice the corner radius while fx is not clamped, so the highlight band
        // is as high as two corners: 40 for 200 by 80 with corner 100.
        hw = w - 2; hh = (1 - fx) * w; gw = w - 2 * inset; gh = 0.45 * h; top = 1;
        break;
    default:
        break;
    }

    EffectGeometry g;
    g.highlight = QRectF(roundHalfUpToInt((w - hw) / 2), top, hw, hh);
    // In that example the product can come out just under 40, and plain truncation would turn the
    // radius 20 into 19.
    g.highlightRadius = truncatedGeometry(std::min(hw, hh) * 0.5);
    const int glowWidth = truncatedGeometry(gw);
    const int glowHeight = truncatedGeometry(gh);
    // Continuing the example, the glow is 198 by 36 and starts at 80 - 36 - 1 + 1 = 44, so it ends
    // at the lower edge.
    g.glow = QRect(roundHalfUpToInt((w - gw) / 2), truncatedGeometry(h - gh - inset + 1), glowWidth, glowHeight);
    // The outline's radius less the gap at the side, 20 - 1 = 19 in the example, keeps the glow's
    // corners parallel to the outline.
    if (shape == RoundedRect)
        g.glowRadius = truncatedGeometry(m_corner / 400.0 * s - roundHalfUpToInt((w - glowWidth) / 2));
    else
        g.glowRadius = truncatedGeometry(std::min(glowWidth, glowHeight) * 0.5);
    if (m_shape == Rectangle) {
        g.highlightRadius = 0;
        g.glowRadius = 0;
    }
    return g;
}

double ButtonProperties::scriptRadius(const QSizeF &size) const
{
    const double s = std::min(size.width(), size.height());
    // Reading the stored shape does no harm to a narrow pill: Rounded and Circle share the same
    // radius.
    switch (m_shape) {
    case Circle:
    case Rounded:
        return s * 0.5;
    case RoundedRect:
        return m_corner / 400.0 * s;
    default:
        return 0;
    }
}

void ButtonProperties::map(XmlMappingContext &ctx)
{
    XmlRanged::mapChoice(ctx, QStringLiteral("but_shape_type"), m_shape, Circle, RoundedRect, RoundedRect);
    mapInt(ctx, QStringLiteral("corner"), m_corner, 0, 1000);
    mapObject(ctx, QStringLiteral("link"), m_link);
    mapObject(ctx, QStringLiteral("text-style"), m_textStyle);
    mapInt(ctx, QStringLiteral("text-margin"), m_textMargin, 0, 100);
    mapBool(ctx, QStringLiteral("has_shadow"), m_hasShadow);
    mapBool(ctx, QStringLiteral("has_3d_effect"), m_has3dEffect);
    mapObject(ctx, QStringLiteral("state_normal"), m_states[NormalState]);
    mapObject(ctx, QStringLiteral("state_over"), m_states[OverState]);
    mapObject(ctx, QStringLiteral("state_active"), m_states[ActiveState]);
    mapBool(ctx, QStringLiteral("enabled_over"), m_enabledOver);
    mapBool(ctx, QStringLiteral("enabled_active"), m_enabledActive);
    // This must follow the mapping of state_normal, which could otherwise replace the colour
    // again. Writing leaves the fields untouched.
    if (ctx.isReading())
        giveNormalStateAColour();
}

XmlMapping *ButtonProperties::copyFrom(const XmlMapping *other)
{
    // The assignment below copies only this class's fields, so an object of a derived class goes
    // through the general copy instead.
    if (typeid(*this) != typeid(ButtonProperties))
        return XmlMapping::copyFrom(other);
    // A null or unrelated source leaves this object unchanged.
    const auto *source = dynamic_cast<const ButtonProperties *>(other);
    if (!source || source == this)
        return this;
    *this = *source;
    m_textStyle.setAlign(StoredTextAlignment::settled(m_textStyle.align()));
    giveNormalStateAColour();
    return this;
}

void ButtonProperties::giveNormalStateAColour()
{
    // A valid colour is kept; an invalid one becomes fully transparent black.
    if (!m_states[NormalState].background().color().isValid())
        m_states[NormalState].background().color().setColor(QColor(0, 0, 0, 0));
}
