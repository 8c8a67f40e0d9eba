/*
 * Joins the language bar, the tree of pages, the tree of master pages and the thumbnails in one
 * panel, and turns what is chosen there into calls on the controller and its open site. A choice
 * in a tree goes through onCurrentPageChanged, which leaves the id for a deferred loadPage; a
 * choice among the thumbnails is first turned into a choice in the tree. Commands without an
 * argument act on the tree that has the focus, and do nothing when neither has it. setup must run
 * before the rest is of use.
 */
#include "app/pages/WebPageSelectorControl.h"

#include "app/pages/GlobalPageController.h"
#include "app/pages/MasterPageMenus.h"
#include "app/pages/MultilanguageToolBar.h"
#include "app/pages/PreviewPagesWidget.h"
#include "model/language/ProjectLanguages.h"
#include "model/sitedata/SitemapFile.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/StylizedHeaderView.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

WebPageSelectorControl::WebPageSelectorControl(QWidget *parent)
    : QWidget(parent)
{
}

// Meant to run once, as each call with an interface makes a new set of widgets. Without an
// interface only the controller and the language pointer are kept and the widget members stay
// null, which is why the other methods test them. The language string is handed on to the bar,
// which writes into it.
void WebPageSelectorControl::setup(bool withInterface, GlobalPageController *controller, QString *language)
{
    m_controller = controller;
    m_language = language;
    setMinimumSize(200, 500);
    if (!withInterface)
        return;

    m_removeAction = new QAction(tr("Remove item"), this);
    connect(m_removeAction, &QAction::triggered, this, &WebPageSelectorControl::removeElement);
    // Off until a current item is reported by the focused tree: onCurrentPageChanged then copies
    // the state of that tree's own remove action.
    m_removeAction->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 12, 4, 0);
    m_languageBar = new MultilanguageToolBar(this, language);
    connect(m_languageBar, &MultilanguageToolBar::langChanged, this, &WebPageSelectorControl::langChanged);
    connect(m_languageBar, &MultilanguageToolBar::langDialogSettingsRequired, this,
            &WebPageSelectorControl::langDialogSettingsRequired);
    layout->addWidget(m_languageBar);
    if (controller)
        connect(controller, &GlobalPageController::sig_modelTextsLeft, m_languageBar,
                &MultilanguageToolBar::setModelTextLanguages);
    // An empty place between the bar and the trees, filled by addWidget.
    m_extraLayout = new QVBoxLayout;
    layout->addLayout(m_extraLayout);
    m_splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(m_splitter);

    m_pages = makeTree(false);
    m_templates = makeTree(true);
    m_preview = new PreviewPagesWidget(m_splitter);
    m_preview->setSelectionMode(QAbstractItemView::SingleSelection);
    m_preview->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_preview, &PreviewImagesWidget::virtualItemSelectionChanged, this,
            &WebPageSelectorControl::onSelectionPreviewChanged);
    // The order matters: fitPagesTree reads the splitter's sizes as 0 for the pages, 1 for the
    // master pages and 2 for the thumbnails.
    m_splitter->addWidget(m_pages);
    m_splitter->addWidget(m_templates);
    m_splitter->addWidget(m_preview);
    m_splitter->setStretchFactor(0, 20);
    m_splitter->setStretchFactor(1, 15);
    m_splitter->setStretchFactor(2, 65);
    if (m_controller) {
        m_controller->setTrees(m_pages, m_templates);
        m_controller->setPreview(m_preview);
    }
    connect(m_pages, &VirtualTreeView::sig_image_item_changed, m_preview, &PreviewPagesWidget::refreshImageItem);
    m_preview->setMouseTracking(true);
    // Once the tree's rows and the panel's layout have settled.
    m_fitTimer = new QTimer(this);
    m_fitTimer->setSingleShot(true);
    // An interval of zero fires when the event loop is next reached, and starting a timer that
    // already waits only restarts it: a hundred rows inserted in one go lead to one fit.
    m_fitTimer->setInterval(0);
    connect(m_fitTimer, &QTimer::timeout, this, &WebPageSelectorControl::fitPagesTree);
    const auto fitSoon = [this] { m_fitTimer->start(); };
    connect(m_pages->model(), &QAbstractItemModel::rowsInserted, this, fitSoon);
    connect(m_pages->model(), &QAbstractItemModel::modelReset, this, fitSoon);
    connect(m_pages, &QTreeWidget::itemExpanded, this, fitSoon);
    retranslate();
}

