/*
 * Converts an old plug-in video by passing its embed code through the HTML code conversion,
 * without looking at the source version.
 */
#include "legacy/media/WebCompVideoData.h"

#include "legacy/media/LegacyEmbedConversion.h"

XML_MAPPING_REGISTER(WebCompVideoData);

std::unique_ptr<XmlMapping> WebCompVideoData::convert(double)
{
    return convertThroughHtmlCode(*this, m_data.embedCode());
}

void WebCompVideoData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("html_data"), m_data);
}
