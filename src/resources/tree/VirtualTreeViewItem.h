#pragma once

#include <QDateTime>
#include <QTreeWidgetItem>

class VirtualDir;
class VirtualTreeView;

// One node of a virtual folder shown in a VirtualTreeView: a folder, or a
// file whose key is its real file name in the tree's root folder. Columns:
// 0 the name, 1 the size, 2 the modification date, 3 the key. The node
// belongs to the virtual folder, not to the item. Its icon is one of the
// icons its tree's kind shares, loaded once for the program's run: items are
// destroyed by a worker (VirtualTreeView::releaseItems), and an icon of an
// item's own would take its picture with it off the interface thread.
class VirtualTreeViewItem : public QTreeWidgetItem
{
public:
    VirtualTreeViewItem(VirtualTreeView *tree, VirtualDir *node);

    // Folders first (unless the tree's folder ordering is off), then names
    // in ascending case-insensitive order, for the header's initial
    // descending indicator; the size column sorts files by size.
    bool operator<(const QTreeWidgetItem &other) const override;

    virtual void refresh();
    virtual void refreshColumn(int column);

    // A file's name in the root folder (empty for a folder): its node's,
    // which never changes, so it is read once.
    QString key() const { return m_key; }
    QString displayName() const;
    QString virtualPath() const;
    QString folderKey() const;
    bool isFolder() const { return m_folder; }
    QString name() const { return m_name; }
    // After a rename: a folder's key (and so where new files go) follows it.
    void setName(const QString &name) { m_name = name; }
    qint64 size() const { return m_size; }
    VirtualTreeView *treeView() const { return m_tree; }
    VirtualDir *node() const { return m_node; }
    // Unique in the process: an item made where a deleted one lay is never
    // taken for it.
    quint64 serial() const { return m_serial; }
    static quint64 nextSerial();

    void fillChildren();
    void updateFolderIcon();
    void collectFiles(QStringList &keys) const;
    void collectFileItems(QList<VirtualTreeViewItem *> &items) const;
    // Removes the empty folders directly inside this one.
    void removeEmptySubfolders();

private:
    bool m_folder = false;
    QString m_name;
    QString m_key;
    QDateTime m_lastModified;
    qint64 m_size = 0;
    VirtualTreeView *m_tree = nullptr;
    VirtualDir *m_node = nullptr;
    quint64 m_serial = 0;
};
