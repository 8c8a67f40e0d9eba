/*
 * Converts an old plug-in sound by passing its embed code through the HTML code conversion,
 * without looking at the source version.
 */
#include "legacy/media/WebCompSoundData.h"

#include "legacy/media/LegacyEmbedConversion.h"

XML_MAPPING_REGISTER(WebCompSoundData);

std::unique_ptr<XmlMapping> WebCompSoundData::convert(double)
{
    return convertThroughHtmlCode(*this, m_data.embedCode());
}

void WebCompSoundData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("html_data"), m_data);
}
