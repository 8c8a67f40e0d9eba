#include "resources/tree/VirtualTreeView.h"

#include "core/general/ReleasedElsewhere.h"
#include "core/locale/Translators.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/preview/PreviewImagesWidget.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <utility>

namespace {

struct StandardTreeIcons
{
    QIcon openFolder;
    QIcon closedFolder;
    QIcon file;
    bool loaded = false;
};

StandardTreeIcons &standardTreeIcons()
{
    static StandardTreeIcons icons;
    return icons;
}

// A filling in slices gives the event loop back after this long, having
// made at least treeFillSliceItems items (a slice never makes nothing).
constexpr qint64 treeFillSliceMs = 8;
constexpr int treeFillSliceItems = 64;

QIcon scaledStandardIcon(QStyle::StandardPixmap which)
{
    const QPixmap pixmap = QApplication::style()->standardPixmap(which);
    return QIcon(pixmap.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

VirtualTreeView::VirtualTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    m_removeAction = new QAction(this);
    m_renameAction = new QAction(this);
    m_newFolderAction = new QAction(this);
    connect(m_removeAction, &QAction::triggered, this, &VirtualTreeView::removeElements);
    connect(m_renameAction, &QAction::triggered, this, &VirtualTreeView::renameCurrent);
    connect(m_newFolderAction, &QAction::triggered, this, &VirtualTreeView::createNewFolder);
    loadStandardIcons();
    setReadOnly(true);
    setSortingEnabled(true);
    // The item ordering is written for the toolkit's initial descending
    // indicator on column 0; it is set explicitly so that it holds.
    sortByColumn(0, Qt::DescendingOrder);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is one line of the tree's font beside an icon of the tree's
    // size: the view measures one row, not each of the thousands a large
    // site lists, whenever it lays out its scroll bars.
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemCollapsed, this, &VirtualTreeView::onItemCollapsed);
    connect(this, &QTreeWidget::itemExpanded, this, &VirtualTreeView::onItemExpanded);
    connect(this, &QTreeWidget::itemChanged, this, &VirtualTreeView::onItemChanged);
    connect(this, &QTreeWidget::currentItemChanged, this, &VirtualTreeView::currentItemChanged);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &VirtualTreeView::onItemDoubleClicked);
    connect(this, &VirtualTreeView::sig_keyDelete, this, &VirtualTreeView::removeElements);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { onItemSelectionChanged(false); });
    // Whatever clears the tree or takes items out of it ends a filling in
    // slices: the positions it holds would no longer name its items.
    m_fillTimer.setSingleShot(true);
    m_fillTimer.setInterval(0);
    connect(&m_fillTimer, &QTimer::timeout, this, [this] { internal_fillSlice(1); });
    const auto stopWhenItemsGo = [this] { stopFilling(true); };
    m_itemsGoingConnections = {
        connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, stopWhenItemsGo),
        connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, stopWhenItemsGo),
        connect(model(), &QAbstractItemModel::rowsAboutToBeMoved, this, stopWhenItemsGo),
    };
    followItems();
    // The names are drawn in the size of the system font and follow it.
    QFont treeFont = font();
    treeFont.setPointSizeF(pointsBesideSystemFont(11));
    setFont(treeFont);
    // Not virtual calls yet: the subclasses call their own after construction.
    VirtualTreeView::retranslateActions();
    VirtualTreeView::updateActions();
}

void VirtualTreeView::followItems()
{
    // The model's notices are the one place every change of the items goes
    // through (the tree's own operations, the toolkit's, a caller taking an
    // item out): the index is kept there rather than beside each operation.
    // A move inside the tree leaves every item where the index has it.
    const auto itemAt = [this](const QModelIndex &parent, int row) -> QTreeWidgetItem * {
        QTreeWidgetItem *parentItem = parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
        return parentItem ? parentItem->child(row) : nullptr;
    };
    m_itemsGoingConnections += {
        connect(model(), &QAbstractItemModel::rowsInserted, this,
                [this, itemAt](const QModelIndex &parent, int first, int last) {
                    for (int row = first; row <= last; ++row)
                        if (QTreeWidgetItem *item = itemAt(parent, row))
                            m_keyIndex.add(item);
                }),
        // Also told by an item being deleted, once its own part is gone: it
        // is forgotten by its address.
        connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this, itemAt](const QModelIndex &parent, int first, int last) {
                    // Every item at once: the index went whole already.
                    if (m_releasingItems)
                        return;
                    for (int row = first; row <= last; ++row)
                        if (const QTreeWidgetItem *item = itemAt(parent, row))
                            m_keyIndex.remove(item);
                }),
        connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_keyIndex.clear(); }),
    };
}

