/*
 * Shows the project's files folder as a tree and lets one file be overwritten by a newly chosen
 * copy. loadProjectFiles() sets the root folder, then the virtual folder, and is run again after a
 * refresh. refreshFile() goes from checks on the selection and key to the file dialog, then the
 * copy, then the registry that remembers where each file came from. Whatever stops it before the
 * copy leaves disk and registry as they were.
 */
#include "resources/tree/ResourcesFilesTreeView.h"

#include "core/files/FileSystemUtil.h"
#include "core/modal/ModalSeam.h"
#include "core/painting/StandardIcons.h"
#include "core/platform/PlatformFunctions.h"
#include "model/files/FileInfoItem.h"
#include "model/files/FileInfoList.h"
#include "model/paths/ProjectRelativePath.h"
#include "project/core/ProjectContext.h"
#include "project/core/WebProject.h"
#include "project/settings/UserSettings.h"
#include "resources/tree/ResourceTreeColumns.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>


ResourcesFilesTreeView::ResourcesFilesTreeView(QWidget *parent)
    : VirtualTreeView(parent)
{
    setResourceTreeHeaderLabels(this);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

void ResourcesFilesTreeView::loadProjectFiles()
{
    if (!project())
        return;
    // The root folder comes first: refreshFile() later builds its target path as root folder plus
    // key.
    setRootFolder(project()->context().filesFolder());
    if (project()->filesVirtualDir())
        showVirtualFolder(project()->filesVirtualDir());
    // Column 0, the name, is left out and keeps its width.
    for (int column : { 3, 2, 1 })
        resizeColumnToContents(column);
}

void ResourcesFilesTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event)
    QMenu menu(this);
    addStandardActions(&menu);
    QAction *refresh = menu.addAction(standardIcon(2), tr("Refresh current file"));
    connect(refresh, &QAction::triggered, this, &ResourcesFilesTreeView::refreshFile);
    // exec() returns only once the menu is closed, so the menu can live on the stack and
    // refreshFile() runs while it still exists.
    menu.exec(QCursor::pos());
}

// Makes the tree's items of the type whose constructor sets the flags for editing and dragging.
VirtualTreeViewItem *ResourcesFilesTreeView::createItem(VirtualDir *node)
{
    return new ResourcesFilesTreeViewItem(this, node);
}

void ResourcesFilesTreeView::refreshFile()
{
    if (!checkPageSaved())
        return;
    // The current item is the one refreshed. Qt keeps it apart from the selection, hence the
    // separate count of selected items below.
    VirtualTreeViewItem *item = currentItem();
    if (!item || item->isFolder()) {
        StylizedMessageBox::showMessage(this, windowTitle(), tr("you have to select 1 file to refresh!"), QString(),
                                        QString(), QDialogButtonBox::Ok);
        return;
    }
    if (selectedItems().size() > 1) {
        StylizedMessageBox::showMessage(this, windowTitle(), tr("can't refresh more than 1 file!"), QString(),
                                        QString(), QDialogButtonBox::Ok);
        return;
    }
    const QString key = item->key();
    // The key comes from a stored virtual folder: it must name one file of
    // the folder before anything is written under it.
    if (key.isEmpty() || key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\'))
        || !ProjectRelativePath::isSafe(key))
        return;
    // The recorded source is used only if that file still exists; without a project, an entry or
    // the file, recorded stays empty and the fallbacks below apply.
    FileInfoList *registry = project() ? &project()->filesInfo() : nullptr;
    QString recorded;
    FileInfoItem entry;
    if (registry && registry->find(key, entry) && QFileInfo(entry.fileSource()).isFile())
        recorded = entry.fileSource();

    // The dialog first offers files of the same type: a recorded source ending in "price.pdf"
    // gives "Files (*.pdf)". A name without suffix leaves only the filter for any file.
    const QString suffix = QFileInfo(recorded.isEmpty() ? key : recorded).suffix();
    QStringList filters;
    if (!suffix.isEmpty())
        filters.append(tr("Files") + QStringLiteral(" (*.") + suffix + QLatin1Char(')'));
    filters.append(QCoreApplication::translate("VirtualTreeView", "Any files (*)"));
    QString start = recorded;
    if (start.isEmpty()) {
        // With no recorded source the dialog opens in the last folder used: "/home/docs" becomes
        // "/home/docs/", so that it reads as a folder. standardFolder(0) is the last resort.
        const std::shared_ptr<UserSettings> user = project() ? project()->userSettings() : nullptr;
        start = user ? user->lastFileFolder() : QString();
        if (!start.isEmpty() && !start.endsWith(QLatin1Char('/')))
            start += QLatin1Char('/');
        if (start.isEmpty())
            start = standardFolder(0);
    }
    const QString chosen = ModalSeam::openFileName(this, tr("Choose file to refresh"), start,
                                                   filters.join(QLatin1Char('\n')),
                                                   QStringLiteral("ResourcesFilesTreeView.refresh"));
    if (chosen.isEmpty())
        return;

    // The checked copy replaces the old file only once it is complete and
    // on the disk: a failed copy leaves the resource as it was.
    const QString target = m_rootFolder + key;
    if (!FileSystemUtil::copyFile(chosen, target)) {
        StylizedMessageBox::showMessage(this, windowTitle(), tr("The file could not be copied."),
                                        chosen.toHtmlEscaped(), QString(), QDialogButtonBox::Ok);
        return;
    }
    // The registry changes only after a successful copy, and the next refresh then starts from the
    // chosen file. The key stays the same even if the chosen file has another name. A failed save
    // is reported, but the new copy stays and the tree is still reloaded.
    if (registry) {
        FileInfoItem fresh;
        fresh.setKey(key);
        fresh.setFileSource(chosen);
        registry->update(fresh);
        QString listError;
        if (!registry->save(&listError))
            tellFilesListNotSaved(listError);
    }
    loadProjectFiles();
}

ResourcesFilesTreeViewItem::ResourcesFilesTreeViewItem(VirtualTreeView *tree, VirtualDir *node)
    : VirtualTreeViewItem(tree, node)
{
    // Files and folders get the same flags, so both can be renamed in place, dragged and dropped
    // on.
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled
             | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
}

#include "moc_ResourcesFilesTreeView.cpp"
