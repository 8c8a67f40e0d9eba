#pragma once

#include "project/virtualdir/InfoInsertion.h"
#include "resources/tree/VirtualTreeKeyIndex.h"

#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <QVector>

#include <memory>

class PreviewImagesWidget;
class QAction;
class QMenu;
class QMimeData;
class VirtualDir;
class VirtualTreeViewItem;
class WebProject;

// The tree through which the user sees and arranges a virtual folder of the
// project (images, files, pages, templates): one item per node. Renaming an
// entry or moving it between folders changes only the virtual folder, never
// a real file name. The tree offers the resource operations: new folder,
// rename, move by drag and drop, add, remove after checking which pages use
// the elements, clean the elements no page uses.
//
// Subclasses make the items (createItem). The tree can be coupled to a
// PreviewImagesWidget whose selection follows the tree's, and the reverse.
// It owns neither its virtual folder nor the list it is coupled to.
class VirtualTreeView : public QTreeWidget
{
    Q_OBJECT
    friend class VirtualTreeViewItem;

public:
    explicit VirtualTreeView(QWidget *parent = nullptr);
    ~VirtualTreeView() override;

    // The site whose folders and pages the tree shows: the one it is given,
    // else that of the window or dialog it is in (see WidgetSite), asked each
    // time; a tree that outlives its site is given the next one (and forgets
    // what it showed of the previous one).
    void setProject(WebProject *project);
    WebProject *project() const;

    // Filling.
    void showVirtualFolder(VirtualDir *folder);
    // The same, a slice of a few milliseconds at a time from the event loop,
    // so that a folder of thousands of entries never holds up the window: a
    // first slice is made at once (a small folder is complete on return),
    // the rest follows; sorting and painting wait for the end, which
    // sig_filled tells. Another filling or any clearing of the tree stops it.
    void showVirtualFolderInSlices(VirtualDir *folder);
    bool isFilling() const { return !m_pendingFolders.isEmpty(); }
    // Loads a virtual folder of the sub-folders of diskFolder (the tree keeps
    // it until the next load) and shows it.
    void loadVirtualFolder(const QString &key, const QString &diskFolder);
    void setRootFolder(const QString &folder);
    QString rootFolder() const { return m_rootFolder; }
    VirtualDir *virtualFolder() const { return m_virtualFolder; }
    bool isImagesFolder() const;
    bool isFilesFolder() const;
    virtual void refreshAllItems();
    // Empties the tree as clear() does, but its items are taken out in one
    // removal and destroyed by a worker: a tree of thousands of pages
    // cleared as its site closes held the window for each item. The items
    // are not to be reached any more (they may point into the virtual
    // folder that goes with the site). Items hold only texts and the shared
    // icons of the tree's kind (see the items' refresh), never an icon of
    // their own, whose picture could go with them off the interface thread.
    void releaseItems();
    // The item of a node just added to the shown folder, made and put where
    // the view's order places it. The other items stay as they are and
    // nothing is sorted: a page added to a site of thousands costs one item,
    // not the whole tree made again. Null, with nothing made, while the tree
    // is filling or when the node's folder has no item: the caller shows the
    // folder again.
    VirtualTreeViewItem *placeAddedNode(VirtualDir *node);
    // Takes the item of a file key out of the tree, then its node out of the
    // shown folder (the item points at it). False, with nothing changed,
    // while the tree is filling or when no item shows the key.
    bool removeFileItem(const QString &key);
    void suspendSorting();
    void resumeSorting();

    // Items and keys.
    // The file item of key, first in the view's order when the tree shows the
    // key twice; null when none shows it. Costs the same whatever the tree's
    // size (an index follows every item that enters or leaves the tree).
    VirtualTreeViewItem *findItem(const QString &key) const;
    VirtualTreeViewItem *currentItem() const;
    QString currentFolderKey() const;
    // The items directly inside the current item's folder; identity is that
    // folder's serial, or the serial of the top level (renewed at each fill).
    QList<VirtualTreeViewItem *> currentFolderItems(quint64 *identity = nullptr) const;
    // That identity alone, without listing the items.
    quint64 currentFolderIdentity() const;
    QStringList selectedKeys() const;
    // Makes the selection exactly the files of these keys: every other file
    // and every folder is deselected.
    void selectKeys(const QStringList &keys);
    void setCurrentKey(const QString &key, bool emitSignals);
    void setCurrentKeyTarget(QString *target) { m_currentKeyTarget = target; }
    void synchronizeWith(PreviewImagesWidget *list);
    void emitImageItemChanged(const QString &key) { emit sig_image_item_changed(key); }

    // Modes.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    void setDeletionAllowed(bool allowed);
    bool isDeletionAllowed() const { return m_deletionAllowed; }
    void setFolderOrdering(bool on) { m_folderOrdering = on; }
    bool folderOrdering() const { return m_folderOrdering; }
    void setPageSaved(bool saved) { m_pageSaved = saved; }
    bool isPageSaved() const { return m_pageSaved; }
    void setImportFolder(const QString &folder) { m_importFolder = folder; }
    void setKeepExtension(bool keep) { m_keepExtension = keep; }
    bool checkPageSaved();

    // Actions.
    virtual void retranslateActions();
    virtual void updateActions();
    void addStandardActions(QMenu *menu);
    QAction *removeAction() const { return m_removeAction; }
    QAction *renameAction() const { return m_renameAction; }
    QAction *newFolderAction() const { return m_newFolderAction; }

