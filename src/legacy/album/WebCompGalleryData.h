#pragma once

#include "core/xml/XmlRecordList.h"
#include "legacy/album/GalleryRecords.h"
#include "legacy/album/GalleryThumbnailProperties.h"
#include "model/legacy_base/WebCompData.h"

// An image gallery of the previous page format. The current model has no
// gallery: it becomes a normal album through a previous-format album built in
// memory, which takes the large pictures (each once), the slide-show delay
// and, when the gallery showed comments, each picture's description and
// comment as the album's comment. Its look is not carried: the album gets
// the previous format's default album look.
class WebCompGalleryData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompGalleryData)
public:
    WebCompGalleryData() = default;

    XmlRecordList<GalleryImageItem> images;
    GalleryThumbnailProperties thumbnail_graphical_properties;
    GalleryCustomTemplate big_thumbnail;
    GalleryNavigatorButtons navigator;
    bool is_default = true;
    QString id_modif_gallery_thumb_pages;

    // The album comment of a picture: the description, a line feed when both
    // are given, the comment.
    static QString albumDescription(const GalleryImageTexts &texts);

    // A current album, or null when the album conversion gives none. The
    // version is not tested here: the album's conversion is always asked
    // with 2.5.
    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    QString languageDataClassName() const override;
    void mapKind(XmlMappingContext &ctx) override;
};
