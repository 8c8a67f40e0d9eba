#pragma once

#include "components/dynmenu/DynMenuGraphics.h"
#include "components/dynmenu/DynMenuTree.h"
#include "model/legacy_base/WebCompData.h"

#include <memory>

// A dynamic menu of the previous page format: the entry tree, the graphic
// styles and the labels per language (DynMenuLanguageDependantData), all in
// the shapes the current menu keeps, so the conversion copies them.
//
// The class stored both its tree and its styles under the element name
// "menu_data", the tree first. The tree is read from the first such element
// and the styles from the second; a file with only one keeps the styles of a
// new menu.
class WebCompDynamicMenuData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompDynamicMenuData)
public:
    WebCompDynamicMenuData() = default;

    DynMenuTree &menuTree() { return m_tree; }
    const DynMenuTree &menuTree() const { return m_tree; }
    DynMenuGraphics &menuStyles() { return m_styles; }
    const DynMenuGraphics &menuStyles() const { return m_styles; }
    // The deepest nesting of entries in the stored tree (1: root entries only).
    int storedDepth() const { return m_storedDepth; }

    // The current menu, or null: for a version other than 2.5, without the
    // current class, or when the stored tree nests deeper than
    // DynMenuTree::maxDepth (the reader cut it; a warning says so, and the
    // component is not converted rather than saved without its lower
    // entries).
    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    QString languageDataClassName() const override;
    // Reading resets the first colour of the background's gradient to
    // transparent black between the tree and the styles.
    void mapKind(XmlMappingContext &ctx) override;
    void visit(ProjectVisitor *visitor) override;

    // Levels of entries below element (a "menu_data" element), walked without
    // recursion.
    static int treeDepth(const QDomElement &element);

private:
    DynMenuTree m_tree;
    DynMenuGraphics m_styles;
    int m_storedDepth = 0;
};
