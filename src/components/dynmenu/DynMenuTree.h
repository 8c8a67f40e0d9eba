#pragma once

#include "components/dynmenu/DynMenuItem.h"
#include "core/xml/XmlRecordList.h"
#include "model/link/HyperLink.h"

#include <QSize>

class DynMenuGraphics;
class GenerationStream;
class ProjectVisitor;
class TmsrlLanguageDataDynMenu;

// The link of a menu entry: the part of an entry shared by every language.
class DynMenuLinkData : public XmlMapping
{
public:
    DynMenuLinkData() = default;
    DynMenuLinkData(const DynMenuLinkData &) = default;
    DynMenuLinkData &operator=(const DynMenuLinkData &) = default;
    ~DynMenuLinkData() override = default;

    HyperLink &link() { return m_link; }
    const HyperLink &link() const { return m_link; }
    void setLink(const HyperLink &link) { m_link = link; }
    void visit(ProjectVisitor *visitor);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    HyperLink m_link;
};

// One entry of the menu with its sub-menu. Nodes are values: a copy carries
// its whole sub-tree. The entry's record of the language last loaded into
// the tree, and the label width found by the last measure, travel with the
// node but are not stored with it.
class DynMenuNode : public XmlMapping
{
public:
    DynMenuNode() = default;
    DynMenuNode(const DynMenuNode &) = default;
    DynMenuNode &operator=(const DynMenuNode &) = default;
    ~DynMenuNode() override = default;

    // The language argument is accepted for symmetry with the editors; the
    // node holds only the record of the language last loaded.
    DynMenuItem &item(const QString &language = QString())
    {
        Q_UNUSED(language);
        return m_item;
    }
    const DynMenuItem &item(const QString &language = QString()) const
    {
        Q_UNUSED(language);
        return m_item;
    }
    void setItem(const DynMenuItem &item) { m_item = item; }
    DynMenuLinkData &linkData() { return m_data; }
    const DynMenuLinkData &linkData() const { return m_data; }
    void setLinkData(const DynMenuLinkData &data) { m_data.setLink(data.link()); }

    QList<DynMenuNode> &children() { return m_childs.records; }
    const QList<DynMenuNode> &children() const { return m_childs.records; }
    DynMenuNode &addChild(const DynMenuNode &child);
    void clearChildren() { m_childs.clear(); }
    bool hasChildren() const { return !m_childs.isEmpty(); }
    bool isValid() const { return true; }
    int measuredWidth() const { return m_measuredWidth; }
    // The largest measured width among the children (0 without children).
    int childrenMeasuredWidth() const;
    // The width measure() finds for the label in a box of width x height,
    // worked out from the label and the menu's look alone. The site's script
    // is given these: the widths left by the last measure belong to the
    // language last laid out and are missing on a menu just read, so a page
    // built from them would change with what the canvas last showed.
    int labelWidth(const DynMenuGraphics &graphics, bool isRoot, int width, int height) const;
    // The widest label of the children as a sub-menu measures them.
    int childrenLabelWidth(const DynMenuGraphics &graphics) const;

    // Sizes the entry (and its sub-menu) for a box of width x height; see the
    // layout in DynMenuLayout.cpp.
    void measure(const DynMenuGraphics &graphics, bool isRoot, int width, int height);
    // Pre-order hand-out of the per-language records; returns the next index.
    int loadItems(const QList<DynMenuItem> &items, int index);
    void storeItems(QList<DynMenuItem> &items) const;
    void visit(ProjectVisitor *visitor);

    // The entry for the menu script: ['label','url','target',width] plus the
    // children's arrays, width being the children's widest label. Each
    // string is escaped for a single-quoted JavaScript string; the caller
    // escapes the whole for its attribute.
    QString toJsArray(GenerationStream *stream, const DynMenuGraphics &graphics) const;
    // The entry's page-data object (and its hidden HTML).
    void writeDataXml(GenerationStream *stream, bool isRoot, int width) const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    // Sub-menus nested deeper than DynMenuTree::maxDepth are not read.
    void map(XmlMappingContext &ctx) override;

private:
    int m_measuredWidth = 0;
    DynMenuLinkData m_data;
    DynMenuItem m_item;
    XmlRecordList<DynMenuNode> m_childs;
};

// The entries of the menu, shared by all languages, with the rules that lay
// the bar out and write it into the generated site.
class DynMenuTree : public XmlMapping
{
public:
    static constexpr int maxSubMenuWidth = 300;
    static constexpr int arrowWidth = 20;
    static constexpr int minRootItemWidth = 50;
    static constexpr int separatorWidth = 1;
    static constexpr int marginLeft = 3;
    static constexpr int marginRight = 3;
    static constexpr int marginTop = 0;
    static constexpr int marginBottom = 0;
    // Nesting read from a file is cut below this many levels, and the editor
    // builds no deeper tree: every walk of the tree recurses once per level.
    static constexpr int maxDepth = 64;

    DynMenuTree() = default;
    DynMenuTree(const DynMenuTree &) = default;
    DynMenuTree &operator=(const DynMenuTree &) = default;
    ~DynMenuTree() override = default;

    QList<DynMenuNode> &nodes() { return m_childs.records; }
    const QList<DynMenuNode> &nodes() const { return m_childs.records; }
    DynMenuNode &addNode(const DynMenuNode &node);
    void clear() { m_childs.clear(); }
    // Number of entries at every level.
    int entryCount() const;


    // Gives every node its record of that language, in pre-order; records
    // missing at the end of the list become empty ones.
    void loadItems(const TmsrlLanguageDataDynMenu *languageData);
    // Replaces the language's record list by the nodes' records in pre-order.
    void storeItems(TmsrlLanguageDataDynMenu *languageData) const;
    // How many root entries fit in the bar of a width x height component,
    // and the widths of every entry and sub-menu; the results go into the
    // loaded records and the language data.
    void computeLayout(const DynMenuGraphics &graphics, int width, int height,
                       TmsrlLanguageDataDynMenu *languageData);
    void visit(ProjectVisitor *visitor);
    // The visible root entries' objects, then the extension menu.
    void writeDataXml(GenerationStream *stream, const DynMenuGraphics &graphics,
                      const TmsrlLanguageDataDynMenu *languageData) const;
    void writeExternalMenu(GenerationStream *stream, const DynMenuGraphics &graphics,
                           const TmsrlLanguageDataDynMenu *languageData) const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    XmlRecordList<DynMenuNode> m_childs;
};
