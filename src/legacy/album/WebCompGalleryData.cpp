/*
 * Maps a gallery's own fields and turns the gallery into a current album. convert() fills a
 * temporary WebCompPhotoAlbumData step by step, with the common data, the pictures, the texts and
 * the delay, and then hands over to that album's own convert(), which builds the result.
 */
#include "legacy/album/WebCompGalleryData.h"

#include "legacy/album/ImageGalleryLanguageDependantData.h"
#include "legacy/album/LanguageDependantDataPhotoAlbum.h"
#include "legacy/album/LegacyAlbumImageAdder.h"
#include "legacy/album/WebCompPhotoAlbumData.h"
#include "legacy/common/LegacyConversion.h"

XML_MAPPING_REGISTER(WebCompGalleryData);

QString WebCompGalleryData::languageDataClassName() const
{
    return ImageGalleryLanguageDependantData::staticClassName;
}

void WebCompGalleryData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("images"), images);
    mapObject(ctx, QStringLiteral("thumbnail_graphical_properties"), thumbnail_graphical_properties);
    mapObject(ctx, QStringLiteral("big_thumbnail"), big_thumbnail);
    mapObject(ctx, QStringLiteral("navigator"), navigator);
    mapBool(ctx, QStringLiteral("is_default"), is_default);
    mapString(ctx, QStringLiteral("id_modif_gallery_thumb_pages"), id_modif_gallery_thumb_pages);
}

QString WebCompGalleryData::albumDescription(const GalleryImageTexts &texts)
{
    QString text = texts.description;
    // "Lake" and "Summer" give two lines; "Lake" with an empty comment gives "Lake" alone, without
    // a trailing line feed.
    if (!texts.description.isEmpty() && !texts.comment.isEmpty())
        text += QLatin1Char('\n');
    return text + texts.comment;
}

std::unique_ptr<XmlMapping> WebCompGalleryData::convert(double)
{
    WebCompPhotoAlbumData album;
    LegacyConversion::prepareIntermediate(*this, album);
    // Any mode but 1 keeps the album's convert() away from its preview-only template.
    album.album_photo_mode = 0;

    LegacyAlbumImageAdder adder(album.img_collection);
    for (const GalleryImageItem &item : std::as_const(images.records))
        adder.add(item.big_image.ref());

    if (thumbnail_graphical_properties.disp_comments_below_big_photos) {
        // Kept in a local variable because the loop passes its constData() pointer on, which is
        // valid only while the array lives.
        const QByteArray albumTextsClass = album.languageDataClassName().toLatin1();
        for (const LanguageDependantData *data : std::as_const(languageDataList().list())) {
            // The cast gives null for an entry of another class, which is then skipped.
            const auto *entry = dynamic_cast<const ImageGalleryLanguageDependantData *>(data);
            if (!entry)
                continue;
            auto *texts = dynamic_cast<LanguageDependantDataPhotoAlbum *>(
                album.dataForLanguage(entry->language(), true, albumTextsClass.constData()));
            if (!texts)
                continue;
            for (const GalleryImageTexts &item : entry->items)
                texts->appendItem(PhotoAlbumImageTexts(albumDescription(item), QString()));
        }
    }

    // Must precede the final call, which reads the delay.
    album.setDiaporamaTime(thumbnail_graphical_properties.default_diaporama_time);
    return album.convert(LegacyConversion::formatVersion);
}
