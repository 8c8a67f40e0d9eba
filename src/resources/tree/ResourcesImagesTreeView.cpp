/*
 * Shows the site's images folder as an editable tree with drag and drop. The icon of image files
 * is one static object shared by the trees: the constructor loads it before items are made, and
 * each item that is not a folder takes it from there. loadProjectImages() does nothing without a
 * site, and otherwise sets the root folder before the virtual folder.
 */
#include "resources/tree/ResourcesImagesTreeView.h"

#include "core/installation/InstallationData.h"
#include "project/core/ProjectContext.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/tree/ResourceTreeColumns.h"

#include <QHeaderView>

namespace {

QIcon &sharedImageFileIcon()
{
    static QIcon icon;
    return icon;
}

} // namespace

ResourcesImagesTreeView::ResourcesImagesTreeView(QWidget *parent)
    : VirtualTreeView(parent)
{
    setResourceTreeHeaderLabels(this);
    // Items read the icon in their constructor, so it must be loaded first. Called from a
    // constructor, this runs this class's loadIcons() even when a derived class overrides it.
    loadIcons();
    setReadOnly(false);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void ResourcesImagesTreeView::loadProjectImages()
{
    WebProject *site = project();
    if (!site)
        return;
    setRootFolder(site->context().imagesFolder());
    if (site->imagesVirtualDir())
        showVirtualFolder(site->imagesVirtualDir());
    for (int column = 0; column < 4; ++column)
        resizeColumnToContents(column);
}

void ResourcesImagesTreeView::loadIcons()
{
    // Loaded once for the program's run and never replaced: the items share
    // it, and a tree's items are destroyed by a worker
    // (VirtualTreeView::releaseItems), which must never drop the last hold on
    // a picture.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    sharedImageFileIcon() = QIcon(InstallationData::path(ApplicationSettings::skinImagesFolder()
                                                         + QStringLiteral("ctrl/image_explorer/icone_filepage.png")));
}

// Returns a copy that shares its data with the static icon; it is a null icon until a first tree
// has been constructed.
QIcon ResourcesImagesTreeView::imageFileIcon()
{
    return sharedImageFileIcon();
}

VirtualTreeViewItem *ResourcesImagesTreeView::createItem(VirtualDir *node)
{
    return new ResourcesImagesTreeViewItem(this, node);
}

ResourcesImagesTreeViewItem::ResourcesImagesTreeViewItem(VirtualTreeView *tree, VirtualDir *node)
    : VirtualTreeViewItem(tree, node)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled
             | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    // isFolder() can be asked here because the base constructor has already received the node.
    if (!isFolder())
        setIcon(0, ResourcesImagesTreeView::imageFileIcon());
}

#include "moc_ResourcesImagesTreeView.cpp"
