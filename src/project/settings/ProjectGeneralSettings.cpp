#include "project/settings/ProjectGeneralSettings.h"

void ProjectGeneralSettings::map(XmlMappingContext &ctx)
{
    LanguageDependantDataHolder::map(ctx);
    mapObject(ctx, QStringLiteral("search_indexation_settings"), m_searchIndexation);
}
