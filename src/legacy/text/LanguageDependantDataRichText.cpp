/*
 * Stores one language's rich text under "rt_data" and hands a visitor the address of each stored
 * link; without a visitor it does nothing.
 */
#include "legacy/text/LanguageDependantDataRichText.h"

#include "model/visitor/ProjectVisitor.h"

XML_MAPPING_REGISTER(LanguageDependantDataRichText);

void LanguageDependantDataRichText::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    mapObject(ctx, QStringLiteral("rt_data"), m_content);
}

void LanguageDependantDataRichText::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    for (HyperLink &link : m_content.links())
        visitor->visitHyperLink(&link, QStringLiteral("link"));
}
