#pragma once

#include "components/dynmenu/DynMenuItem.h"
#include "components/dynmenu/DynMenuTree.h"

#include <QMap>
#include <QTreeWidgetItem>

// One entry of the menu tree editor (or its fixed top item "ROOT"): its place
// among its siblings, its label record in every language it has one for, and
// its link. The labels of every language travel with the item, so moving an
// entry keeps all of them.
class DynMenuTreeItem : public QTreeWidgetItem
{
public:
    DynMenuTreeItem();

    int order() const { return m_order; }
    void setOrder(int order) { m_order = order; }
    // A copy of the record of that language; an empty record when it has none.
    DynMenuItem label(const QString &language) const;
    void setLabel(const QString &language, const DynMenuItem &record);
    bool hasLabel(const QString &language) const { return m_labels.contains(language); }
    const DynMenuLinkData &linkData() const { return m_linkData; }
    void setLinkData(const DynMenuLinkData &data) { m_linkData = data; }

    // Shows the label of the view's language; ROOT keeps its text.
    void refreshDisplay();
    bool isRoot() const;
    // Siblings stand in increasing order.
    bool operator<(const QTreeWidgetItem &other) const override;

private:
    int m_order = 0;
    QMap<QString, DynMenuItem> m_labels;
    DynMenuLinkData m_linkData;
};
