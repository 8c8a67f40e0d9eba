#pragma once

#include "components/counter/CounterAspect.h"
#include "model/legacy_base/WebCompData.h"

// The visit counter of the previous page format, read only to become a
// current counter (TmsrlDataCounter) of the same look. A counter stored
// without its look had the look "A".
class WebCompCounterData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompCounterData)
public:
    WebCompCounterData();

    CounterAspect counter_data;

    std::unique_ptr<XmlMapping> convert(double version) override;
    // "counter_data".
    void mapKind(XmlMappingContext &ctx) override;
};
