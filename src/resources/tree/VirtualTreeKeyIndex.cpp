/*
 * Keeps two hashes in step: one from a key to its items, one from an item's address to the key it
 * was filed under. Both add and remove walk a whole subtree with an explicit stack instead of
 * recursion, and change the two hashes together. A lookup then reads the first hash alone.
 */
#include "resources/tree/VirtualTreeKeyIndex.h"

#include "resources/tree/VirtualTreeViewItem.h"

#include <vector>

void VirtualTreeKeyIndex::add(QTreeWidgetItem *item)
{
    std::vector<QTreeWidgetItem *> pending{ item };
    while (!pending.empty()) {
        QTreeWidgetItem *next = pending.back();
        pending.pop_back();
        for (int i = 0; i < next->childCount(); ++i)
            pending.push_back(next->child(i));
        auto *file = dynamic_cast<VirtualTreeViewItem *>(next);
        // An item already filed keeps its first key, so adding the same subtree twice makes no
        // double entry.
        if (!file || file->isFolder() || m_keys.contains(next))
            continue;
        const QString key = file->key();
        m_keys.insert(next, key);
        m_items.insert(key, file);
    }
}

void VirtualTreeKeyIndex::remove(const QTreeWidgetItem *item)
{
    std::vector<const QTreeWidgetItem *> pending{ item };
    while (!pending.empty()) {
        const QTreeWidgetItem *next = pending.back();
        pending.pop_back();
        for (int i = 0; i < next->childCount(); ++i)
            pending.push_back(next->child(i));
        const auto filed = m_keys.constFind(next);
        if (filed == m_keys.cend())
            continue;
        // The key comes from m_keys, not from the item, and is read before the erase that ends the
        // iterator.
        m_items.remove(filed.value(), const_cast<QTreeWidgetItem *>(next));
        m_keys.erase(filed);
    }
}

QList<VirtualTreeViewItem *> VirtualTreeKeyIndex::items(const QString &key) const
{
    // Filed only as file items, and forgotten before they go.
    QList<VirtualTreeViewItem *> found;
    for (auto it = m_items.constFind(key); it != m_items.cend() && it.key() == key; ++it)
        found.append(static_cast<VirtualTreeViewItem *>(it.value()));
    return found;
}

void VirtualTreeKeyIndex::clear()
{
    m_items.clear();
    m_keys.clear();
}
