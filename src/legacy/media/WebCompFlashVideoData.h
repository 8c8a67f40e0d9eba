#pragma once

#include "legacy/media/FlashPlayerProperties.h"
#include "model/legacy_base/WebCompData.h"

// A Flash video player of the previous page format. Reading an old page turns
// it into a current video component that plays the same file: file,
// switches and volume carried, the bar's colours derived from its old button
// style.
class WebCompFlashVideoData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompFlashVideoData)
public:
    WebCompFlashVideoData() = default;

    FlashVideoProperties &player() { return m_data; }

    // A new TmsrlDataVideo; null for any version but 2.5 or when the current
    // video class is not registered.
    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    // "data".
    void mapKind(XmlMappingContext &ctx) override;

private:
    FlashVideoProperties m_data;
};
