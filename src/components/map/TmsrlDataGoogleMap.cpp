#include "components/map/TmsrlDataGoogleMap.h"

#include "components/map/TmsrlModuleGoogleMap.h"

XML_MAPPING_REGISTER(TmsrlDataGoogleMap);

TmsrlDataGoogleMap::TmsrlDataGoogleMap()
{
    geometry().size = QSize(100, 100);
}

WysiwygModuleGeneric *TmsrlDataGoogleMap::createModule()
{
    return new TmsrlModuleGoogleMap;
}
