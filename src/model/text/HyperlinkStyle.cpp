/*
 * Sets the starting look of a link style, opaque black text on a fully transparent background, and
 * ties its four values to their stored names.
 */
#include "model/text/HyperlinkStyle.h"

HyperlinkStyle::HyperlinkStyle()
    : m_textColor(QColor(0, 0, 0))
    , m_backgroundColor(QColor(0, 0, 0, 0))
{
}

void HyperlinkStyle::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("color_text"), m_textColor);
    mapObject(ctx, QStringLiteral("color_bg"), m_backgroundColor);
    mapBool(ctx, QStringLiteral("underline"), m_underline);
    mapBool(ctx, QStringLiteral("enabled"), m_enabled);
}
