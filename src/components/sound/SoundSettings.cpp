/*
 * Ties each field of a sound to its XML name; default_volume is mapped with the bounds 0 and 100.
 */
#include "components/sound/SoundSettings.h"

void SoundSettings::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("file"), file);
    mapBool(ctx, QStringLiteral("option_autoplay"), option_autoplay);
    mapBool(ctx, QStringLiteral("option_loop"), option_loop);
    mapInt(ctx, QStringLiteral("default_volume"), default_volume, 0, 100);
    mapObject(ctx, QStringLiteral("navbar_graphic"), navbar_graphic);
}
