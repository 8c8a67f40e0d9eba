/*
 * Gives a text area its starting link look and ties its settings to their stored names, with
 * limits on the numbers.
 */
#include "components/buttonstyle/TextAreaStyle.h"

#include "core/xml/XmlRangedFields.h"

// The initialiser makes the normal links blue before the body copies that colour. The copy is made
// once, so later changes to the normal links leave the mouse-over links alone.
TextAreaStyle::TextAreaStyle()
    : normalLinkColor(QColor(Qt::blue))
{
    // A new record's mouse-over links look like its normal links.
    overLinkColor = normalLinkColor;
    overLinkUnderlined = normalLinkUnderlined;
}

void TextAreaStyle::map(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("text_margin"), textMargin, 0, 1000);
    XmlRanged::mapChoice(ctx, QStringLiteral("orientation"), orientation, 0, 3, 0);
    mapBool(ctx, QStringLiteral("marquee"), marquee);
    mapInt(ctx, QStringLiteral("marquee_speed"), marqueeSpeed, 0, 1000);
    mapBool(ctx, QStringLiteral("hide_scrollbar_automatically"), hideScrollbarAutomatically);
    mapObject(ctx, QStringLiteral("normal_link_color"), normalLinkColor);
    mapBool(ctx, QStringLiteral("normal_link_underlined"), normalLinkUnderlined);
    mapObject(ctx, QStringLiteral("over_link_color"), overLinkColor);
    mapBool(ctx, QStringLiteral("over_link_underlined"), overLinkUnderlined);
}
