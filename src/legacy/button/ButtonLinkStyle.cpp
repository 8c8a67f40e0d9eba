/*
 * Maps the old button's look to and from its stored keys.
 */
#include "legacy/button/ButtonLinkStyle.h"

void ButtonLinkStyle::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("text_style"), textStyle);
    mapColor(ctx, QStringLiteral("color_bg"), backgroundColor);
    mapObject(ctx, QStringLiteral("over_style"), overStyle);
    mapObject(ctx, QStringLiteral("active_style"), activeStyle);
    // Reading has to ask for the opacity whatever its present value; only writing can leave out
    // 100.
    if (ctx.isReading() || opacity < 100)
        mapInt(ctx, QStringLiteral("opacity"), opacity, 0, 100);
}
