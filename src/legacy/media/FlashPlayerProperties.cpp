/*
 * Maps the player fields shared by old sounds and videos, with a flag that places the volume
 * before or after the bar.
 */
#include "legacy/media/FlashPlayerProperties.h"

void FlashPlayerProperties::mapFields(XmlMappingContext &ctx, bool volumeBeforeBar)
{
    mapObject(ctx, QStringLiteral("file"), file);
    mapBool(ctx, QStringLiteral("option_autoplay"), optionAutoplay);
    mapBool(ctx, QStringLiteral("option_loop"), optionLoop);
    if (volumeBeforeBar)
        mapInt(ctx, QStringLiteral("default_volume"), defaultVolume, 0, 100);
    mapObject(ctx, QStringLiteral("navbar_graphic"), navbarGraphic);
    // This test is the opposite of the one above, so each call maps the volume once.
    if (!volumeBeforeBar)
        mapInt(ctx, QStringLiteral("default_volume"), defaultVolume, 0, 100);
}
