/*
 * Maps the tooltip of one language, after the fields of the base class.
 */
#include "components/image/TmsrlLanguageDataImage.h"

XML_MAPPING_REGISTER(TmsrlLanguageDataImage);

void TmsrlLanguageDataImage::map(XmlMappingContext &ctx)
{
    TmsrlLanguageDataGeneric::map(ctx);
    mapString(ctx, QStringLiteral("toolip"), toolip);
}
