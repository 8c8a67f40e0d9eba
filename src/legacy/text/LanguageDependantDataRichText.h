#pragma once

#include "model/language/LanguageDependantData.h"
#include "model/text/RichTextContent.h"

// The text of one language of a rich text (or blog) of the previous page
// format, in the program's rich-text markup with its list of links.
class LanguageDependantDataRichText : public LanguageDependantData
{
    XML_MAPPING_CLASS(LanguageDependantDataRichText)
public:
    LanguageDependantDataRichText() = default;
    LanguageDependantDataRichText(const LanguageDependantDataRichText &) = default;
    LanguageDependantDataRichText &operator=(const LanguageDependantDataRichText &) = default;

    RichTextContent &content() { return m_content; }
    const RichTextContent &content() const { return m_content; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
    bool isEmpty() const override { return m_content.text().isEmpty(); }
    int differsFrom(const LanguageDependantData *) const override { return -1; }
    // Hands each link to the visitor, in list order.
    void visit(ProjectVisitor *visitor) override;

private:
    RichTextContent m_content;
};
