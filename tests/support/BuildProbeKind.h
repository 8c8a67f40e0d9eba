#pragma once

#include "model/component/TmsrlDataGeneric.h"
#include "model/link/HyperLink.h"
#include "model/reference/ImageReference.h"

// A component kind for tests of the site build: one picture and one link,
// written with the shared writers. The picture is queued with the build like
// a real kind's, the link is visited so that a user file it points to is part
// of the site.
class TmsrlDataBuildProbe : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataBuildProbe)
public:
    TmsrlDataBuildProbe() = default;

    ImageReference picture;
    HyperLink link;
    QString label;

    void mapExtra(XmlMappingContext &ctx) override;
    void visit(ProjectVisitor *visitor) override;
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;
};
