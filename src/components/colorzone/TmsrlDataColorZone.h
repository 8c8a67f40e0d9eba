#pragma once

#include "model/component/TmsrlDataGeneric.h"
#include "model/link/HyperLink.h"

// A box that shows only the common component background (colour or
// gradient, picture, corners, border, shadow, opacity) and may carry a link.
// It writes a "WebCompColorizedZoneData" object for the player movie and, in
// the HTML version, a canvas the site's script paints with "PV_bg".
class TmsrlDataColorZone : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataColorZone)
public:
    TmsrlDataColorZone() = default;

    HyperLink &link() { return m_link; }
    const HyperLink &link() const { return m_link; }

    WysiwygModuleGeneric *createModule() override;
    // "background", "link".
    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    // The background picture, the per-language data, then the link.
    void visit(ProjectVisitor *visitor) override;
    bool hasBackground() const override { return true; }
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

private:
    HyperLink m_link;
};
