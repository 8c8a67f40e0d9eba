/*
 * Keeps an entry's labels by language code and shows the one for the view's current language. The
 * item asks its view for that language and for the root, so both answers depend on its being in a
 * DynMenuTreeView.
 */
#include "DynMenuTreeItem.h"

#include "components/dynmenu/DynMenuTreeView.h"

DynMenuTreeItem::DynMenuTreeItem() = default;

DynMenuItem DynMenuTreeItem::label(const QString &language) const
{
    return m_labels.value(language, DynMenuItem());
}

void DynMenuTreeItem::setLabel(const QString &language, const DynMenuItem &record)
{
    m_labels.insert(language, record);
}

bool DynMenuTreeItem::isRoot() const
{
    const auto *view = dynamic_cast<const DynMenuTreeView *>(treeWidget());
    return view && view->rootItem() == this;
}

void DynMenuTreeItem::refreshDisplay()
{
    const auto *view = dynamic_cast<const DynMenuTreeView *>(treeWidget());
    // Outside a view there is no current language, so the text stays as it is.
    if (!view || view->rootItem() == this)
        return;
    setText(0, label(view->currentLanguage()).label());
}

bool DynMenuTreeItem::operator<(const QTreeWidgetItem &other) const
{
    // Sorting goes by the order number and not by the shown text, so a changed label does not move
    // its entry.
    const auto *item = dynamic_cast<const DynMenuTreeItem *>(&other);
    return item ? m_order < item->m_order : QTreeWidgetItem::operator<(other);
}
