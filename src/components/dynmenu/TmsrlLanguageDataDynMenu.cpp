#include "TmsrlLanguageDataDynMenu.h"

XML_MAPPING_REGISTER(TmsrlLanguageDataDynMenu);

void TmsrlLanguageDataDynMenu::visit(ProjectVisitor *visitor)
{
    for (const DynMenuItem &item : std::as_const(m_data.records))
        item.visit(visitor, lang());
}

XmlMapping *TmsrlLanguageDataDynMenu::copyFrom(const XmlMapping *other)
{
    const auto *source = dynamic_cast<const TmsrlLanguageDataDynMenu *>(other);
    if (!source)
        return this;
    setLang(source->lang());
    m_data = source->m_data;
    m_subExtWidth = source->m_subExtWidth;
    m_indexVisibleTopMenu = source->m_indexVisibleTopMenu;
    return this;
}

void TmsrlLanguageDataDynMenu::map(XmlMappingContext &ctx)
{
    TmsrlLanguageDataGeneric::map(ctx);
    mapObject(ctx, QStringLiteral("data"), m_data);
    mapInt(ctx, QStringLiteral("sub_ext_width"), m_subExtWidth);
    mapInt(ctx, QStringLiteral("index_visible_topmenu"), m_indexVisibleTopMenu);
}