VirtualTreeView::~VirtualTreeView()
{
    // The base class empties and deletes the model after this part is gone:
    // its signals must not reach a slice clean-up that no longer exists.
    for (const QMetaObject::Connection &connection : std::as_const(m_itemsGoingConnections))
        disconnect(connection);
    // The items go to a worker rather than with the model, here, as the
    // window goes: what the tree tells while they leave reaches no one (the
    // subclass that listened is gone already).
    blockSignals(true);
    releaseItems();
}

namespace {

// What a tree let go of, destroyed by a worker: its items, taken out of the
// tree (no view or model reaches them; each holds its texts and the shared
// icons of the tree's kind, which the program keeps for its whole run, so
// that no picture goes with an item), and the index of their keys.
struct ReleasedItems
{
    QList<QTreeWidgetItem *> items;
    VirtualTreeKeyIndex index;
    ~ReleasedItems() { qDeleteAll(items); }
};

} // namespace

void VirtualTreeView::releaseItems()
{
    stopFilling(false);
    // As clear() does: nothing stays selected of what goes.
    selectionModel()->clear();
    if (topLevelItemCount() == 0) {
        m_keyIndex.clear();
        return;
    }
    auto released = std::make_unique<ReleasedItems>();
    released->index = std::exchange(m_keyIndex, VirtualTreeKeyIndex());
    // One removal of every row, told once to the view (which closes an
    // editor open on an item, as a reset would); Qt's clear() deletes each
    // item here, and taking them out one by one is told per item.
    m_releasingItems = true;
    released->items = invisibleRootItem()->takeChildren();
    m_releasingItems = false;
    m_draggedItems.clear();
    releaseElsewhere(std::move(released));
}

void VirtualTreeView::loadStandardIcons()
{
    StandardTreeIcons &icons = standardTreeIcons();
    if (icons.loaded)
        return;
    icons.openFolder = scaledStandardIcon(QStyle::SP_DirOpenIcon);
    icons.closedFolder = scaledStandardIcon(QStyle::SP_DirClosedIcon);
    icons.file = scaledStandardIcon(QStyle::SP_FileIcon);
    icons.loaded = true;
}

QIcon VirtualTreeView::openFolderIcon()
{
    return standardTreeIcons().openFolder;
}

QIcon VirtualTreeView::closedFolderIcon()
{
    return standardTreeIcons().closedFolder;
}

QIcon VirtualTreeView::fileIcon()
{
    return standardTreeIcons().file;
}

// ---------------------------------------------------------------------------
// Filling

void VirtualTreeView::suspendSorting()
{
    setSortingEnabled(false);
    setUpdatesEnabled(false);
}

void VirtualTreeView::resumeSorting()
{
    setSortingEnabled(true);
    setUpdatesEnabled(true);
}

void VirtualTreeView::setProject(WebProject *project)
{
    if (m_projectGiven && project == m_project)
        return;
    stopFilling(true);
    const bool blocked = blockSignals(true);
    releaseItems();
    blockSignals(blocked);
    m_virtualFolder = nullptr;
    m_project = project;
    m_projectGiven = true;
}

WebProject *VirtualTreeView::project() const
{
    return m_projectGiven ? m_project.data() : WidgetSite::of(this);
}

void VirtualTreeView::beginFilling(VirtualDir *folder)
{
    stopFilling(false);
    suspendSorting();
    releaseItems();
    m_topLevelSerial = VirtualTreeViewItem::nextSerial();
    m_virtualFolder = folder;
}

void VirtualTreeView::showVirtualFolder(VirtualDir *folder)
{
    if (!folder)
        return;
    beginFilling(folder);
    for (int i = 0; i < folder->childCount(); ++i) {
        VirtualDir *child = folder->child(i);
        VirtualTreeViewItem *item = createItem(child);
        addTopLevelItem(item);
        if (child->isFolder())
            item->fillChildren();
    }
    resumeSorting();
}

