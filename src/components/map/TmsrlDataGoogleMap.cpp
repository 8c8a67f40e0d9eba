#include "components/map/TmsrlDataGoogleMap.h"

#include "components/map/TmsrlModuleGoogleMap.h"

XML_MAPPING_REGISTER(TmsrlDataGoogleMap);

TmsrlDataGoogleMap::TmsrlDataGoogleMap()
{
    geometry().size = QSize(100, 100);
}

XmlMapping *TmsrlDataGoogleMap::copyFrom(const XmlMapping *other)
{
    if (const auto *source = dynamic_cast<const TmsrlDataGoogleMap *>(other))
        TmsrlDataGeneric::copyFrom(static_cast<const WysiwygComponentData *>(source));
    return this;
}

WysiwygModuleGeneric *TmsrlDataGoogleMap::createModule()
{
    return new TmsrlModuleGoogleMap;
}
