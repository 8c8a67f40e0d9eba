/*
 * Maps the two effect flags, each under its own name.
 */
#include "legacy/text/TextEffect.h"

void TextEffect::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("blinking"), blinking);
    mapBool(ctx, QStringLiteral("marqueed"), marqueed);
}
