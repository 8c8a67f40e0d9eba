#pragma once

#include "model/component/TmsrlDataGeneric.h"

// A named place of a page that links can jump to. A page link whose anchor is
// this name ends with "#anchor-" and the name, and the component writes the
// same prefix before its name in both renderings.
class TmsrlDataAnchor : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataAnchor)
public:
    TmsrlDataAnchor();

    QString anchorName;

    // `<a name="anchor-NAME">&nbsp;</a>`; a name read from a page is used as
    // it stands, so it is escaped for the attribute.
    QString anchorElement() const;

    WysiwygModuleGeneric *createModule() override;
    // "anchor_name"; no background.
    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    bool hasContent() const override { return !anchorName.isEmpty(); }
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;
};
