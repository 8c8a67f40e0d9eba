#pragma once

#include "components/sound/SoundSettings.h"
#include "model/component/TmsrlDataGeneric.h"

// A sound on a page, played by the site's own player with its navigation
// bar. In a current browser the site's SWFObject script turns the player
// call into an <audio> element or a link (lite/swfobject/pv_swfobject.js).
class TmsrlDataSound : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataSound)
public:
    TmsrlDataSound() = default;

    SoundSettings &settings() { return m_settings; }
    const SoundSettings &settings() const { return m_settings; }

    WysiwygModuleGeneric *createModule() override;
    // "data".
    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    // The generic visit, then the file link.
    void visit(ProjectVisitor *visitor) override;
    // Written even without a file.
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

private:
    SoundSettings m_settings;
};