WebPageSelectorControl::~WebPageSelectorControl()
{
    // The trees are destroyed with the panel's children, once this object is
    // only a QWidget: the last signals of their models (a reset as they go)
    // must not reach the panel's own members any more.
    if (m_pages)
        disconnect(m_pages->model(), nullptr, this, nullptr);
}

// Gives the pages tree the height its visible rows need, taken from the thumbnails alone and up to
// half of the three panes together. Sizes of 100, 75 and 325 allow at most 250; with 180 needed
// and a preview that can go down to 60, spare is 265 and extra 80, which gives 180, 75 and 245.
void WebPageSelectorControl::fitPagesTree()
{
    if (!m_splitter || !m_pages || !m_preview)
        return;
    QList<int> sizes = m_splitter->sizes();
    // A first size of zero means a pane not laid out yet or one folded away, which is left as it
    // is.
    if (sizes.size() != 3 || sizes.at(0) <= 0)
        return;
    const int most = (sizes.at(0) + sizes.at(1) + sizes.at(2)) / 2;
    int needed = 2 * m_pages->frameWidth() + (m_pages->header()->isVisible() ? m_pages->header()->height() : 0);
    const int fallbackRow = m_pages->fontMetrics().height() + 4;
    // indexBelow follows the rows as shown, so the children of a closed folder are not counted.
    // The walk stops once half the height is passed, which bounds its cost on a large site.
    for (QModelIndex row = m_pages->model()->index(0, 0); row.isValid() && needed <= most;
         row = m_pages->indexBelow(row)) {
        // A row not laid out yet has no height: a line of text and a small margin stand for it.
        const int height = m_pages->visualRect(row).height();
        needed += height > 0 ? height : fallbackRow;
    }
    needed = std::min(needed, most);
    const int spare = sizes.at(2) - m_preview->minimumSizeHint().height();
    const int extra = std::min(needed - sizes.at(0), spare);
    // Nothing is done when the tree is already tall enough or the preview has no height to give,
    // so the tree is never made smaller here.
    if (extra <= 0)
        return;
    sizes[0] += extra;
    sizes[2] -= extra;
    m_splitter->setSizes(sizes);
}

ResourcesPagesTreeView *WebPageSelectorControl::makeTree(bool templates)
{
    // The tree's page commands call this panel, its parent.
    auto *tree = new ResourcesPagesTreeView(this, templates);
    tree->setObjectName(templates ? QStringLiteral("templates_tree") : QStringLiteral("pages_tree"));
    // Runs before the header is made, since the header's first button is the tree's add action.
    tree->createActions();
    tree->setReadOnly(false);
    connect(tree, &VirtualTreeView::sig_current_changed, this, &WebPageSelectorControl::onCurrentPageChanged);
    auto *header = new StylizedHeaderView(templates ? tr("Template Name") : tr("Page Name"), tree);
    auto *contextAction = new QAction(tree);
    connect(contextAction, &QAction::triggered, tree, &ResourcesPagesTreeView::execContextMenu);
    if (tree->addAction())
        header->addAction(tree->addAction(), QStringLiteral(":/mini_icones/add_mini.png"));
    header->addAction(contextAction, QStringLiteral(":/mini_icones/edit_properties_mini.png"));
    tree->setHeader(header);
    header->show();
    return tree;
}

QAction *WebPageSelectorControl::homePageAction() const
{
    // Null without an interface, as for the two actions below: callers have to test it.
    return m_pages ? m_pages->homePageAction() : nullptr;
}

QAction *WebPageSelectorControl::newPageAction() const
{
    return m_pages ? m_pages->addAction() : nullptr;
}

QAction *WebPageSelectorControl::newTemplateAction() const
{
    return m_templates ? m_templates->addAction() : nullptr;
}

