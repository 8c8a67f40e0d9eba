#pragma once

#include "legacy/media/FlashPlayerProperties.h"
#include "model/legacy_base/WebCompData.h"

// A Flash sound player of the previous page format. Reading an old page turns
// it into a current sound component: file, switches and volume carried, the
// bar's colours derived from its old button style.
class WebCompFlashSoundData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompFlashSoundData)
public:
    WebCompFlashSoundData() = default;

    FlashSoundProperties &player() { return m_data; }

    // A new TmsrlDataSound; null for any version but 2.5 or when the current
    // sound class is not registered.
    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    // "data".
    void mapKind(XmlMappingContext &ctx) override;

private:
    FlashSoundProperties m_data;
};