void VirtualTreeView::showVirtualFolderInSlices(VirtualDir *folder)
{
    if (!folder)
        return;
    beginFilling(folder);
    m_pendingFolders.append(PendingFolder{});
    internal_fillSlice(treeFillSliceItems);
}

namespace {

// The row at which item goes among parent's children for them to stay in
// the view's order: after every sibling it does not come before, as a stable
// sort leaves items that compare equal in the order they came.
int sortedRow(const QTreeWidget *view, const QTreeWidgetItem *parent, const QTreeWidgetItem *item)
{
    const bool ascending = view->header()->sortIndicatorOrder() == Qt::AscendingOrder;
    int low = 0;
    int high = parent->childCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const QTreeWidgetItem *sibling = parent->child(middle);
        if (ascending ? *item < *sibling : *sibling < *item)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The item of node among parent's children; null when it has none.
QTreeWidgetItem *itemOfNode(const QTreeWidgetItem *parent, const VirtualDir *node)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        auto *item = static_cast<VirtualTreeViewItem *>(parent->child(i));
        if (item->node() == node)
            return item;
    }
    return nullptr;
}

} // namespace

void VirtualTreeView::resumeSortingInOrder()
{
    // Switching sorting on sorts every item at once, in proportion to the
    // tree: the column is taken away meanwhile, which leaves nothing to
    // sort, and given back without a word to the view (that would sort).
    QHeaderView *columns = header();
    const int column = columns->sortIndicatorSection();
    const Qt::SortOrder order = columns->sortIndicatorOrder();
    {
        const QSignalBlocker quiet(columns);
        columns->setSortIndicator(-1, order);
        setSortingEnabled(true);
        columns->setSortIndicator(column, order);
    }
    setUpdatesEnabled(true);
}

void VirtualTreeView::internal_fillSlice(int atLeast)
{
    QElapsedTimer clock;
    clock.start();
    int made = 0;
    while (!m_pendingFolders.isEmpty()) {
        const QList<int> path = m_pendingFolders.first().path;
        int next = m_pendingFolders.first().next;
        // The node and its item, found again from their positions.
        VirtualDir *node = m_virtualFolder;
        QTreeWidgetItem *parentItem = invisibleRootItem();
        for (int index : path) {
            if (!node || index >= node->childCount()) {
                node = nullptr;
                break;
            }
            node = node->child(index);
            parentItem = itemOfNode(parentItem, node);
            if (!parentItem)
                break;
        }
        if (!node || !parentItem) {
            // The folder changed under the filling: what is shown stays as it is.
            stopFilling(true);
            return;
        }
        // Each item goes where the view's order puts it, so that sorting
        // comes back at the end without sorting anything.
        QList<PendingFolder> subfolders;
        for (; next < node->childCount(); ++next) {
            if (made >= atLeast && clock.elapsed() >= treeFillSliceMs)
                break;
            VirtualDir *child = node->child(next);
            VirtualTreeViewItem *item = createItem(child);
            parentItem->insertChild(sortedRow(this, parentItem, item), item);
            if (child->isFolder())
                subfolders.append(PendingFolder{QList<int>(path) << next, 0});
            ++made;
        }
        m_pendingFolders.first().next = next;
        if (next >= node->childCount())
            m_pendingFolders.removeFirst();
        m_pendingFolders.append(subfolders);
        if (!m_pendingFolders.isEmpty() && made >= atLeast && clock.elapsed() >= treeFillSliceMs) {
            m_fillTimer.start();
            return;
        }
    }
    resumeSortingInOrder();
    emit sig_filled();
}

VirtualTreeViewItem *VirtualTreeView::placeAddedNode(VirtualDir *node)
{
    if (!node || !m_virtualFolder || isFilling())
        return nullptr;
    // The node's folders below the shown one, outermost first; the node must
    // lie inside the shown folder.
    QList<VirtualDir *> folders;
    VirtualDir *up = node->parent();
    for (; up && up != m_virtualFolder; up = up->parent())
        folders.prepend(up);
    if (!up)
        return nullptr;
    QTreeWidgetItem *parentItem = invisibleRootItem();
    for (VirtualDir *folder : std::as_const(folders)) {
        parentItem = itemOfNode(parentItem, folder);
        if (!parentItem)
            return nullptr;
    }
    if (itemOfNode(parentItem, node))
        return nullptr;
    VirtualTreeViewItem *item = createItem(node);
    if (node->isFolder())
        item->fillChildren();
    // With sorting on, the view would sort the whole tree after any insert:
    // it is switched off around this one, placed already in order.
    if (!isSortingEnabled()) {
        parentItem->insertChild(sortedRow(this, parentItem, item), item);
        return item;
    }
    setSortingEnabled(false);
    setUpdatesEnabled(false);
    parentItem->insertChild(sortedRow(this, parentItem, item), item);
    resumeSortingInOrder();
    return item;
}

