#pragma once

#include "legacy/text/WebCompRichTextData.h"

// A blog of the previous page format: a rich text whose page published a
// comment thread. It converts as a rich text into a text component with the
// blog switched on; the blog keeps its identity (its comments on the server)
// through the old component's unid, which becomes the new "blog_id".
class WebCompBlogData : public WebCompRichTextData
{
    XML_MAPPING_CLASS(WebCompBlogData)
public:
    WebCompBlogData() = default;

    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
};
