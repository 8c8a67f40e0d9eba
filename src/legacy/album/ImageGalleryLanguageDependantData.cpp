/*
 * Maps one language's gallery texts: the base class fields first, then "items".
 */
#include "legacy/album/ImageGalleryLanguageDependantData.h"

XML_MAPPING_REGISTER(ImageGalleryLanguageDependantData);

void ImageGalleryLanguageDependantData::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    mapObject(ctx, QStringLiteral("items"), items);
}
