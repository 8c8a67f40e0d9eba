/*
 * Gives a new map a size of 100 by 100, passes copySameKind a step that takes the shared fields
 * from another map, and creates its canvas module.
 */
#include "components/map/TmsrlDataGoogleMap.h"

#include "components/map/TmsrlModuleGoogleMap.h"
#include "model/component/ComponentKindCopy.h"

XML_MAPPING_REGISTER(TmsrlDataGoogleMap);

TmsrlDataGoogleMap::TmsrlDataGoogleMap()
{
    geometry().size = QSize(100, 100);
}

bool TmsrlDataGoogleMap::assignStoredFields(const WysiwygComponentData &other)
{
    return copySameKind(this, other, [this](const TmsrlDataGoogleMap &source) {
        assignGenericFields(source, false);
    });
}

WysiwygModuleGeneric *TmsrlDataGoogleMap::createModule()
{
    return new TmsrlModuleGoogleMap;
}
