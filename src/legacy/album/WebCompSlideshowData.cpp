/*
 * Maps the old slide show's stored fields and converts it in two stages: convert() fills a local
 * previous-format album from this object, then returns what that album's own conversion gives. The
 * local album is gone afterwards, so only the converted object outlives the call.
 */
#include "legacy/album/WebCompSlideshowData.h"

#include "legacy/album/LegacyAlbumImageAdder.h"
#include "legacy/album/WebCompPhotoAlbumData.h"
#include "legacy/common/LegacyConversion.h"
#include "project/settings/ApplicationSettings.h"

XML_MAPPING_REGISTER(WebCompSlideshowData);

void WebCompSlideshowData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("link"), link);
    mapObject(ctx, QStringLiteral("data"), data);
    mapBool(ctx, QStringLiteral("freezed_ratio"), freezed_ratio);
    mapBool(ctx, QStringLiteral("is_default"), is_default);
}

std::unique_ptr<XmlMapping> WebCompSlideshowData::convert(double)
{
    WebCompPhotoAlbumData album;
    LegacyConversion::prepareIntermediate(*this, album);
    album.album_photo_mode = 1;

    LegacyAlbumImageAdder adder(album.img_collection);
    for (const ImageReference &slide : std::as_const(data.images.records))
        adder.add(slide.ref());

    const int side = album.images_max_resolution;
    // One limit serves both axes: a value of 600 asks for 600 by 600.
    album.img_collection.setImageFormat(QSize(side, side), ApplicationSettings::instance().defaultQuality());
    album.setDiaporamaTime(data.slideshow_time);
    return album.convert(LegacyConversion::formatVersion);
}