bool VirtualTreeView::removeFileItem(const QString &key)
{
    if (isFilling())
        return false;
    VirtualTreeViewItem *item = findItem(key);
    if (!item || !item->node() || !item->node()->parent())
        return false;
    VirtualDir *node = item->node();
    delete item;
    node->parent()->deleteChild(node);
    return true;
}

void VirtualTreeView::stopFilling(bool resume)
{
    if (m_pendingFolders.isEmpty())
        return;
    m_pendingFolders.clear();
    m_fillTimer.stop();
    // Sorting again sorts at once: never from inside the model's own change
    // (the signals that stop a filling), so from the event loop.
    if (resume)
        QMetaObject::invokeMethod(
            this, [this] {
                if (!isFilling())
                    resumeSorting();
            },
            Qt::QueuedConnection);
}

void VirtualTreeView::loadVirtualFolder(const QString &key, const QString &diskFolder)
{
    auto folder = std::make_unique<VirtualDir>();
    folder->openRoot(key, diskFolder, QStringList{ QStringLiteral("*") }, QDir::Dirs);
    showVirtualFolder(folder.get());
    m_loadedFolder = std::move(folder);
}

void VirtualTreeView::setRootFolder(const QString &folder)
{
    m_rootFolder = folder;
}

bool VirtualTreeView::isImagesFolder() const
{
    return m_virtualFolder && m_virtualFolder->fileName() == WebProject::imagesVirtualDirKey;
}

bool VirtualTreeView::isFilesFolder() const
{
    return m_virtualFolder && m_virtualFolder->fileName() == WebProject::filesVirtualDirKey;
}

void VirtualTreeView::refreshAllItems()
{
    setUpdatesEnabled(false);
    sortItems(0, header()->sortIndicatorOrder());
    QList<QTreeWidgetItem *> pending;
    for (int i = 0; i < topLevelItemCount(); ++i)
        pending.append(topLevelItem(i));
    while (!pending.isEmpty()) {
        auto *item = static_cast<VirtualTreeViewItem *>(pending.takeFirst());
        if (item->isFolder()) {
            for (int i = 0; i < item->childCount(); ++i)
                pending.append(item->child(i));
        } else {
            item->refresh();
        }
    }
    setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------
// Items and keys

namespace {

// Where item sits in the view's order, depth first: the rows from the top.
QList<int> viewPosition(const QTreeWidgetItem *item)
{
    QList<int> rows;
    for (; item; item = item->parent()) {
        const QTreeWidgetItem *parent = item->parent();
        rows.prepend(parent ? parent->indexOfChild(const_cast<QTreeWidgetItem *>(item))
                            : item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item)));
    }
    return rows;
}

} // namespace

VirtualTreeViewItem *VirtualTreeView::findItem(const QString &key) const
{
    const QList<VirtualTreeViewItem *> found = m_keyIndex.items(key);
    if (found.size() <= 1)
        return found.value(0);
    // One file shown twice (a virtual folder can be given the same file
    // twice): the first in the view's order, as a reading of the view finds.
    return *std::min_element(found.cbegin(), found.cend(), [](const VirtualTreeViewItem *a, const VirtualTreeViewItem *b) {
        return viewPosition(a) < viewPosition(b);
    });
}

VirtualTreeViewItem *VirtualTreeView::currentItem() const
{
    return static_cast<VirtualTreeViewItem *>(QTreeWidget::currentItem());
}

QString VirtualTreeView::currentFolderKey() const
{
    VirtualTreeViewItem *item = currentItem();
    if (!item)
        return QString();
    if (item->isFolder())
        return item->folderKey();
    auto *parentItem = static_cast<VirtualTreeViewItem *>(item->parent());
    return parentItem ? parentItem->folderKey() : QString();
}

quint64 VirtualTreeView::currentFolderIdentity() const
{
    VirtualTreeViewItem *folder = currentItem();
    if (folder && !folder->isFolder())
        folder = static_cast<VirtualTreeViewItem *>(folder->parent());
    return folder ? folder->serial() : m_topLevelSerial;
}