void WebPageSelectorControl::addWidget(QWidget *widget)
{
    if (m_extraLayout)
        m_extraLayout->addWidget(widget);
}

void WebPageSelectorControl::updateLanguages(const ProjectLanguages &languages)
{
    // The bar holds the flags of this site only, none for a site of one
    // language: it shows and hides itself.
    if (m_languageBar)
        m_languageBar->setLanguages(languages);
    // Sent whether or not there is a bar, so listeners also learn of the change in a panel without
    // an interface.
    emit langGlobalSettingsChanged();
}

void WebPageSelectorControl::setPageMultilanguage(bool enabled)
{
    if (m_languageBar)
        m_languageBar->setMultilanguageEnabled(enabled);
}

void WebPageSelectorControl::retranslate()
{
    for (ResourcesPagesTreeView *tree : {m_pages.data(), m_templates.data()}) {
        if (!tree)
            continue;
        tree->retranslateActions();
        if (auto *header = dynamic_cast<StylizedHeaderView *>(tree->header()))
            header->setTitle(tree == m_pages ? tr("Page Name") : tr("Template Name"));
    }
    updateRemoveActionText();
}

ResourcesPagesTreeView *WebPageSelectorControl::focusedTree() const
{
    // A name being edited in place takes the keyboard focus away from the tree, so an editing tree
    // counts as focused. Null when the user is anywhere else, for example in the thumbnails.
    for (ResourcesPagesTreeView *tree : {m_pages.data(), m_templates.data()})
        if (tree && (tree->hasFocus() || tree->isEditing()))
            return tree;
    return nullptr;
}

void WebPageSelectorControl::updateRemoveActionText()
{
    if (!m_removeAction)
        return;
    ResourcesPagesTreeView *tree = focusedTree();
    // The text for a page also serves when neither tree has the focus.
    m_removeAction->setText(tree && tree == m_templates ? tr("Remove the current master")
                                                        : tr("Remove the current page"));
}

void WebPageSelectorControl::refreshAllIcons()
{
    for (ResourcesPagesTreeView *tree : {m_pages.data(), m_templates.data()})
        if (tree) {
            tree->sortByColumn(0, Qt::AscendingOrder);
            tree->refreshAllItems();
        }
}

void WebPageSelectorControl::refreshWebPage(const QString &idPage)
{
    // Both trees are told, which spares finding out which of them holds the id.
    for (ResourcesPagesTreeView *tree : {m_pages.data(), m_templates.data()})
        if (tree)
            tree->emitImageItemChanged(idPage);
    // A master page's new snapshot is the background of its pages' thumbnails.
    if (m_preview && WebPageData::isTemplateId(idPage))
        m_preview->refreshPagesBuiltOn(idPage);
}

void WebPageSelectorControl::onCurrentPageChanged(VirtualTreeViewItem *item)
{
    ResourcesPagesTreeView *tree = focusedTree();
    // A change in a tree without the focus is ignored, so moving the current item by code loads no
    // page unless the tree was given the focus first.
    if (!item || !tree)
        return;
    // The home page is chosen among the pages only: the action goes off once the user is in the
    // master pages.
    if (tree != m_pages && homePageAction())
        homePageAction()->setEnabled(false);
    if (m_removeAction) {
        // Turned off first, so that it stays off when the tree has no current item or no remove
        // action.
        m_removeAction->setEnabled(false);
        updateRemoveActionText();
        if (tree->currentItem() && tree->removeAction())
            m_removeAction->setEnabled(tree->removeAction()->isEnabled());
    }
    // A folder leaves the page being edited in place. For a page, the load waits for the event
    // loop, so that it does not run inside the tree's own signal. The id is shared by the waiting
    // calls: when A then B become current before the loop is reached, B is what gets loaded, not
    // A.
    if (!item->isFolder()) {
        m_pendingPageId = item->key();
        QTimer::singleShot(0, this, &WebPageSelectorControl::onTemporizedCurrentPageChanged);
    }
}

