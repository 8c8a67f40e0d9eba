/*
 * Reads the link record of an old frame and hands its link to a newly created current frame, after
 * the shared base fields are filled.
 */
#include "legacy/embed/WebCompFrameData.h"

#include "components/frame/TmsrlDataFrame.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"

XML_MAPPING_REGISTER(WebCompFrameData);

void WebCompFrameData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("frame_data"), frame_data);
}

std::unique_ptr<XmlMapping> WebCompFrameData::convert(double version)
{
    std::unique_ptr<TmsrlDataFrame> frame
        = LegacyConversion::createCurrent<TmsrlDataFrame>(version, QStringLiteral("TmsrlDataFrame"));
    if (!frame)
        return nullptr;
    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *frame, bounds, LegacyConversion::KeepRatioSize::Size,
                               LegacyConversion::Background::Drop);
    // The link goes through the setter instead of assigning the whole record, so the new frame
    // keeps its own record object.
    frame->frameData().setLink(frame_data.link());
    return frame;
}
