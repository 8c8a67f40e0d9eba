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
    const auto *source = sameComponentKind(this, other);
    if (!source)
        return false;
    if (source == this)
        return true;
    assignGenericFields(*source, false);
    return true;
}

WysiwygModuleGeneric *TmsrlDataGoogleMap::createModule()
{
    return new TmsrlModuleGoogleMap;
}
