/*
 * Converts an old anchor straight into a current one, with no intermediate object: the shared base
 * fields first, then the anchor's name.
 */
#include "legacy/embed/WebCompAnchorData.h"

#include "components/anchor/TmsrlDataAnchor.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"

XML_MAPPING_REGISTER(WebCompAnchorData);

void WebCompAnchorData::mapKind(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("anchor_name"), anchor_name);
}

std::unique_ptr<XmlMapping> WebCompAnchorData::convert(double version)
{
    std::unique_ptr<TmsrlDataAnchor> anchor
        = LegacyConversion::createCurrent<TmsrlDataAnchor>(version, QStringLiteral("TmsrlDataAnchor"));
    if (!anchor)
        return nullptr;
    // Reports its clamps when it goes out of scope, after the anchor is filled.
    LegacyBounds bounds(*this);
    // The background is dropped, but fillBase() still checks its border, so an outsized one is
    // named in the warning.
    LegacyConversion::fillBase(*this, *anchor, bounds, LegacyConversion::KeepRatioSize::Size,
                               LegacyConversion::Background::Drop);
    anchor->anchorName = anchor_name;
    return anchor;
}
