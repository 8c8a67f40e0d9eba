/*
 * Turns an old HTML code block into the current component. The block is either read from XML
 * through mapKind or filled in memory by convertThroughHtmlCode, and convert treats both alike.
 */
#include "legacy/embed/WebCompHTMLData.h"

#include "components/htmlcode/TmsrlDataHtml.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"

XML_MAPPING_REGISTER(WebCompHTMLData);

void WebCompHTMLData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("html_data"), html_data);
}

std::unique_ptr<XmlMapping> WebCompHTMLData::convert(double version)
{
    std::unique_ptr<TmsrlDataHtml> html
        = LegacyConversion::createCurrent<TmsrlDataHtml>(version, QStringLiteral("TmsrlDataHtml"));
    if (!html)
        return nullptr;
    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *html, bounds, LegacyConversion::KeepRatioSize::Size,
                               LegacyConversion::Background::Drop);
    html->record().setCode(html_data.code());
    // The switch is carried as stored, so a block that was inactive stays inactive.
    html->record().setActive(html_data.isActive());
    html->record().setAttachedFiles(html_data.attachedFiles());
    return html;
}
