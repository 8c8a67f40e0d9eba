/*
 * Hands each of one language's records to a visitor under that language, and maps the records and
 * the last layout's results along with the generic fields.
 */
#include "TmsrlLanguageDataDynMenu.h"

XML_MAPPING_REGISTER(TmsrlLanguageDataDynMenu);

void TmsrlLanguageDataDynMenu::visit(ProjectVisitor *visitor)
{
    for (const DynMenuItem &item : std::as_const(m_data.records))
        item.visit(visitor, lang());
}

void TmsrlLanguageDataDynMenu::map(XmlMappingContext &ctx)
{
    TmsrlLanguageDataGeneric::map(ctx);
    mapObject(ctx, QStringLiteral("data"), m_data);
    mapInt(ctx, QStringLiteral("sub_ext_width"), m_subExtWidth, 0, 3000);
    mapInt(ctx, QStringLiteral("index_visible_topmenu"), m_indexVisibleTopMenu, -1, 10000);
}
