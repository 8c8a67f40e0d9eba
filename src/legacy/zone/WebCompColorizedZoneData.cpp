/*
 * Turns an old colour zone into a current one in convert(): the new zone is created first, then
 * given the shared fields with a copied background, and that background's invalid colours are
 * repaired last.
 */
#include "legacy/zone/WebCompColorizedZoneData.h"

#include "components/colorzone/TmsrlDataColorZone.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"

XML_MAPPING_REGISTER(WebCompColorizedZoneData);

std::unique_ptr<XmlMapping> WebCompColorizedZoneData::convert(double version)
{
    std::unique_ptr<TmsrlDataColorZone> zone
        = LegacyConversion::createCurrent<TmsrlDataColorZone>(version, QStringLiteral("TmsrlDataColorZone"));
    if (!zone)
        return nullptr;
    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *zone, bounds, LegacyConversion::KeepRatioSize::ClassDefault,
                               LegacyConversion::Background::Copy);
    // Has to follow fillBase(), since it is the colours copied there that need the repair.
    zone->background().fixInvalidColors();
    return zone;
}
