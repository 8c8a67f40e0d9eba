#pragma once

#include "model/legacy_base/WebCompData.h"

// The colour zone of the previous page format: nothing but the shared
// fields. Read only to become a current colour zone (TmsrlDataColorZone);
// colours the old zone left invalid become transparent black there.
class WebCompColorizedZoneData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompColorizedZoneData)
public:
    WebCompColorizedZoneData() = default;

    std::unique_ptr<XmlMapping> convert(double version) override;
    void mapKind(XmlMappingContext &) override {}
};
