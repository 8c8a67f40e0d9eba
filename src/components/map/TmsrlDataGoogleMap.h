#pragma once

#include "model/component/TmsrlDataGeneric.h"

// A map component that pages of earlier versions may hold: it keeps its
// place, size and languages, is shown and copied, has nothing to edit and
// writes nothing into the generated site. It is never offered for insertion.
class TmsrlDataGoogleMap : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataGoogleMap)
public:
    TmsrlDataGoogleMap();

    WysiwygModuleGeneric *createModule() override;
    // Nothing beyond the shared fields (no background).
    void mapExtra(XmlMappingContext &) override {}
    bool assignStoredFields(const WysiwygComponentData &other) override;
};
