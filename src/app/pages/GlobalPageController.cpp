#include "app/pages/GlobalPageController.h"

#include "app/pages/MasterPageMenus.h"
#include "app/pages/PreviewPagesWidget.h"
#include "model/component/TmsrlDataGeneric.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"

#include <QApplication>
#include <QTimer>

GlobalPageController::GlobalPageController(QObject *parent)
    : QObject(parent)
{
}

void GlobalPageController::setProject(WebProject *project)
{
    if (project == m_project)
        return;
    if (m_project)
        disconnect(m_project, nullptr, this, nullptr);
    onClose();
    m_project = project;
    for (ResourcesPagesTreeView *tree : {m_pages.data(), m_templates.data()})
        if (tree)
            tree->setProject(project);
    if (m_preview)
        m_preview->setProject(project);
    if (!project)
        return;
    connect(project, &WebProject::sig_project_loaded, this, &GlobalPageController::onLoad);
    connect(project, &WebProject::sig_project_closed, this, &GlobalPageController::onClose);
    connect(project, &WebProject::sig_page_saved, this, &GlobalPageController::onPageSaved);
    connect(project, &WebProject::sig_page_loaded, this, &GlobalPageController::onPageLoaded);
    connect(project, &WebProject::sig_new_page, this, &GlobalPageController::onNewPage);
    connect(project, &WebProject::sig_delete_page, this, &GlobalPageController::onDeletePage);
}

void GlobalPageController::setTrees(ResourcesPagesTreeView *pages, ResourcesPagesTreeView *templates)
{
    m_pages = pages;
    m_templates = templates;
    for (ResourcesPagesTreeView *tree : {pages, templates})
        if (tree)
            tree->setProject(m_project);
    // A renamed page stays in its folder, so the thumbnails are not rebuilt:
    // its thumbnail takes the new name.
    for (ResourcesPagesTreeView *tree : {pages, templates}) {
        if (!tree)
            continue;
        connect(tree, &VirtualTreeView::sig_item_renamed, this, [this](VirtualTreeViewItem *item) {
            if (m_preview && item && !item->isFolder())
                m_preview->renameItem(item->key(), item->displayName());
            // The menu entry a new page was given takes the name the user
            // types, until the user names the entry otherwise.
            if (m_project && item && !item->isFolder() && m_menuLabels.contains(item->key())) {
                const QString given = m_menuLabels.take(item->key());
                if (MasterPageMenus::relabel(*m_project, item->key(), given, item->displayName()))
                    emit sig_masterMenusRelabelled();
            }
        });
        // A tree filled from the event loop shows the page open meanwhile
        // once it lists it.
        connect(tree, &VirtualTreeView::sig_filled, this, [this] {
            if (m_project && !m_siteLoading && !m_project->currentPageId().isEmpty())
                onPageLoaded(m_project->currentPageId());
        });
    }
}

ResourcesPagesTreeView *GlobalPageController::findItem(const QString &key, VirtualTreeViewItem **item) const
{
    for (ResourcesPagesTreeView *tree : {m_pages.data(), m_templates.data()}) {
        if (!tree)
            continue;
        if (VirtualTreeViewItem *found = tree->findItem(key)) {
            if (item)
                *item = found;
            return tree;
        }
    }
    return nullptr;
}

bool GlobalPageController::loadPage(const QString &id)
{
    // A page asked for (through a posted call) while a site is being read
    // waits for the user's next choice: the loader owns the project.
    if (!m_project || m_siteLoading)
        return false;
    // A page not read yet is read by a worker: a long one does not hold the window.
    return m_project->openPageInBackground(id, true);
}

void GlobalPageController::onClose()
{
    m_menuLabels.clear();
    m_modelTexts = ModelTexts();
    m_modelTextsFolder.clear();
    emit sig_modelTextsLeft({});
    // The trees' items point into the site's virtual folders, which the next
    // opening rebuilds (in the loader's thread): no item may outlive its site
    // in a tree. A worker destroys them.
    for (ResourcesPagesTreeView *tree : {m_pages.data(), m_templates.data()})
        if (tree) {
            const bool blocked = tree->blockSignals(true);
            tree->releaseItems();
            tree->blockSignals(blocked);
        }
    m_currentTree = nullptr;
    m_folderShown = false;
    if (m_preview)
        m_preview->clearEntries();
}

