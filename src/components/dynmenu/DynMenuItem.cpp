/*
 * Holds one menu entry's label together with its layout results: widths, number of visible
 * characters and hidden flag. reset() clears those results and leaves the label alone;
 * visibleLabel() then applies the character limit. Fonts and the search index are always given the
 * full label, however much of it is shown.
 */
#include "DynMenuItem.h"

#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/visitor/ProjectVisitor.h"

void DynMenuItem::setLabel(const QString &label)
{
    m_label = label;
    // Line breaks are removed, not replaced by a space: "Our\nshop" becomes "Ourshop".
    m_label.remove(QLatin1Char('\n'));
}

void DynMenuItem::resetSizes()
{
    m_rootWidth = 0;
    m_subWidth = 0;
    m_maxVisible = 0;
}

void DynMenuItem::reset()
{
    m_hidden = false;
    resetSizes();
}

// A limit of 0 or -1 means no limit. With a limit of 4, "Contact" gives "Cont"; a limit beyond the
// label's length gives the whole label.
QString DynMenuItem::visibleLabel() const
{
    if (m_maxVisible < 1)
        return m_label;
    return m_label.left(m_maxVisible);
}

void DynMenuItem::visit(ProjectVisitor *visitor, const QString &languageCode) const
{
    if (!visitor)
        return;
    if (visitor->kind() == ProjectVisitor::CollectFonts) {
        const auto *component = dynamic_cast<const TmsrlDataGeneric *>(visitor->component());
        GlyphCollector *glyphs = visitor->glyphs();
        if (!component || !glyphs || !component->useTextVector())
            return;
        // The label may be shown at either level (an overflowing root entry
        // moves into the extension menu), so both fonts need its glyphs.
        const auto *menu = dynamic_cast<const TmsrlDataDynMenu *>(component);
        // Stands in when the component is not a dynamic menu. It is declared outside the
        // expression because g may refer to it throughout the loop.
        const DynMenuGraphics defaults;
        const DynMenuGraphics &g = menu ? menu->menuGraphics() : defaults;
        for (const TextStyle *style : { &g.rootStyle().textStyle(), &g.submenuStyle().textStyle() })
            glyphs->add(style->family(), style->bold(), style->italic(), m_label);
    } else if (visitor->kind() == ProjectVisitor::CollectSearchIndex) {
        SearchWords::addText(visitor->searchWords(), languageCode, m_label, QString(), 3);
    }
}

void DynMenuItem::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("label"), m_label);
    mapInt(ctx, QStringLiteral("sub_width"), m_subWidth, 0, 3000);
    mapInt(ctx, QStringLiteral("root_width"), m_rootWidth, 0, 3000);
    // The range starts at -1, unlike the widths, because visibleLabel() accepts any value below 1
    // as no limit.
    mapInt(ctx, QStringLiteral("max_visible"), m_maxVisible, -1, 10000);
    mapBool(ctx, QStringLiteral("hidden"), m_hidden);
}
