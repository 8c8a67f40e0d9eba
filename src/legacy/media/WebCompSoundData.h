#pragma once

#include "legacy/media/SoundProperties.h"
#include "model/legacy_base/WebCompData.h"

// A plug-in sound of the previous page format. Reading an old page turns it
// into a legacy HTML code block holding the equivalent embed code, which
// becomes a current HTML code component.
class WebCompSoundData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompSoundData)
public:
    WebCompSoundData() = default;

    SoundProperties &sound() { return m_data; }

    // A new TmsrlDataHtml whatever the version; null when the HTML code
    // conversion gives none.
    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    // "html_data".
    void mapKind(XmlMappingContext &ctx) override;

private:
    SoundProperties m_data;
};