QList<VirtualTreeViewItem *> VirtualTreeView::currentFolderItems(quint64 *identity) const
{
    QList<VirtualTreeViewItem *> items;
    VirtualTreeViewItem *folder = currentItem();
    if (folder && !folder->isFolder())
        folder = static_cast<VirtualTreeViewItem *>(folder->parent());
    if (identity)
        *identity = folder ? folder->serial() : m_topLevelSerial;
    if (folder) {
        for (int i = 0; i < folder->childCount(); ++i)
            items.append(static_cast<VirtualTreeViewItem *>(folder->child(i)));
    } else {
        for (int i = 0; i < topLevelItemCount(); ++i)
            items.append(static_cast<VirtualTreeViewItem *>(topLevelItem(i)));
    }
    return items;
}

QStringList VirtualTreeView::selectedKeys() const
{
    QStringList keys;
    const QList<QTreeWidgetItem *> selected = selectedItems();
    for (QTreeWidgetItem *selectedItem : selected) {
        auto *item = static_cast<VirtualTreeViewItem *>(selectedItem);
        if (item->isFolder())
            item->collectFiles(keys);
        else
            keys.append(item->key());
    }
    return keys;
}

void VirtualTreeView::selectKeys(const QStringList &keys)
{
    setUpdatesEnabled(false);
    const QSet<QString> wanted(keys.cbegin(), keys.cend());
    // Only what is selected is deselected: a tree of thousands of pages is
    // not told item by item that nothing changed for most of them.
    const QList<QTreeWidgetItem *> selected = selectedItems();
    for (QTreeWidgetItem *selectedItem : selected) {
        auto *item = static_cast<VirtualTreeViewItem *>(selectedItem);
        if (item->isFolder() || !wanted.contains(item->key()))
            item->setSelected(false);
    }
    // A few keys are found one by one; many in one walk of the tree.
    if (!wanted.isEmpty() && wanted.size() <= 4) {
        for (const QString &key : wanted)
            if (VirtualTreeViewItem *item = findItem(key)) {
                item->setSelected(true);
                scrollToItem(item, QAbstractItemView::EnsureVisible);
            }
    } else if (!wanted.isEmpty())
        for (QTreeWidgetItemIterator it(this); *it; ++it) {
            auto *item = static_cast<VirtualTreeViewItem *>(*it);
            if (item->isFolder() || !wanted.contains(item->key()))
                continue;
            item->setSelected(true);
            scrollToItem(item, QAbstractItemView::EnsureVisible);
        }
    if (!QTreeWidget::currentItem() && !keys.isEmpty()) {
        if (VirtualTreeViewItem *last = findItem(keys.last())) {
            setCurrentItem(last, 0, QItemSelectionModel::NoUpdate);
            scrollToItem(last, QAbstractItemView::EnsureVisible);
        }
    }
    setUpdatesEnabled(true);
}

void VirtualTreeView::setCurrentKey(const QString &key, bool emitSignals)
{
    std::unique_ptr<QSignalBlocker> blocker;
    if (!emitSignals)
        blocker = std::make_unique<QSignalBlocker>(this);
    VirtualTreeViewItem *item = findItem(key);
    if (item) {
        selectKeys({ key });
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    } else {
        setCurrentItem(nullptr);
    }
}

void VirtualTreeView::synchronizeWith(PreviewImagesWidget *list)
{
    m_synchronizedList = list;
    if (list)
        connect(list, &PreviewImagesWidget::virtualItemSelectionChanged, this,
                &VirtualTreeView::onSynchronizedPreviewImagesSelectionChanged);
}

// ---------------------------------------------------------------------------
// Modes and actions

void VirtualTreeView::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (readOnly) {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setDragEnabled(false);
        setDragDropMode(QAbstractItemView::NoDragDrop);
    } else {
        setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
        setDragEnabled(true);
    }
    updateActions();
}

void VirtualTreeView::setDeletionAllowed(bool allowed)
{
    m_deletionAllowed = allowed;
    updateActions();
}

bool VirtualTreeView::checkPageSaved()
{
    if (m_pageSaved)
        return true;
    StylizedMessageBox::showMessage(this, windowTitle(), tr("page have to be saved to perform this operation"),
                                    tr("Close this window and click on \"Save\"."), QString(),
                                    QDialogButtonBox::Ok);
    return false;
}

