/*
 * Maps one language's album texts: base class fields first, then "items".
 */
#include "legacy/album/LanguageDependantDataPhotoAlbum.h"

XML_MAPPING_REGISTER(LanguageDependantDataPhotoAlbum);

void LanguageDependantDataPhotoAlbum::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    mapObject(ctx, QStringLiteral("items"), m_items);
}
