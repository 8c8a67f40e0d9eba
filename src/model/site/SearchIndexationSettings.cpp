/*
 * Maps six search index switches to XML booleans. Each is tied to its stored name, so renaming a
 * string here would stop it matching the settings already saved.
 */
#include "model/site/SearchIndexationSettings.h"

void SearchIndexationSettings::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("enable_image_indexation"), m_indexImages);
    mapBool(ctx, QStringLiteral("enable_image_filename_indexation"), m_indexImageFileNames);
    mapBool(ctx, QStringLiteral("index_only_pages_referenced_from_homepage"), m_onlyFromHomePage);
    mapBool(ctx, QStringLiteral("index_meta_page_title"), m_indexTitle);
    mapBool(ctx, QStringLiteral("index_meta_page_keywords"), m_indexKeywords);
    mapBool(ctx, QStringLiteral("index_meta_page_description"), m_indexDescription);
}
