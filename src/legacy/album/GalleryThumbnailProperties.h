#pragma once

#include "core/xml/XmlMapping.h"
#include "model/reference/ImageReference.h"
#include "model/text/TextStyle.h"

#include <QColor>
#include <QSize>

// The look of a previous-format gallery: thumbnails, tool bar, navigation bar
// and comments. The comment zone without a colour of its own takes the tool
// bar's, both when read and when written; a navigation layout other than 0
// or 1 reads as 0.
class GalleryThumbnailProperties : public XmlMapping
{
public:
    GalleryThumbnailProperties();
    GalleryThumbnailProperties(const GalleryThumbnailProperties &) = default;
    GalleryThumbnailProperties &operator=(const GalleryThumbnailProperties &) = default;
    ~GalleryThumbnailProperties() override = default;

    ImageReference thumb_image_bg;
    QColor thumb_color_bg;
    QSize thumb_margin{1, 1};
    bool display_navigation_bar = true;
    bool display_navigation_thumbnails = true;
    int default_diaporama_time = 3;
    QColor color_bg_toolbar{170, 170, 255};
    bool use_custom_comment_color = false;
    QColor color_text_toolbar{255, 255, 255};
    QColor color_bg_comment;
    // "width" "x" "height".
    QString photos_format;
    int navbar_layout = 0;
    TextStyle style_text_comments;
    bool disp_comments_below_big_photos = true;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};
