/*
 * Wraps embed code in a temporary old HTML block and converts that block.
 */
#include "legacy/media/LegacyEmbedConversion.h"

#include "legacy/common/LegacyConversion.h"
#include "legacy/embed/WebCompHTMLData.h"

std::unique_ptr<XmlMapping> convertThroughHtmlCode(const WebCompData &source, const QString &code)
{
    WebCompHTMLData intermediate;
    LegacyConversion::prepareIntermediate(source, intermediate);
    HtmlCodeRecord &html = intermediate.html_data;
    html.setActive(true);
    html.setCode(code);
    html.clearAttachedFiles();
    // Passes the old format's own version, because convert hands it to createCurrent, which can
    // refuse others.
    return intermediate.convert(LegacyConversion::formatVersion);
}
