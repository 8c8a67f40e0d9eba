/*
 * Builds one tree row from a node of the virtual folder and its file on disk, then supplies its
 * icon, texts and sort order. The constructor reads name, size and date once; refreshColumn shows
 * these stored values again, so a file changed on disk keeps its old size here until the item is
 * remade. fillChildren makes whole subtrees, and the collect methods walk them with unchecked
 * casts: items placed below must be of this class.
 */
#include "resources/tree/VirtualTreeViewItem.h"

#include "core/files/FileSystemUtil.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/tree/VirtualTreeView.h"

#include <QFileInfo>

#include <atomic>
#include <QHeaderView>
#include <QLocale>

VirtualTreeViewItem::VirtualTreeViewItem(VirtualTreeView *tree, VirtualDir *node)
    : QTreeWidgetItem(0)
    , m_tree(tree)
    , m_node(node)
    , m_serial(nextSerial())
{
    m_folder = node && node->isFolder();
    if (node && !m_folder)
        m_key = node->fileName();
    VirtualTreeViewItem::refresh();
    const VirtualFileEntry entry = node ? node->toEntry() : VirtualFileEntry();
    if (m_folder) {
        // The last part of the path names the folder: "photos/summer/" gives "summer" and
        // "photos/" gives "photos".
        QString path = entry.virtualPath();
        if (path.endsWith(QLatin1Char('/'))) {
            path.chop(1);
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            if (slash > 0)
                path = path.mid(slash + 1);
        }
        m_name = path;
    } else {
        m_name = entry.virtualName();
    }
    setText(0, m_name);
    // The two parts are joined as they are, so a separator must be in one of them. A missing file
    // gives size 0 and an invalid date, shown as an empty text.
    const QFileInfo file((tree ? tree->rootFolder() : QString()) + entry.name());
    m_size = file.exists() ? file.size() : 0;
    m_lastModified = file.exists() ? file.lastModified() : QDateTime();
    for (int column = 1; column <= 3; ++column)
        VirtualTreeViewItem::refreshColumn(column);
}

quint64 VirtualTreeViewItem::nextSerial()
{
    static std::atomic<quint64> counter{ 0 };
    return ++counter;
}

QString VirtualTreeViewItem::displayName() const
{
    return m_node ? m_node->name() : QString();
}

QString VirtualTreeViewItem::virtualPath() const
{
    return m_node ? m_node->toEntry().virtualPath() : QString();
}

QString VirtualTreeViewItem::folderKey() const
{
    if (!m_folder)
        return QString();
    const auto *parentItem = static_cast<const VirtualTreeViewItem *>(parent());
    // "summer" inside "photos" gives "photos/summer/"; an item not yet under its parent gives only
    // its own part.
    return (parentItem ? parentItem->folderKey() : QString()) + m_name + QLatin1Char('/');
}

void VirtualTreeViewItem::refresh()
{
    if (m_folder)
        updateFolderIcon();
    else
        setIcon(0, VirtualTreeView::fileIcon());
}

void VirtualTreeViewItem::updateFolderIcon()
{
    if (!m_folder)
        return;
    // Outside a tree no view holds an expanded state, so the icon is the closed one.
    const bool open = treeWidget() && isExpanded();
    setIcon(0, open ? VirtualTreeView::openFolderIcon() : VirtualTreeView::closedFolderIcon());
}

void VirtualTreeViewItem::refreshColumn(int column)
{
    if (column < 1 || column > 3)
        return;
    if (m_folder) {
        setText(column, QString());
        return;
    }
    switch (column) {
    case 1:
        setText(1, FileSystemUtil::sizeToString(m_size));
        break;
    case 2:
        setText(2, m_lastModified.isValid()
                       ? QLocale::system().toString(m_lastModified, QLocale::ShortFormat)
                       : QString());
        break;
    default:
        setText(3, key());
        break;
    }
}

bool VirtualTreeViewItem::operator<(const QTreeWidgetItem &other) const
{
    const auto *b = dynamic_cast<const VirtualTreeViewItem *>(&other);
    if (!b)
        return QTreeWidgetItem::operator<(other);
    // Below zero when this item is to be shown before the other; with folder ordering off the sign
    // turns and files come first.
    int kind = 0;
    if (m_folder && !b->m_folder)
        kind = -1;
    else if (!m_folder && b->m_folder)
        kind = 1;
    // An item not yet placed sorts as in the view it was made for.
    const QTreeWidget *view = treeWidget() ? treeWidget() : m_tree;
    if (m_tree && !m_tree->folderOrdering())
        kind = -kind;
    const int column = view ? view->sortColumn() : 0;
    if (column == 0) {
        if (kind != 0)
            return kind > 0;
        // Swapped for the descending indicator: "pear" counts as less than "Apple", so Apple is
        // listed first.
        return b->text(0).compare(text(0), Qt::CaseInsensitive) < 0;
    }
    if (column == 1) {
        const bool ascending = view && view->header()->sortIndicatorOrder() == Qt::AscendingOrder;
        // Cancels the arrow's direction, so the same kind stays on top whether ascending or
        // descending.
        if (kind != 0)
            return kind < 0 ? ascending : !ascending;
        if (m_folder)
            return (b->text(0).compare(text(0), Qt::CaseInsensitive) < 0) != ascending;
        // The larger file counts as less: of 900 and 100 bytes, the ascending arrow lists 900
        // first.
        return m_size > b->m_size;
    }
    return QTreeWidgetItem::operator<(other);
}

// Appends without clearing, so a second call on a filled item would double its children. addChild
// hands each new item's ownership to this one.
void VirtualTreeViewItem::fillChildren()
{
    if (!m_node || !m_tree)
        return;
    for (int i = 0; i < m_node->childCount(); ++i) {
        VirtualDir *child = m_node->child(i);
        VirtualTreeViewItem *item = m_tree->createItem(child);
        addChild(item);
        if (child->isFolder())
            item->fillChildren();
    }
}

void VirtualTreeViewItem::collectFiles(QStringList &keys) const
{
    for (int i = 0; i < childCount(); ++i) {
        auto *item = static_cast<VirtualTreeViewItem *>(child(i));
        if (item->isFolder())
            item->collectFiles(keys);
        else
            keys.append(item->key());
    }
}

void VirtualTreeViewItem::collectFileItems(QList<VirtualTreeViewItem *> &items) const
{
    for (int i = 0; i < childCount(); ++i) {
        auto *item = static_cast<VirtualTreeViewItem *>(child(i));
        if (item->isFolder())
            item->collectFileItems(items);
        else
            items.append(item);
    }
}

void VirtualTreeViewItem::removeEmptySubfolders()
{
    // Runs backwards so that an item taken out does not shift those still to visit. A folder
    // holding just an empty folder has a child and stays.
    for (int i = childCount() - 1; i >= 0; --i) {
        auto *item = static_cast<VirtualTreeViewItem *>(child(i));
        if (item->isFolder() && item->childCount() == 0 && m_tree)
            m_tree->unlinkFolderItem(item);
    }
}