void GlobalPageController::onLoad()
{
    // A site of thousands of pages is listed from the event loop: the page
    // opened meanwhile is selected, and its folder's thumbnails shown, when
    // its tree is complete.
    for (ResourcesPagesTreeView *tree : {m_pages.data(), m_templates.data()})
        if (tree)
            tree->refreshAllItemsInSlices();
    QTimer::singleShot(0, this, &GlobalPageController::force_reloadPreview);
}

void GlobalPageController::onPageLoaded(const QString &id)
{
    tellModelTextsLeft(id);
    VirtualTreeViewItem *item = nullptr;
    ResourcesPagesTreeView *tree = findItem(id, &item);
    m_currentTree = tree;
    if (!tree)
        return;
    ResourcesPagesTreeView *other = tree == m_pages ? m_templates.data() : m_pages.data();
    if (other) {
        const bool blocked = other->blockSignals(true);
        other->setCurrentItem(nullptr);
        other->blockSignals(blocked);
    }
    const bool blocked = tree->blockSignals(true);
    tree->setFocus(Qt::OtherFocusReason);
    tree->clearSelection();
    tree->setCurrentItem(item);
    tree->selectKeys({id});
    tree->blockSignals(blocked);
    reloadPreview(false);
}

void GlobalPageController::onPageSaved(const QString &id)
{
    if (m_project && (id == m_project->currentPageId() || WebPageData::isTemplateId(id)))
        tellModelTextsLeft(m_project->currentPageId());
    VirtualTreeViewItem *item = nullptr;
    ResourcesPagesTreeView *tree = findItem(id, &item);
    if (!tree)
        return;
    item->refresh();
    // Only the page shown takes the focus back to its tree: a save that
    // ends later for another page (a master page whose menus got an entry,
    // written in the background) would take it from what the user does
    // meanwhile, naming the new page in the tree among them.
    QWidget *focused = QApplication::focusWidget();
    if (m_preview && m_project && id == m_project->currentPageId() && !(focused && tree->isAncestorOf(focused)))
        tree->setFocus(Qt::OtherFocusReason);
}

void GlobalPageController::tellModelTextsLeft(const QString &id)
{
    // While the loader's thread owns the project, its pages are not read
    // here: the page shown is told again once the site is loaded.
    if (!m_project || m_siteLoading || !m_project->hasOpenSite() || id.isEmpty())
        return;
    // Read once per site: a few hundred digests written with the model.
    const QString folder = m_project->context().folder();
    if (folder != m_modelTextsFolder) {
        m_modelTexts = ModelTexts::read(folder);
        m_modelTextsFolder = folder;
    }
    QStringList languages;
    const auto add = [&languages](const QStringList &codes) {
        for (const QString &code : codes)
            if (!languages.contains(code))
                languages << code;
    };
    if (!m_modelTexts.isEmpty()) {
        if (WebPageData *page = m_project->page(id, true)) {
            add(m_modelTexts.leftInModel(page->languageDataList()));
            for (const WebPageData *shown : {page, page->templatePage()})
                if (shown)
                    for (const TmsrlDataGeneric *component : shown->components())
                        add(m_modelTexts.leftInModel(*component));
        }
    }
    emit sig_modelTextsLeft(languages);
}

void GlobalPageController::onNewPage(const QString &id)
{
    ResourcesPagesTreeView *tree = WebPageData::isTemplateId(id) ? m_templates.data() : m_pages.data();
    const QString name = WebPageData::isTemplateId(id) ? tr("New template") : tr("New page");
    // Reachable from the start: the site's menu leads to it (done before the
    // page is shown, which then shows the entry, and before its name is
    // typed in the tree).
    if (m_project && !WebPageData::isTemplateId(id) && MasterPageMenus::addEntry(*m_project, id, name))
        m_menuLabels.insert(id, name);
    bool placed = false;
    if (tree && tree->virtualFolder()) {
        // The folder the user is in: the folder chosen, or the one holding
        // the page chosen (a page's virtual path is its folder's).
        QString folderKey;
        if (VirtualTreeViewItem *current = tree->currentItem())
            folderKey = current->virtualPath();
        if (!folderKey.isEmpty() && !folderKey.endsWith(QLatin1Char('/')))
            folderKey += QLatin1Char('/');
        VirtualDir *node = tree->virtualFolder()->addFile(folderKey + name, id, false, 0);
        // The new page's item alone is placed: the tree of a large site is
        // not made again and sorted for one page. A tree still being filled
        // is shown again whole.
        VirtualTreeViewItem *item = tree->placeAddedNode(node);
        if (!item)
            tree->refreshAllItems();
        placed = item && showNewThumbnail(tree, item);
        tree->selectKeys({id});
        if (VirtualTreeViewItem *shown = item ? item : tree->findItem(id))
            tree->editItem(shown, 0);
    }
    loadPage(id);
    if (!placed)
        reloadPreview(true);
}

