/*
 * Reads an old dynamic menu, whose tree and styles share one element name, and copies both into a
 * current menu. Reading also measures the nesting of the stored entries straight from the XML,
 * since the mapped tree may already have been cut. convert() relies on that measurement to refuse
 * a menu that would lose entries, so mapKind() has to read the component before it runs.
 */
#include "legacy/menu/WebCompDynamicMenuData.h"

#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"
#include "legacy/menu/DynMenuLanguageDependantData.h"

#include <QList>
#include <utility>

XML_MAPPING_REGISTER(WebCompDynamicMenuData);

QString WebCompDynamicMenuData::languageDataClassName() const
{
    return DynMenuLanguageDependantData::staticClassName;
}

int WebCompDynamicMenuData::treeDepth(const QDomElement &element)
{
    // An entry is an element of a "childs" list; its own "childs" element
    // holds the next level.
    int deepest = 0;
    // Lists still to be walked, each with its level. With root entries A and B, and one child
    // under A, the lists have levels 1 and 2 and the result is 2.
    QList<std::pair<QDomElement, int>> pending;
    // Without a "childs" element the list is null, the loop below finds no entry and the depth
    // stays 0.
    pending.append({element.firstChildElement(QStringLiteral("childs")), 1});
    while (!pending.isEmpty()) {
        const auto [list, level] = pending.takeLast();
        for (QDomElement entry = list.firstChildElement(); !entry.isNull();
             entry = entry.nextSiblingElement()) {
            // Counted per entry and not per list, so an empty "childs" element adds no level.
            deepest = qMax(deepest, level);
            const QDomElement childs = entry.firstChildElement(QStringLiteral("childs"));
            if (!childs.isNull())
                pending.append({childs, level + 1});
        }
    }
    return deepest;
}

void WebCompDynamicMenuData::mapKind(XmlMappingContext &ctx)
{
    const QString key = QStringLiteral("menu_data");
    if (ctx.isWriting()) {
        // The tree must be written before the styles: reading tells the two elements apart by
        // their order alone.
        mapObject(ctx, key, m_tree);
        mapObject(ctx, key, m_styles);
        return;
    }
    const QDomElement first = childElement(ctx, key);
    m_storedDepth = first.isNull() ? 0 : treeDepth(first);
    mapObject(ctx, key, m_tree, first);
    background().gradient().col1.setColor(QColor(0, 0, 0, 0));
    const QDomElement second = first.isNull() ? QDomElement() : first.nextSiblingElement(key);
    // With a single element the styles are mapped from that same element, not from a null one.
    mapObject(ctx, key, m_styles, second.isNull() ? first : second);
}

void WebCompDynamicMenuData::visit(ProjectVisitor *visitor)
{
    WebCompData::visit(visitor);
    m_tree.visit(visitor);
}

std::unique_ptr<XmlMapping> WebCompDynamicMenuData::convert(double sourceVersion)
{
    std::unique_ptr<TmsrlDataDynMenu> target = LegacyConversion::createCurrent<TmsrlDataDynMenu>(
        sourceVersion, TmsrlDataDynMenu::staticClassName);
    if (!target)
        return nullptr;
    // A depth equal to the limit still converts. The test comes before anything is copied into the
    // target.
    if (m_storedDepth > DynMenuTree::maxDepth) {
        qWarning("page %s, %s: menu entries nested %d levels deep, more than %d; the menu is not "
                 "converted",
                 qPrintable(pageId()), qPrintable(className()), m_storedDepth, DynMenuTree::maxDepth);
        return nullptr;
    }
    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *target, bounds, LegacyConversion::KeepRatioSize::SizeLessBorder,
                               LegacyConversion::Background::Copy);
    target->menuData() = m_tree;
    target->menuGraphics() = m_styles;
    LegacyConversion::carryLanguageData(*this, *target, TmsrlLanguageDataDynMenu::staticClassName);
    return target;
}
