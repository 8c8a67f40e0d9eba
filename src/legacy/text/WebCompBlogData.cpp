/*
 * Converts the blog as a rich text, then switches the blog on under the old unid; a refused text
 * stays null.
 */
#include "legacy/text/WebCompBlogData.h"

#include "components/text/TmsrlDataText.h"

XML_MAPPING_REGISTER(WebCompBlogData);

std::unique_ptr<XmlMapping> WebCompBlogData::convert(double)
{
    std::unique_ptr<TmsrlDataText> text = convertRichText();
    if (!text)
        return nullptr;
    text->setBlogEnabled(true);
    text->setBlogId(unid());
    return text;
}
