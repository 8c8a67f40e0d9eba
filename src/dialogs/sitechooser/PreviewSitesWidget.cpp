/*
 * Gives each sample site's tree entry the snapshot of its home page, opening the site's project
 * only while the tree item holds no snapshot path.
 */
#include "dialogs/sitechooser/PreviewSitesWidget.h"

#include "core/installation/InstallationData.h"
#include "project/core/ProjectContext.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/tree/VirtualTreeViewItem.h"

PreviewSitesWidget::PreviewSitesWidget(QWidget *parent)
    : PreviewImagesWidget(parent),
      m_sitesFolder(InstallationData::path(ApplicationSettings::sampleSitesFolder()))
{
}

// Returns an empty string when the project does not open, names no home page or yields no page for
// it.
QString PreviewSitesWidget::snapshotOfModel(const QString &key)
{
    // Counted before the attempt, so failed openings are included.
    ++m_openings[key];
    WebProject model(this);
    // The key is joined to the folder as is, with no separator added here.
    if (!model.open(m_sitesFolder + key, true))
        return QString();
    const QString home = model.context().homePageId();
    WebPageData *page = home.isEmpty() ? nullptr : model.page(home, true);
    return page ? page->snapshotFilePath() : QString();
}

void PreviewSitesWidget::entryFromTreeItem(VirtualTreeViewItem *treeItem, PreviewEntry &entry)
{
    entry.key = treeItem->key();
    entry.text = treeItem->displayName();
    // A found path is kept on the item and reused; an empty result is not stored, so the next call
    // opens the project again.
    if (treeItem->data(0, Qt::UserRole).toString().isEmpty()) {
        const QString snapshot = snapshotOfModel(entry.key);
        if (!snapshot.isEmpty())
            treeItem->setData(0, Qt::UserRole, snapshot);
    }
    entry.path = treeItem->data(0, Qt::UserRole).toString();
}

#include "moc_PreviewSitesWidget.cpp"
