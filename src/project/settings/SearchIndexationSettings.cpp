/*
 * Ties three switches, for a page's title, keywords and description, to their XML keys.
 */
#include "project/settings/SearchIndexationSettings.h"

void SearchIndexationSettings::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("index_meta_page_title"), m_indexTitle);
    mapBool(ctx, QStringLiteral("index_meta_page_keywords"), m_indexKeywords);
    mapBool(ctx, QStringLiteral("index_meta_page_description"), m_indexDescription);
}