void WebPageSelectorControl::onTemporizedCurrentPageChanged()
{
    if (m_controller && !m_pendingPageId.isEmpty())
        m_controller->loadPage(m_pendingPageId);
}

WebProject *WebPageSelectorControl::openSite() const
{
    // Null without a controller as well as without a site, so the commands below need a single
    // test.
    return m_controller ? m_controller->project() : nullptr;
}

void WebPageSelectorControl::newPage()
{
    // The first argument tells a page from a master page: newTemplate passes true.
    if (WebProject *project = openSite())
        project->createPage(false, true);
}

void WebPageSelectorControl::newTemplate()
{
    if (WebProject *project = openSite())
        project->createPage(true, true);
}

void WebPageSelectorControl::duplicatePage()
{
    WebProject *project = openSite();
    ResourcesPagesTreeView *tree = focusedTree();
    if (!project || !tree || !tree->currentItem() || tree->currentItem()->isFolder())
        return;
    const QString key = tree->currentItem()->key();
    // A page that cannot be read is not duplicated.
    if (project->page(key, true))
        project->duplicatePage(key);
}

bool WebPageSelectorControl::onlyMadeLinksLeadTo(const QString &pageId)
{
    WebProject *project = openSite();
    // False also without an open site. The menus' links are emptied while the site is searched and
    // then put back, so this is a question that leaves the master page as it was.
    return project && MasterPageMenus::onlyEntriesLeadTo(*project, pageId);
}

void WebPageSelectorControl::removeLinksMadeFor(const QString &pageId)
{
    // Has to run while the page can still be read: its master page is found through the page's own
    // properties, so after the deletion no entry would be found. The result is not needed, as a
    // page without entries is an ordinary case.
    if (WebProject *project = openSite())
        MasterPageMenus::removeEntries(*project, pageId);
}

void WebPageSelectorControl::removeElement()
{
    if (ResourcesPagesTreeView *tree = focusedTree())
        tree->removeElements();
}

void WebPageSelectorControl::setHomePage()
{
    WebProject *project = openSite();
    ResourcesPagesTreeView *tree = focusedTree();
    // The home page is a page of the pages tree: a master page or a folder is turned away before
    // anything is asked.
    if (!project || tree != m_pages || !tree->currentItem() || tree->currentItem()->isFolder())
        return;
    // Taken before the question, so the page set is the one the user was asked about, whatever is
    // current when the box closes.
    const QString id = tree->currentItem()->key();
    const int answer = StylizedMessageBox::showInfo(
        this, QApplication::applicationName(), tr("are_you_sure_you_want_to_change_home_page"),
        tr("The selected page will be set as home page."), QString(),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
    if (answer == QDialogButtonBox::No)
        return;
    // The new home page is set first, so that the rebuild and the save that follow work with it;
    // the sitemap is touched before the save for the same reason.
    project->context().setHomePage(id);
    project->rebuildPages(true);
    if (SitemapFile *sitemap = project->sitemap())
        sitemap->touch();
    project->save();
    tree->refreshAllItems();
}

void WebPageSelectorControl::onSelectionPreviewChanged()
{
    if (!m_preview || !m_controller || !m_preview->currentItem())
        return;
    auto *item = static_cast<PreviewImageItem *>(m_preview->currentItem());
    VirtualTreeViewItem *treeItem = nullptr;
    // findItem gives both the tree holding the page and its item there; with no tree, the choice
    // is dropped.
    if (ResourcesPagesTreeView *tree = m_controller->findItem(item->key(), &treeItem)) {
        // The focus comes first because onCurrentPageChanged ignores a tree without it: set
        // afterwards, the thumbnail would be chosen and its page not loaded.
        tree->setFocus(Qt::OtherFocusReason);
        tree->selectKeys({item->key()});
        tree->setCurrentItem(treeItem);
    }
}

void WebPageSelectorControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_preview && m_controller)
        m_controller->force_reloadPreview();
    // The fit waits for the splitter to take its new sizes, and several resizes in a row share
    // one. The timer exists only with an interface.
    if (m_fitTimer)
        m_fitTimer->start();
}

#include "moc_WebPageSelectorControl.cpp"
