/*
 * Turns page ids into thumbnail entries, with the page id as key and the snapshot file as path. An
 * entry's path is found by pageEntry, or later by completeEntry when it is still empty.
 * refreshImageItem finds it again for one shown item, and refreshPagesBuiltOn runs that for the
 * shown pages of one template.
 */
#include "app/pages/PreviewPagesWidget.h"

#include "project/core/SnapshotComposition.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "resources/tree/VirtualTreeViewItem.h"

PreviewPagesWidget::PreviewPagesWidget(QWidget *parent)
    : PreviewImagesWidget(parent)
{
}

void PreviewPagesWidget::setProject(WebProject *project)
{
    m_project = project;
}

namespace {

// A page's thumbnail: its file, drawn first by the loader's thread when the
// page is built on a template (a folder's thumbnails drawn over the
// template's would hold the window in proportion to the folder). Null
// (empty path) when the page cannot show one.
void setThumbnail(const WebPageData &page, PreviewEntry &entry)
{
    const SnapshotComposition composition = snapshotComposition(page);
    entry.path = composition.resultPath();
    entry.prepare = nullptr;
    // The composition is captured by value, so the loader's thread works on its own copy and not
    // on the page. Older files are removed only once the new one is written.
    if (composition.needsDrawing())
        entry.prepare = [composition] {
            if (composeSnapshotFile(composition, false))
                removeStaleSnapshots(composition);
        };
}

} // namespace

PreviewEntry PreviewPagesWidget::pageEntry(WebProject *project, const QString &id, const QString &name)
{
    PreviewEntry entry;
    entry.key = id;
    entry.text = name;
    if (project)
        if (WebPageData *page = project->page(id, true))
            setThumbnail(*page, entry);
    return entry;
}

bool PreviewPagesWidget::completeEntry(PreviewEntry &entry)
{
    WebPageData *page = m_project ? m_project->page(entry.key, true) : nullptr;
    if (!page)
        return false;
    // A path already found is kept, which spares composing the snapshot again.
    if (entry.path.isEmpty())
        setThumbnail(*page, entry);
    return true;
}

void PreviewPagesWidget::entryFromTreeItem(VirtualTreeViewItem *treeItem, PreviewEntry &entry)
{
    if (!treeItem)
        return;
    entry = pageEntry(m_project, treeItem->key(), treeItem->displayName());
}

void PreviewPagesWidget::refreshImageItem(const QString &key)
{
    PreviewImageItem *item = findItem(key);
    if (!item)
        return;
    PreviewEntry entry;
    entry.key = key;
    if (m_project)
        if (WebPageData *page = m_project->page(key, true))
            setThumbnail(*page, entry);
    // Set even when empty, so an item whose page cannot be read drops its old file; a reload is
    // asked for only when there is one.
    item->setPath(entry.path);
    if (!entry.path.isEmpty())
        reloadThumbnail(entry);
}

void PreviewPagesWidget::refreshPagesBuiltOn(const QString &templateId)
{
    // An empty id would match the pages whose template name is empty.
    if (!m_project || templateId.isEmpty())
        return;
    for (const QString &key : shownKeys()) {
        const WebPageData *page = m_project->page(key, true);
        if (page && page->pageProperties().templateName() == templateId)
            refreshImageItem(key);
    }
}

#include "moc_PreviewPagesWidget.cpp"
