#pragma once

#include "core/xml/XmlRecordList.h"
#include "model/reference/ImageReference.h"

// The slides of a previous-format slide show, in showing order, and the delay
// between two slides in seconds.
class SlideshowImageList : public XmlMapping
{
public:
    SlideshowImageList() = default;
    SlideshowImageList(const SlideshowImageList &) = default;
    SlideshowImageList &operator=(const SlideshowImageList &) = default;
    ~SlideshowImageList() override = default;

    XmlRecordList<ImageReference> images;
    int slideshow_time = 3;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override
    {
        mapObject(ctx, QStringLiteral("images"), images);
        mapInt(ctx, QStringLiteral("slideshow_time"), slideshow_time, 1, 15);
    }
};
