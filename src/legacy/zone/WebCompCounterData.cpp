/*
 * Reads the old counter's look through mapKind() and carries it to a current counter in convert().
 * The shared fields go over first, through fillBase(), then the look itself.
 */
#include "legacy/zone/WebCompCounterData.h"

#include "components/counter/TmsrlDataCounter.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"

XML_MAPPING_REGISTER(WebCompCounterData);

WebCompCounterData::WebCompCounterData()
{
    counter_data.setCode(QStringLiteral("A"));
}

void WebCompCounterData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("counter_data"), counter_data);
}

std::unique_ptr<XmlMapping> WebCompCounterData::convert(double version)
{
    std::unique_ptr<TmsrlDataCounter> counter
        = LegacyConversion::createCurrent<TmsrlDataCounter>(version, QStringLiteral("TmsrlDataCounter"));
    if (!counter)
        return nullptr;
    LegacyBounds bounds(*this);
    // Unlike the colour zone's, the background passes with its colours as
    // they were, invalid ones included.
    LegacyConversion::fillBase(*this, *counter, bounds, LegacyConversion::KeepRatioSize::Size,
                               LegacyConversion::Background::Copy);
    // The code and the image height are the two values of the look taken over; whatever else the
    // aspect holds stays as the new counter was created with it.
    counter->aspect().setCode(counter_data.code());
    counter->aspect().setImageHeight(counter_data.imageHeight());
    return counter;
}
