#pragma once

#include "components/flashvars/FlashVariable.h"
#include "model/legacy_base/WebCompData.h"
#include "model/link/HyperLink.h"

// The Flash movie of the previous page format, read only to become a current
// Flash movie (TmsrlDataFlash) with the same file and variables, in order.
class WebCompFlashData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompFlashData)
public:
    WebCompFlashData() = default;

    HyperLink file;
    FlashVariableList flash_vars;

    std::unique_ptr<XmlMapping> convert(double version) override;
    // "file", "flash_vars".
    void mapKind(XmlMappingContext &ctx) override;
};
