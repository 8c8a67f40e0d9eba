/*
 * Maps one language's menu record: the base's fields first, then the entry list and the two
 * bounded layout results.
 */
#include "legacy/menu/DynMenuLanguageDependantData.h"

XML_MAPPING_REGISTER(DynMenuLanguageDependantData);

void DynMenuLanguageDependantData::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    mapObject(ctx, QStringLiteral("data"), m_data);
    mapInt(ctx, QStringLiteral("sub_ext_width"), m_subExtWidth, 0, 3000);
    mapInt(ctx, QStringLiteral("index_visible_topmenu"), m_indexVisibleTopMenu, -1, 10000);
}
