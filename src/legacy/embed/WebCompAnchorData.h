#pragma once

#include "model/legacy_base/WebCompData.h"

// The anchor of the previous page format (a named place links jump to), read
// only to become a current anchor (TmsrlDataAnchor) of the same name.
class WebCompAnchorData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompAnchorData)
public:
    WebCompAnchorData() = default;

    QString anchor_name;

    std::unique_ptr<XmlMapping> convert(double version) override;
    // "anchor_name".
    void mapKind(XmlMappingContext &ctx) override;
};
