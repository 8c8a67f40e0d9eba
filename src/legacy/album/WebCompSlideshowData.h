#pragma once

#include "legacy/album/SlideshowImageList.h"
#include "model/legacy_base/WebCompData.h"
#include "model/link/HyperLink.h"

// A slide show of the previous page format. The current model has no slide
// show: it becomes an album in preview-only mode, through a previous-format
// album built in memory, which takes the slides (each picture once) at the
// album's published size and the program's default picture quality, and the
// delay between slides.
class WebCompSlideshowData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompSlideshowData)
public:
    WebCompSlideshowData() = default;

    HyperLink link;
    SlideshowImageList data;
    bool freezed_ratio = true;
    bool is_default = true;

    // A current album, or null when the album conversion gives none. The
    // version is not tested here: the album's conversion is always asked
    // with 2.5.
    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    void mapKind(XmlMappingContext &ctx) override;
};
