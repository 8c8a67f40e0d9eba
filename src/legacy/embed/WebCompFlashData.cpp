/*
 * Reads an old Flash movie's file link and variables from XML, then copies both into a newly
 * created current component once the shared base fields are filled.
 */
#include "legacy/embed/WebCompFlashData.h"

#include "components/flash/TmsrlDataFlash.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"

XML_MAPPING_REGISTER(WebCompFlashData);

void WebCompFlashData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("file"), file);
    mapObject(ctx, QStringLiteral("flash_vars"), flash_vars);
}

std::unique_ptr<XmlMapping> WebCompFlashData::convert(double version)
{
    std::unique_ptr<TmsrlDataFlash> flash
        = LegacyConversion::createCurrent<TmsrlDataFlash>(version, QStringLiteral("TmsrlDataFlash"));
    // Without a target there is nothing to fill, so null goes back to the caller before any field
    // is touched.
    if (!flash)
        return nullptr;
    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *flash, bounds, LegacyConversion::KeepRatioSize::Size,
                               LegacyConversion::Background::Drop);
    flash->file = file;
    flash->flash_vars = flash_vars;
    return flash;
}
