/*
 * Fills a preview entry from a tree item: the key and name come from the item, the picture path
 * from the page with that key.
 */
#include "dialogs/page/PageSnapshotsPreview.h"

#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "wysiwyg/pageview/WidgetSite.h"

PageSnapshotsPreview::PageSnapshotsPreview(QWidget *parent) : PreviewImagesWidget(parent)
{
}

void PageSnapshotsPreview::entryFromTreeItem(VirtualTreeViewItem *treeItem, PreviewEntry &entry)
{
    entry.key = treeItem->key();
    entry.text = treeItem->displayName();
    // Cleared first, so an entry whose project or page is not found keeps no earlier picture.
    entry.path.clear();
    if (WebProject *project = WidgetSite::of(this))
        if (WebPageData *page = project->page(entry.key, true))
            entry.path = page->snapshotFilePath();
}

#include "moc_PageSnapshotsPreview.cpp"
#include "wysiwyg/pageview/WidgetSite.h"
