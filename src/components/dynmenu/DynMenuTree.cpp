/*
 * Holds the menu as a tree of value nodes, maps it to XML and matches it with the flat record
 * lists of the languages. Only the children and the link of a node are mapped; its label record
 * comes from loadItems and goes back through storeItems. Both walk the tree in the same pre-order,
 * so a record belongs to a node by position alone. Changing the structure between the two shifts
 * the records of every language not stored again.
 */
#include "DynMenuTree.h"

#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "model/visitor/ProjectVisitor.h"

namespace {
// Nesting level of the node being read, so that a hostile or corrupt page
// cannot make every later walk of the tree recurse without bound.
thread_local int dynMenuReadDepth = 0;
}

void DynMenuLinkData::visit(ProjectVisitor *visitor)
{
    if (visitor)
        visitor->visitHyperLink(&m_link, QStringLiteral("link"));
}

void DynMenuLinkData::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("link"), m_link);
}

DynMenuNode &DynMenuNode::addChild(const DynMenuNode &child)
{
    // The list keeps a copy, and the returned reference points into it, so it holds only until the
    // list is next changed.
    m_childs.append(child);
    return m_childs.records.last();
}

int DynMenuNode::childrenMeasuredWidth() const
{
    int widest = 0;
    for (const DynMenuNode &child : m_childs)
        widest = qMax(widest, child.m_measuredWidth);
    return widest;
}

int DynMenuNode::loadItems(const QList<DynMenuItem> &items, int index)
{
    // The index advances even past the end of the list. For A with children B and C, followed by
    // D, the records 0 to 3 go to A, B, C and D; with only three records, D gets an empty one.
    m_item = index < items.size() ? items.at(index) : DynMenuItem();
    ++index;
    for (DynMenuNode &child : m_childs)
        index = child.loadItems(items, index);
    return index;
}

void DynMenuNode::storeItems(QList<DynMenuItem> &items) const
{
    items.append(m_item);
    for (const DynMenuNode &child : m_childs)
        child.storeItems(items);
}

void DynMenuNode::visit(ProjectVisitor *visitor)
{
    m_data.visit(visitor);
    for (DynMenuNode &child : m_childs)
        child.visit(visitor);
}

void DynMenuNode::map(XmlMappingContext &ctx)
{
    if (ctx.isReading()) {
        ++dynMenuReadDepth;
        // A node on the first level is read at depth 1. Nodes at depth 63 still read their
        // children, and those at depth 64 lose theirs, so at most 64 levels remain.
        if (dynMenuReadDepth < DynMenuTree::maxDepth) {
            mapObject(ctx, QStringLiteral("childs"), m_childs);
        } else {
            qWarning("menu entries nested deeper than %d levels are left out", DynMenuTree::maxDepth);
            m_childs.clear();
        }
        // Stepping back on leaving a node makes siblings count from the same level.
        --dynMenuReadDepth;
    } else {
        mapObject(ctx, QStringLiteral("childs"), m_childs);
    }
    mapObject(ctx, QStringLiteral("data"), m_data);
}

DynMenuNode &DynMenuTree::addNode(const DynMenuNode &node)
{
    m_childs.append(node);
    return m_childs.records.last();
}

namespace {
int dynMenuCountEntries(const QList<DynMenuNode> &nodes)
{
    int count = 0;
    for (const DynMenuNode &node : nodes)
        count += 1 + dynMenuCountEntries(node.children());
    return count;
}
}

int DynMenuTree::entryCount() const
{
    return dynMenuCountEntries(nodes());
}

void DynMenuTree::loadItems(const TmsrlLanguageDataDynMenu *languageData)
{
    // Without language data each node gets an empty record, so no label of the language loaded
    // before is left behind.
    static const QList<DynMenuItem> none;
    const QList<DynMenuItem> &items = languageData ? languageData->items() : none;
    int index = 0;
    for (DynMenuNode &node : m_childs)
        index = node.loadItems(items, index);
}

void DynMenuTree::storeItems(TmsrlLanguageDataDynMenu *languageData) const
{
    if (!languageData)
        return;
    QList<DynMenuItem> items;
    for (const DynMenuNode &node : m_childs)
        node.storeItems(items);
    languageData->setItems(items);
}

void DynMenuTree::visit(ProjectVisitor *visitor)
{
    for (DynMenuNode &node : m_childs)
        node.visit(visitor);
}

void DynMenuTree::map(XmlMappingContext &ctx)
{
    // Each read of a tree starts counting at zero, whatever an earlier read on this thread left.
    if (ctx.isReading())
        dynMenuReadDepth = 0;
    mapObject(ctx, QStringLiteral("childs"), m_childs);
}
