/*
 * Sets the default look of gallery comments and moves the whole record to or from XML through a
 * single routine for both directions. The comment colour's fallback needs the tool bar colour, so
 * it runs before the fields when writing and after them when reading.
 */
#include "legacy/album/GalleryThumbnailProperties.h"
#include "core/xml/XmlRangedFields.h"

GalleryThumbnailProperties::GalleryThumbnailProperties()
{
    style_text_comments.setColor(TmsrlColor(QColor(255, 255, 255)));
    style_text_comments.setSize(12);
    style_text_comments.setBold(true);
    // Centred both ways: horizontal centre 4 plus vertical centre 128.
    style_text_comments.setAlign(132);
}

void GalleryThumbnailProperties::map(XmlMappingContext &ctx)
{
    // Writing alters the record itself: an invalid comment colour is replaced in memory, so the
    // file gets an explicit colour.
    if (ctx.isWriting() && !color_bg_comment.isValid())
        color_bg_comment = color_bg_toolbar;
    mapObject(ctx, QStringLiteral("thumb_image_bg"), thumb_image_bg);
    mapColor(ctx, QStringLiteral("thumb_color_bg"), thumb_color_bg);
    XmlRanged::mapSize(ctx, QStringLiteral("thumb_margin"), thumb_margin, 0, 1000);
    mapBool(ctx, QStringLiteral("display_navigation_bar"), display_navigation_bar);
    mapBool(ctx, QStringLiteral("display_navigation_thumbnails"), display_navigation_thumbnails);
    mapInt(ctx, QStringLiteral("default_diaporama_time"), default_diaporama_time, 1, 15);
    mapColor(ctx, QStringLiteral("color_bg_toolbar"), color_bg_toolbar);
    mapBool(ctx, QStringLiteral("use_custom_comment_color"), use_custom_comment_color);
    mapColor(ctx, QStringLiteral("color_text_toolbar"), color_text_toolbar);
    mapColor(ctx, QStringLiteral("color_bg_comment"), color_bg_comment);
    mapString(ctx, QStringLiteral("photos_format"), photos_format);
    XmlRanged::mapChoice(ctx, QStringLiteral("navbar_layout"), navbar_layout, 0, 10, 0);
    if (ctx.isReading()) {
        // A value of 5, for instance, becomes 0 here.
        if (navbar_layout != 0 && navbar_layout != 1)
            navbar_layout = 0;
        // Has to come after color_bg_toolbar is mapped; earlier, it would copy the constructor's
        // default instead of the file's colour.
        if (!color_bg_comment.isValid())
            color_bg_comment = color_bg_toolbar;
    }
    mapObject(ctx, QStringLiteral("style_text_comments"), style_text_comments);
    mapBool(ctx, QStringLiteral("disp_comments_below_big_photos"), disp_comments_below_big_photos);
}
