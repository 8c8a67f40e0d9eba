#pragma once

#include "model/component/TmsrlLanguageDataGeneric.h"

// The image component's text of one language: its tooltip. The stored key is
// spelled "toolip", as page files have always held it.
class TmsrlLanguageDataImage : public TmsrlLanguageDataGeneric
{
    XML_MAPPING_CLASS(TmsrlLanguageDataImage)
public:
    TmsrlLanguageDataImage() = default;

    QString toolip;

    // A tooltip holds no reference.
    void visit(ProjectVisitor *) override {}
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};
