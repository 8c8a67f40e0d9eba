/*
 * Holds a colour that is either fixed or a reference to a theme colour, and converts it to QColor,
 * text and XML. The sign of the palette index tells the two apart: below 0 the stored QColor
 * counts, otherwise index, role and alpha percent are resolved against a palette each time
 * toQColor() is called. The text form starts with "@" for a reference; toString() and fromString()
 * must agree on it, since map() stores colours through them.
 */
#include "model/color/TmsrlColor.h"

#include "core/general/ColorText.h"
#include "model/color/ColorPalette.h"

#include <QPalette>

namespace {
// Cuts the fraction off instead of rounding: an alpha of 128 out of 255 is about 0.502 and gives
// 50.
int truncatedPercent(double fraction)
{
    return int(fraction * 100.0); // toward zero
}
} // namespace

TmsrlColor::TmsrlColor(const QColor &color)
{
    if (color.isValid()) {
        m_color = color;
        m_alphaPercent = truncatedPercent(color.alphaF());
    } else {
        setTransparentBlack();
    }
}

TmsrlColor::TmsrlColor(int paletteIndex, int role, int alphaPercent)
    : m_paletteIndex(paletteIndex)
    , m_role(role)
    , m_alphaPercent(alphaPercent)
{
}

void TmsrlColor::setTransparentBlack()
{
    // Leaves the palette index alone, so a caller that may hold a reference resets it to -1 first.
    m_color = QColor(0, 0, 0, 0);
    m_alphaPercent = 0;
}

TmsrlColor &TmsrlColor::setColor(const QColor &color)
{
    m_paletteIndex = -1;
    if (color.isValid())
        m_color = color;
    else
        setTransparentBlack();
    return *this;
}

void TmsrlColor::setDynamicColor(int paletteIndex, int role, int alphaPercent)
{
    m_paletteIndex = qBound(0, paletteIndex, maxPaletteIndex);
    // Roles index QPalette's table, so the last one allowed is NColorRoles - 1.
    m_role = qBound(0, role, int(QPalette::NColorRoles) - 1);
    m_alphaPercent = qBound(0, alphaPercent, 100);
}

void TmsrlColor::setAlphaF(double alpha)
{
    // Both copies are set because a reference takes its opacity from the percentage and a fixed
    // colour from the QColor.
    m_alphaPercent = truncatedPercent(alpha);
    m_color.setAlphaF(float(alpha));
}

QColor TmsrlColor::toQColor() const
{
    if (m_paletteIndex < 0)
        return m_color;
    // Without a palette argument the result depends on the calling thread's innermost
    // ColorPalette::Scope, so the same reference can give different colours.
    return toQColor(ColorPalette::inScope());
}

QColor TmsrlColor::toQColor(const ColorPalette &palette) const
{
    if (m_paletteIndex < 0)
        return m_color;
    QColor resolved = palette.dynamicColor(m_paletteIndex, QPalette::ColorRole(m_role));
    // The reference's own percentage replaces the alpha of the palette's shade.
    resolved.setAlphaF(float(m_alphaPercent / 100.0));
    return resolved;
}

QString TmsrlColor::toString() const
{
    if (m_paletteIndex < 0)
        return colorToString(m_color, true);
    // Index 2 at 50 percent gives "@2:50", or "@2-5:50" with role 5 if that is not
    // paletteColorRole. Full opacity is left out, and fromString() fills in 100 for it.
    QString text = QLatin1Char('@') + QString::number(m_paletteIndex);
    if (m_role != paletteColorRole)
        text += QLatin1Char('-') + QString::number(m_role);
    if (m_alphaPercent <= 99)
        text += QLatin1Char(':') + QString::number(m_alphaPercent);
    return text;
}

bool TmsrlColor::fromString(const QString &text)
{
    return fromString(text, nullptr);
}

bool TmsrlColor::fromString(const QString &text, bool *clamped)
{
    if (clamped)
        *clamped = false;
    // Empty text leaves the colour as it was and reports failure.
    if (text.isEmpty())
        return false;
    if (!text.startsWith(QLatin1Char('@'))) {
        m_paletteIndex = -1;
        m_color = colorFromString(text);
        // The opacity the sheets show and edit is the stored colour's own: a
        // half-transparent "rrggbb80" read back must not show as opaque.
        if (m_color.isValid())
            m_alphaPercent = truncatedPercent(m_color.alphaF());
        return true;
    }
    QString rest = text.mid(1);
    // The opacity is cut off first, so the dash split sees just index and role: "@2-5:50" gives
    // alpha 50, then "2-5" gives index 2 and role 5.
    const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        m_alphaPercent = rest.mid(colon + 1).toInt();
        rest.truncate(colon);
    } else {
        m_alphaPercent = 100;
    }
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        m_paletteIndex = rest.left(dash).toInt();
        m_role = rest.mid(dash + 1).toInt();
    } else {
        m_paletteIndex = rest.toInt();
        m_role = paletteColorRole;
    }
    // A reference names a theme colour, one of Qt's palette roles and an opacity
    // in percent; anything else is brought to the nearest value that is one
    // (a role outside Qt's table would be read past its end).
    const int index = qBound(0, m_paletteIndex, maxPaletteIndex);
    const int role = qBound(0, m_role, int(QPalette::NColorRoles) - 1);
    const int alpha = qBound(0, m_alphaPercent, 100);
    // Compared before the fields are overwritten below, or no difference would be left to see:
    // "@2:150" has alpha 150 against 100 and reports true.
    if (clamped)
        *clamped = index != m_paletteIndex || role != m_role || alpha != m_alphaPercent;
    m_paletteIndex = index;
    m_role = role;
    m_alphaPercent = alpha;
    return true;
}

void TmsrlColor::map(XmlMappingContext &ctx)
{
    const QString col = QStringLiteral("col");
    if (ctx.isWriting()) {
        QString text = toString();
        mapString(ctx, col, text);
        return;
    }
    const QDomElement own = ctx.element();
    const QString val = QStringLiteral("val");
    // A "val" attribute on the element itself takes precedence over "col". Its companion "alpha"
    // runs from 0 to 255, not in percent, and this form is read but not written.
    if (!own.isNull() && own.hasAttribute(val)) {
        const QString value = own.attribute(val);
        if (!value.isEmpty()) {
            QColor color = colorFromString(value);
            const QString alpha = QStringLiteral("alpha");
            if (own.hasAttribute(alpha)) {
                // An alpha beside an unreadable colour applies to black.
                if (!color.isValid())
                    color = QColor(0, 0, 0);
                color.setAlpha(qBound(0, own.attribute(alpha).toInt(), 255));
            }
            setColor(color);
            return;
        }
        // An empty "val" means transparent black, but a "col" that can be read below still
        // replaces it.
        m_paletteIndex = -1;
        setTransparentBlack();
    }
    QString text;
    bool clamped = false;
    // The warning carries the text as stored and, from toString(), the value it was brought to.
    if (mapString(ctx, col, text) && fromString(text, &clamped) && clamped)
        ctx.warnOutOfRange(col, text, toString());
}

template <>
bool XmlMapping::mapValue<TmsrlColor>(XmlMappingContext &ctx, const QString &name,
                                      TmsrlColor &field, const QDomElement &element)
{
    // When reading, a missing child element returns false before the field is touched, so it keeps
    // its value.
    if (ctx.isReading() && childElement(ctx, name, element).isNull())
        return false;
    return mapObject(ctx, name, field, element);
}
