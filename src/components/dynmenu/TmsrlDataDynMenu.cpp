#include "TmsrlDataDynMenu.h"

#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "components/dynmenu/TmsrlModuleDynMenu.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationStream.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/generation/PublishedLanguage.h"

XML_MAPPING_REGISTER(TmsrlDataDynMenu);

TmsrlDataDynMenu::TmsrlDataDynMenu()
{
    setSize(QSize(100, 100));
}

TmsrlLanguageDataDynMenu *TmsrlDataDynMenu::languageData(const QString &code)
{
    return dynamic_cast<TmsrlLanguageDataDynMenu *>(WysiwygComponentData::languageData(
        code, true, TmsrlLanguageDataDynMenu::staticClassName));
}

void TmsrlDataDynMenu::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx);
    mapObject(ctx, QStringLiteral("menu_data"), m_menuData);
    mapObject(ctx, QStringLiteral("menu_graphics"), m_menuGraphics);
}

bool TmsrlDataDynMenu::assignStoredFields(const WysiwygComponentData &other)
{
    return copySameKind(this, other, [this](const TmsrlDataDynMenu &source) {
        assignGenericFields(source, false);
        m_menuData.copyFrom(&source.m_menuData);
        m_menuGraphics.copyFrom(&source.m_menuGraphics);
    });
}

WysiwygModuleGeneric *TmsrlDataDynMenu::createModule()
{
    return new TmsrlModuleDynMenu;
}

void TmsrlDataDynMenu::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    m_menuData.visit(visitor);
}

void TmsrlDataDynMenu::writeDataXml(GenerationStream *stream, int z)
{
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompDynamicMenuData"));
    writeDataXmlBackground(stream);
    if (stream->isEnabled()) {
        const DynMenuGraphics &g = m_menuGraphics;
        const DynMenuLevelStyle &root = g.rootStyle();
        const DynMenuLevelStyle &sub = g.submenuStyle();
        stream->writeString(QStringLiteral("text_normal_style_root"), root.textDescription());
        stream->writeGradient(QStringLiteral("main_menu_bg_gradient"), g.gradientBgMainMenu);
        stream->writeString(QStringLiteral("text_over_style_root"),
                            DynMenuLevelStyle::hoverDescription(root.textStyle(), root.overStyle()));
        stream->writeString(QStringLiteral("text_normal_style_sub"), sub.textDescription());
        stream->writeString(QStringLiteral("text_over_style_sub"),
                            DynMenuLevelStyle::hoverDescription(sub.textStyle(), sub.overStyle()));
        stream->writeBool(QStringLiteral("menu_vertical_orientation"), g.isVertical());
        stream->writeInt(QStringLiteral("height_rootmenu"), g.heightRootMenu);
        stream->writeInt(QStringLiteral("height_submenu"), g.heightSubMenu);
        stream->writeColor(QStringLiteral("root_separator_color"), g.colorSeparator);
        stream->writeColor(QStringLiteral("main_menu_border_color"), g.mainMenuBorderColor);
        stream->writeInt(QStringLiteral("main_menu_corner_size"), g.mainMenuCornerSize);
        stream->writeInt(QStringLiteral("sub_menu_corner_size"), g.subMenuCornerSize);
        stream->writeBool(QStringLiteral("sub_menu_has_shadow"), g.subMenuHasShadow);
        stream->writeGradient(QStringLiteral("sub_menu_bg_gradient"), g.gradientBgSubMenu);
        stream->writeColor(QStringLiteral("sub_menu_border_color"), g.subMenuBorderColor);

        TmsrlLanguageDataDynMenu *entries = languageData(PublishedLanguage::ofComponent(*this, stream));
        m_menuData.loadItems(entries);
        m_menuData.writeDataXml(stream, g, entries);
    }
    writeDataXmlFooter(stream);
}