void VirtualTreeView::retranslateActions()
{
    if (m_removeAction)
        m_removeAction->setText(tr("Delete"));
    if (m_renameAction)
        m_renameAction->setText(tr("Rename"));
    if (m_newFolderAction)
        m_newFolderAction->setText(tr("Create new folder"));
}

void VirtualTreeView::updateActions()
{
    for (QAction *action : { m_removeAction.data(), m_renameAction.data(), m_newFolderAction.data() })
        if (action)
            action->setEnabled(false);
    if (!QTreeWidget::currentItem() || m_readOnly)
        return;
    if (m_renameAction)
        m_renameAction->setEnabled(true);
    if (m_removeAction)
        m_removeAction->setEnabled(m_deletionAllowed);
    if (m_newFolderAction)
        m_newFolderAction->setEnabled(true);
}

void VirtualTreeView::addStandardActions(QMenu *menu)
{
    if (m_readOnly || !menu)
        return;
    menu->addAction(m_renameAction);
    if (m_deletionAllowed)
        menu->addAction(m_removeAction);
    menu->addAction(m_newFolderAction);
}

void VirtualTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event)
    QMenu menu(this);
    addStandardActions(&menu);
    if (!menu.isEmpty())
        menu.exec(QCursor::pos());
}

// ---------------------------------------------------------------------------
// Signals and events

void VirtualTreeView::onItemSelectionChanged(bool force)
{
    if ((force || hasFocus()) && !m_selectionSignalsSuspended)
        emit virtualItemSelectionChanged(force);
}

void VirtualTreeView::currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    Q_UNUSED(previous)
    updateActions();
    auto *item = static_cast<VirtualTreeViewItem *>(current);
    if (!m_selectionSignalsSuspended && hasFocus() && m_synchronizedList)
        m_synchronizedList->setCurrentItem(item ? m_synchronizedList->findItem(item->key()) : nullptr);
    if (!item)
        return;
    if (m_currentKeyTarget)
        *m_currentKeyTarget = item->key();
    emit sig_current_changed(item);
}

void VirtualTreeView::onSynchronizedPreviewImagesSelectionChanged()
{
    if (m_synchronizedList)
        selectKeys(m_synchronizedList->selectedKeys());
}

void VirtualTreeView::onItemDoubleClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    auto *treeItem = static_cast<VirtualTreeViewItem *>(item);
    if (treeItem && !treeItem->isFolder())
        emit sig_keyDoubleClic();
}

void VirtualTreeView::onItemCollapsed(QTreeWidgetItem *item)
{
    if (item)
        static_cast<VirtualTreeViewItem *>(item)->updateFolderIcon();
}

void VirtualTreeView::onItemExpanded(QTreeWidgetItem *item)
{
    if (item)
        static_cast<VirtualTreeViewItem *>(item)->updateFolderIcon();
}

void VirtualTreeView::renameCurrent()
{
    setFocus(Qt::OtherFocusReason);
    if (QTreeWidgetItem *item = QTreeWidget::currentItem())
        editItem(item, 0);
}

void VirtualTreeView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        renameCurrent();
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        emit sig_keyDelete();
        event->ignore();
        break;
    case Qt::Key_Return:
        emit sig_keyReturn();
        break;
    default:
        break;
    }
    QTreeWidget::keyPressEvent(event);
}

void VirtualTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    m_draggedItems = selectedItems();
    event->accept();
}

void VirtualTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (QTreeWidgetItem *item = itemAt(event->position().toPoint()))
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    event->accept();
}

void VirtualTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_draggedItems.clear();
    QTreeWidget::dragLeaveEvent(event);
}

void VirtualTreeView::dropEvent(QDropEvent *event)
{
    suspendSorting();
    dropOnItem(event->mimeData(), itemAt(event->position().toPoint()));
    m_draggedItems.clear();
    resumeSorting();
    onItemSelectionChanged(true);
}

bool VirtualTreeView::dropMimeData(QTreeWidgetItem *parent, int index, const QMimeData *data, Qt::DropAction action)
{
    Q_UNUSED(parent)
    Q_UNUSED(index)
    Q_UNUSED(data)
    Q_UNUSED(action)
    return false;
}

#include "moc_VirtualTreeView.cpp"
