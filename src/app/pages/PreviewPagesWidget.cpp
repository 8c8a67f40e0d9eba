#include "app/pages/PreviewPagesWidget.h"

#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "resources/tree/VirtualTreeViewItem.h"

#include <QImageReader>

PreviewPagesWidget::PreviewPagesWidget(QWidget *parent)
    : PreviewImagesWidget(parent)
{
}

void PreviewPagesWidget::setProject(WebProject *project)
{
    m_project = project;
}

PreviewEntry PreviewPagesWidget::pageEntry(WebProject *project, const QString &id, const QString &name)
{
    PreviewEntry entry;
    entry.key = id;
    entry.text = name;
    if (project)
        if (WebPageData *page = project->page(id, true))
            entry.path = page->snapshotFilePath();
    return entry;
}

bool PreviewPagesWidget::completeEntry(PreviewEntry &entry)
{
    WebPageData *page = m_project ? m_project->page(entry.key, true) : nullptr;
    if (!page)
        return false;
    if (entry.path.isEmpty())
        entry.path = page->snapshotFilePath();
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
    QString path;
    if (m_project)
        if (WebPageData *page = m_project->page(key, true))
            path = page->snapshotFilePath();
    item->setPath(path);
    QImage image;
    if (!path.isEmpty() && image.load(path))
        loaded(key, image);
}

#include "moc_PreviewPagesWidget.cpp"
