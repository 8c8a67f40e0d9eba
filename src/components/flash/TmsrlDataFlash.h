#pragma once

#include "components/flashvars/FlashVariable.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/link/HyperLink.h"

// A Flash movie of the site's files or the web, embedded at 100 % of its box
// by an SWFObject script with its variables, transparent window mode and,
// when chosen, permission to go full screen. In a current browser the site's
// SWFObject script shows a link to the movie (lite/swfobject/pv_swfobject.js).
class TmsrlDataFlash : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataFlash)
public:
    TmsrlDataFlash();

    WysiwygModuleGeneric *createModule() override;
    // "comp_desc", "file", "flash_vars", "use_fullscreen".
    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    // The generic visit, then the movie's link.
    void visit(ProjectVisitor *visitor) override;
    bool hasLiveContent() const override { return true; }
    bool hasContent() const override { return file.isDefined(); }
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

    // The placeholder element and its embedding script, for rendering 1
    // (HTML version) or 2 (Flash page); empty without a movie. Names and
    // values pass htmlEntities, then escapeJsString, so that a quote, a
    // backslash, a carriage return or "</script>" in them never ends the
    // script's strings or element.
    QString embeddingBlock(const GenerationStream *stream, int rendering) const;

    QString comp_desc;
    HyperLink file;
    FlashVariableList flash_vars;
    bool use_fullscreen = false;
};