    // Operations.
    VirtualTreeViewItem *addFolder();
    bool addResources(const QStringList &paths);
    bool copyFiles(const QStringList &paths);
    bool importImages(const QStringList &paths);
    // Tells that the list of where the site's files came from could not be
    // written, with the disk's reason.
    void tellFilesListNotSaved(const QString &error);
    // Deletes the files of the keys and everything that refers to them; keys
    // whose file could not be deleted go to diskErrors. Returns the count.
    int deleteFiles(const QStringList &keys, QStringList *diskErrors = nullptr);
    bool removeNode(const QString &key);
    // The drop: files from outside (URLs) are added, anything else moves the
    // dragged items onto target (null: the top level). True when something
    // was done.
    bool dropOnItem(const QMimeData *data, QTreeWidgetItem *target);
    bool moveItems(const QList<QTreeWidgetItem *> &dragged, QTreeWidgetItem *target);
    // Paths a drop of these URLs gives: files, and a folder's entries one
    // level deep.
    static QStringList droppedPaths(const QList<QUrl> &urls);

    QStringList fileFilters;

    static QIcon openFolderIcon();
    static QIcon closedFolderIcon();
    static QIcon fileIcon();

signals:
    void sig_keyDoubleClic();
    void sig_keyDelete();
    void sig_keyReturn();
    void virtualItemSelectionChanged(bool force = false);
    void sig_current_changed(VirtualTreeViewItem *item);
    void sig_image_item_changed(QString key);
    // The user gave an entry a new name (the virtual folder holds it).
    void sig_item_renamed(VirtualTreeViewItem *item);
    // A filling in slices has made the last item: the tree is complete.
    void sig_filled();

public slots:
    void createNewFolder();
    void renameCurrent();
    void cleanObsoleteElements();
    void removeElements();
    void addNewResources();
    void onItemSelectionChanged(bool force = false);

protected slots:
    void onItemDoubleClicked(QTreeWidgetItem *item, int column);
    void onSynchronizedPreviewImagesSelectionChanged();
    void localCopy_dataTransferProgress(int id, qint64 bytes);
    void loadingImagesFinished(bool done, QVector<InfoInsertion> &records);
    void onItemCollapsed(QTreeWidgetItem *item);
    void onItemExpanded(QTreeWidgetItem *item);
    void onItemChanged(QTreeWidgetItem *item, int column);
    void currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void stopFileCopy();

protected:
    // The removal of the selected elements (the slot calls it).
    virtual void removeSelectedElements();
    virtual VirtualTreeViewItem *createItem(VirtualDir *node) = 0;

    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool dropMimeData(QTreeWidgetItem *parent, int index, const QMimeData *data, Qt::DropAction action) override;

    static void loadStandardIcons();
    void unlinkFolderItem(VirtualTreeViewItem *item);
    // The pages of the project that use a key of this tree.
    QStringList pagesUsingKey(const QString &key);
    bool askUsedElement(const QString &key, const QStringList &pages);

    QString m_rootFolder;
    VirtualDir *m_virtualFolder = nullptr;
    QList<QTreeWidgetItem *> m_draggedItems;
    bool m_pageSaved = false;
    QPointer<WebProject> m_project;
    bool m_projectGiven = false;
    bool m_stopRequested = false;
    qint64 m_bytesCopied = 0;
    bool m_selectionSignalsSuspended = false;
    PreviewImagesWidget *m_synchronizedList = nullptr;
    QString m_importFolder;
    bool m_deletionAllowed = true;
    bool m_folderOrdering = true;
    bool m_keepExtension = true;
    QString *m_currentKeyTarget = nullptr;
    QPointer<QAction> m_removeAction;
    QPointer<QAction> m_renameAction;
    QPointer<QAction> m_newFolderAction;
    bool m_readOnly = true;
    // The folder loadVirtualFolder made.
    std::unique_ptr<VirtualDir> m_loadedFolder;
    // Identity of the top level in currentFolderItems: a new one at each fill.
    quint64 m_topLevelSerial = 0;

private:
    // A folder whose items a filling in slices has still to make: where it
    // sits (child indices from the shown folder) and its next child.
    // Positions, not pointers: a slice finds the node again, and its item
    // among the items of the node's parent, and gives up when either is gone.
    struct PendingFolder
    {
        QList<int> path;
        int next = 0;
    };
    // Empties the tree (and its sorting waits) to show folder.
    void beginFilling(VirtualDir *folder);
    void internal_fillSlice(int atLeast);
    // Sorting and painting come back over items already in the view's order.
    void resumeSortingInOrder();
    // Forgets what was left to make; resume: sorting and painting come back
    // (from the event loop), unless the caller fills the tree itself.
    void stopFilling(bool resume);
    QList<PendingFolder> m_pendingFolders;
    QTimer m_fillTimer;
    // Files the items that enter the tree and forgets those that leave it.
    void followItems();
    VirtualTreeKeyIndex m_keyIndex;
    // Set while releaseItems() takes every item out: the index went whole.
    bool m_releasingItems = false;
    // The model outlives this part of the object (the tree widget base
    // deletes it), so these are cut when this part goes.
    QList<QMetaObject::Connection> m_itemsGoingConnections;
};
