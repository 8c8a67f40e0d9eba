#pragma once

#include "components/image/ImageRollover.h"
#include "model/legacy_base/WebCompData.h"
#include "model/link/HyperLink.h"

#include <QSize>

// The image component of the previous page format, read only to become a
// current image (TmsrlDataImage): its picture, mouse-over picture, link,
// locked ratio and per-language tooltips. The keep-ratio size becomes the
// picture's own pixel size when the file can be read from the site's images.
class WebCompImageData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompImageData)
public:
    WebCompImageData() = default;

    HyperLink link;
    ImageRollover roll_over;
    bool freezed_ratio = true;
    bool display_as_anim_gif = false;

    std::unique_ptr<XmlMapping> convert(double version) override;
    QString languageDataClassName() const override;
    // "link", "roll_over", "freezed_ratio", "display_as_anim_gif".
    void mapKind(XmlMappingContext &ctx) override;

    // The pixel size of the picture ref inside imagesFolder, read from the
    // file's header (decoded only when the header tells none); invalid when
    // ref is empty, leads out of the folder (absolute, ".."), or the file
    // cannot be read.
    static QSize pictureSize(const QString &imagesFolder, const QString &ref);

private:
    // The images folder of the site the page belongs to (of the open site
    // when the page has none); empty without a site.
    QString imagesFolder() const;
};
