#pragma once

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>

class QTreeWidgetItem;
class VirtualTreeViewItem;

// The file items of one tree by their keys: finding the item of a page or a
// picture costs the same in a site of thousands as in one of ten, where a
// walk of the tree cost the window a visit of every item at each new page,
// deletion or selection.
//
// The tree feeds it from its model's own notices (every item that enters or
// leaves the tree goes through them, whichever code adds, takes or deletes
// it), so that no path that changes the items can leave a key behind. An item
// is forgotten by its address: when the model tells that an item is being
// deleted, only its base part is left to ask.
class VirtualTreeKeyIndex
{
public:
    // The item and every file item below it.
    void add(QTreeWidgetItem *item);
    // The item and everything below it, by address alone.
    void remove(const QTreeWidgetItem *item);
    void clear();
    // The file items showing key: several only when the tree shows one
    // file twice.
    QList<VirtualTreeViewItem *> items(const QString &key) const;
    int size() const { return int(m_keys.size()); }

private:
    // Base addresses: an item being deleted is forgotten without a cast.
    QMultiHash<QString, QTreeWidgetItem *> m_items;
    // The key each item was filed under, for its removal.
    QHash<const QTreeWidgetItem *, QString> m_keys;
};
