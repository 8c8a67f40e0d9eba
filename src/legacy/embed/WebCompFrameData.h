#pragma once

#include "components/frame/FrameLinkRecord.h"
#include "model/legacy_base/WebCompData.h"

// The frame of the previous page format (a page or address shown inside the
// page), read only to become a current frame (TmsrlDataFrame) with the same
// link; its background has no place in the current frame.
class WebCompFrameData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompFrameData)
public:
    WebCompFrameData() = default;

    FrameLinkRecord frame_data;

    std::unique_ptr<XmlMapping> convert(double version) override;
    // "frame_data".
    void mapKind(XmlMappingContext &ctx) override;
};
