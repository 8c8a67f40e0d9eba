/*
 * Maps a video's settings to and from XML and copies them, correcting the type after either. The
 * correction needs file and code together, so it runs only once all fields are filled.
 */
#include "components/video/VideoSettings.h"

void VideoSettings::map(XmlMappingContext &ctx)
{
    // A kind a later version may add is kept as it is stored.
    mapInt(ctx, QStringLiteral("type"), type, OnlineVideo, 1000);
    mapString(ctx, QStringLiteral("online_code"), online_code);
    mapObject(ctx, QStringLiteral("file"), file);
    mapBool(ctx, QStringLiteral("option_autoplay"), option_autoplay);
    mapBool(ctx, QStringLiteral("option_loop"), option_loop);
    mapObject(ctx, QStringLiteral("navbar_graphic"), navbar_graphic);
    mapInt(ctx, QStringLiteral("default_volume"), default_volume, 0, 100);
    if (ctx.isReading())
        takeTypeFromFile();
}

XmlMapping *VideoSettings::copyFrom(const XmlMapping *other)
{
    copyAssign(this, other);
    takeTypeFromFile();
    return this;
}

void VideoSettings::takeTypeFromFile()
{
    // Works one way: a stored type 0 with a file and no code becomes 1, while a video having both
    // keeps its type.
    if (file.isDefined() && online_code.isEmpty())
        type = FlashVideo;
}