bool GlobalPageController::showNewThumbnail(ResourcesPagesTreeView *tree, VirtualTreeViewItem *item)
{
    if (!m_preview || m_siteLoading || tree != m_currentTree || !m_folderShown || tree->isFilling()
        || tree->currentFolderIdentity() != m_shownFolder || !m_preview->shows(m_shownFolder))
        return false;
    // Its item must be in the folder shown: the current item's folder.
    QTreeWidgetItem *current = tree->currentItem();
    QTreeWidgetItem *folder = current && !static_cast<VirtualTreeViewItem *>(current)->isFolder() ? current->parent()
                                                                                               : current;
    if (item->parent() != folder)
        return false;
    // The thumbnails follow the tree's order, folders left out.
    const QTreeWidgetItem *parent = folder ? folder : tree->invisibleRootItem();
    const int index = parent->indexOfChild(item);
    int row = 0;
    for (int i = 0; i < index; ++i)
        if (!static_cast<const VirtualTreeViewItem *>(parent->child(i))->isFolder())
            ++row;
    return m_preview->insertEntry(row, PreviewEntry{item->displayName(), item->key(), QString()});
}

void GlobalPageController::onDeletePage(const QString &id, const QString &)
{
    m_menuLabels.remove(id);
    VirtualTreeViewItem *item = nullptr;
    bool refilled = false;
    if (ResourcesPagesTreeView *tree = findItem(id, &item)) {
        tree->setUpdatesEnabled(false);
        tree->setCurrentItem(nullptr);
        // Its item alone goes; a tree still being filled is shown again whole.
        if (!tree->removeFileItem(id) && tree->removeNode(id)) {
            tree->refreshAllItems();
            refilled = true;
        }
        tree->setUpdatesEnabled(true);
    }
    // Its thumbnail alone goes (when the list shows it): the others stay.
    if (!m_preview || m_siteLoading)
        return;
    if (refilled)
        reloadPreview(true);
    else
        m_preview->removeEntry(id);
}

void GlobalPageController::reloadPreview(bool force)
{
    // A reload posted before an opening runs while the loader owns the
    // project: the loaded site's own reload follows its loading.
    if (!m_preview || m_siteLoading)
        return;
    const int side = qMax(1, m_preview->width() - 30);
    QSize thumbnail(800, 800);
    thumbnail.scale(side, side, Qt::KeepAspectRatio);
    m_preview->setThumbnailSize(thumbnail);
    // A tree still filling has not all its folder's items: the end of its
    // filling shows them.
    if (!m_currentTree || m_currentTree->isFilling()) {
        if (force)
            m_preview->invalidate();
        return;
    }
    // The folder shown already: only the selection follows, without
    // listing a folder of thousands of pages again.
    if (!force && m_folderShown && m_currentTree->currentFolderIdentity() == m_shownFolder
        && m_preview->shows(m_shownFolder)) {
        m_preview->selectKeys(m_currentTree->selectedKeys());
        return;
    }
    if (force)
        m_preview->invalidate();
    quint64 folder = 0;
    const QList<VirtualTreeViewItem *> items = m_currentTree->currentFolderItems(&folder);
    if (!m_folderShown || folder != m_shownFolder)
        m_preview->invalidate();
    m_shownFolder = folder;
    m_folderShown = true;
    // What the tree shows is taken before any page is read: reading a page
    // (an old one is converted and saved) can refill the tree and delete
    // these items.
    struct Shown
    {
        QString key;
        QString name;
    };
    QList<Shown> shown;
    QStringList selected;
    for (VirtualTreeViewItem *item : items) {
        if (item->isFolder())
            continue;
        if (item->isSelected())
            selected << item->key();
        shown.append({item->key(), item->displayName()});
    }
    // Each entry's snapshot is found as the list makes its item, a slice at
    // a time (PreviewPagesWidget::completeEntry).
    QVector<PreviewEntry> entries;
    entries.reserve(shown.size());
    for (const Shown &page : std::as_const(shown))
        entries.append(PreviewEntry{page.name, page.key, QString()});
    if (!m_preview)
        return;
    m_preview->setEntries(entries, folder);
    m_preview->selectKeys(selected);
}

#include "moc_GlobalPageController.cpp"
