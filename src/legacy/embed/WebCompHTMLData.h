#pragma once

#include "components/htmlcode/HtmlCodeRecord.h"
#include "model/legacy_base/WebCompData.h"

// The HTML code block of the previous page format, read only to become a
// current HTML code component (TmsrlDataHtml) with the same code, switch and
// attached files. The previous format's video and sound are turned into one
// of these first (fill html_data, then convert with 2.5).
class WebCompHTMLData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompHTMLData)
public:
    WebCompHTMLData() = default;

    // Reads the older "code" key too (HtmlCodeRecord).
    HtmlCodeRecord html_data;

    std::unique_ptr<XmlMapping> convert(double version) override;
    // "html_data".
    void mapKind(XmlMappingContext &ctx) override;
};
