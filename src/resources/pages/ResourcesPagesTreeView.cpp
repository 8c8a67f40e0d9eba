/*
 * Lists the pages or the templates of a site in a tree and carries the commands that act on them.
 * A refresh chooses the project's virtual folder by the template flag and lets the base class show
 * it, with createItem supplying the item type. Items work out their icon and tint in refresh and
 * keep the state shown, which the sort order then reads. New, duplicate and home page commands are
 * passed to a holder that implements PageCommands. Deletion is split: removeSelectedElements asks
 * the questions, removePage does the work.
 */
#include "resources/pages/ResourcesPagesTreeView.h"

#include "core/installation/InstallationData.h"
#include "project/core/ProjectContext.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/shell/ResourcesShell.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>

namespace {

// Indexed by PageIcon, one entry for each mix of plain or home with single or several languages.
// They stay empty until the first tree is built, since pixmaps need a running application.
QIcon pageIcons[4];

// The folder and the name are joined as they are, with no separator added. A file that cannot be
// read gives a null pixmap, not an error.
QPixmap skinPixmap(const char *name)
{
    return QPixmap(InstallationData::path(ApplicationSettings::skinImagesFolder() + QLatin1String(name)));
}

// Draws the flag over the page, shifted 10 pixels right on a canvas 10 pixels wider: a page 32
// wide gives a canvas of 42, with the flag starting at 10. Whatever passes the canvas edge is cut
// off. The height is at least 1, so a null page still leaves a canvas that can be painted on.
QPixmap withFlag(const QPixmap &page, const QPixmap &flag)
{
    QPixmap canvas(page.width() + 10, qMax(page.height(), 1));
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, page);
    painter.drawPixmap(10, 0, flag);
    return canvas;
}

// The commands are an interface beside QObject, so the cast is checked at run time; it gives null
// for an object that does not implement them, and for null.
ResourcesShell::PageCommands *pageCommandsOf(QObject *object)
{
    return dynamic_cast<ResourcesShell::PageCommands *>(object);
}

} // namespace

ResourcesPagesTreeView::ResourcesPagesTreeView(QWidget *parent, bool templates)
    : VirtualTreeView(parent)
{
    // The flag must be set before retranslateActions below, which words the header by it.
    setTemplateMode(templates);
    header()->hide();
    setKeepExtension(false);
    setPageSaved(true);
    setFolderOrdering(false);
    setRootIsDecorated(false);
    setIconSize(QSize(32, 32));
    setAnimated(true);
    // Items take their icon when they are created, so the icons have to be ready before the tree
    // is first filled.
    loadIcons();
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    resizeColumnToContents(0);
    connect(this, &VirtualTreeView::sig_current_changed, this, &ResourcesPagesTreeView::onItemChanged);
    retranslateActions();
    updateActions();
}

void ResourcesPagesTreeView::loadIcons()
{
    // Loaded once for the program's run and never replaced: the items of
    // every pages tree share them, and a tree's items are destroyed by a
    // worker (VirtualTreeView::releaseItems), which must never drop the last
    // hold on a picture.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const QPixmap page = skinPixmap("ctrl/web_page_ctrl/icon_file.png");
    const QPixmap home = skinPixmap("ctrl/web_page_ctrl/home_page.png");
    const QPixmap flag = skinPixmap("ctrl/web_page_ctrl/multilang_flag.png");
    pageIcons[PageIconPlain] = QIcon(page);
    pageIcons[PageIconHome] = QIcon(home);
    // The multilingual icons are composed from the same pictures, so a skin supplies three files
    // for four icons.
    pageIcons[PageIconMultilingual] = QIcon(withFlag(page, flag));
    pageIcons[PageIconMultilingualHome] = QIcon(withFlag(home, flag));
}

QIcon ResourcesPagesTreeView::pageIcon(PageIcon which)
{
    return pageIcons[which];
}

// Changes the flag and the header only. Items already listed stay until the next refresh, and
// actions already created keep the set chosen by the earlier flag.
void ResourcesPagesTreeView::setTemplateMode(bool templates)
{
    m_templates = templates;
    setHeaderLabels({ templates ? tr("Template Name") : tr("Page Name") });
}

// Without a project or its folder the tree keeps what it shows; it is not cleared.
void ResourcesPagesTreeView::refreshAllItems()
{
    if (!project())
        return;
    VirtualDir *folder = m_templates ? project()->templatesVirtualDir() : project()->pagesVirtualDir();
    if (folder)
        showVirtualFolder(folder);
}

// Same source as refreshAllItems, but filled a piece at a time. The items may not all be there on
// return, so a caller that wants to select one waits for sig_filled, as LinkPagesTreeView does.
void ResourcesPagesTreeView::refreshAllItemsInSlices()
{
    if (!project())
        return;
    VirtualDir *folder = m_templates ? project()->templatesVirtualDir() : project()->pagesVirtualDir();
    if (folder)
        showVirtualFolderInSlices(folder);
}

// Without a parent nobody could carry out the commands, so no action is made; the other methods
// therefore test each action before using it. The parent is captured now, so the commands stay
// with it even if the tree is moved elsewhere later.
void ResourcesPagesTreeView::createActions()
{
    QObject *owner = parent();
    if (!owner)
        return;
    // Each command is carried out by the parent (the pages panel).
    auto command = [owner](void (ResourcesShell::PageCommands::*slot)()) {
        // The cast is made when the action is triggered: a parent that does not implement the
        // commands leaves the action without effect.
        return [owner, slot] {
            if (ResourcesShell::PageCommands *commands = pageCommandsOf(owner))
                (commands->*slot)();
        };
    };
    if (m_templates) {
        m_addAction = new QAction(this);
        connect(m_addAction, &QAction::triggered, this, command(&ResourcesShell::PageCommands::newTemplate));
    } else {
        m_homePageAction = new QAction(this);
        connect(m_homePageAction, &QAction::triggered, this, command(&ResourcesShell::PageCommands::setHomePage));
        m_addAction = new QAction(this);
        connect(m_addAction, &QAction::triggered, this, command(&ResourcesShell::PageCommands::newPage));
    }
    m_duplicateAction = new QAction(this);
    connect(m_duplicateAction, &QAction::triggered, this, command(&ResourcesShell::PageCommands::duplicatePage));
}

// The header is set again because its labels hold text already translated, which would otherwise
// stay in the former language.
void ResourcesPagesTreeView::retranslateActions()
{
    VirtualTreeView::retranslateActions();
    setHeaderLabels({ m_templates ? tr("Template Name") : tr("Page Name") });
    if (!m_templates && m_homePageAction)
        m_homePageAction->setText(tr("Set as website home page"));
    if (m_addAction)
        m_addAction->setText(m_templates ? tr("Add new template") : tr("Add new page"));
    if (m_duplicateAction)
        m_duplicateAction->setText(tr("Duplicate"));
}

// Switches both actions off first and on again only where allowed, so the early return for no
// current item or a read-only tree leaves them off. The home page can be neither deleted nor
// chosen again; a folder cannot become the home page, but may be removed if deletion is allowed.
void ResourcesPagesTreeView::updateActions()
{
    VirtualTreeView::updateActions();
    if (m_homePageAction)
        m_homePageAction->setEnabled(false);
    if (m_removeAction)
        m_removeAction->setEnabled(false);
    auto *item = static_cast<ResourcesPagesTreeViewItem *>(QTreeWidget::currentItem());
    if (!item || isReadOnly())
        return;
    if (m_homePageAction)
        m_homePageAction->setEnabled(!item->isFolder() && !item->isHomePage());
    if (m_removeAction)
        m_removeAction->setEnabled(isDeletionAllowed() && !item->isHomePage());
}

// The item passed by the signal is not needed, as updateActions reads the current one from the
// tree.
void ResourcesPagesTreeView::onItemChanged(VirtualTreeViewItem *item)
{
    Q_UNUSED(item)
    updateActions();
}

void ResourcesPagesTreeView::fillContextMenu(QMenu *menu)
{
    // A read-only tree, or one without a controller, still offers the standard actions and the
    // information entry.
    const bool commands = !isReadOnly() && m_controller;
    if (commands && m_addAction)
        menu->addAction(m_addAction);
    addStandardActions(menu);
    if (commands && m_duplicateAction)
        menu->addAction(m_duplicateAction);
    if (commands && !m_templates && m_homePageAction)
        menu->addAction(m_homePageAction);
    QAction *information = menu->addAction(tr("menu show element information"));
    connect(information, &QAction::triggered, this, &ResourcesPagesTreeView::showPageInformation);
    auto *item = static_cast<VirtualTreeViewItem *>(QTreeWidget::currentItem());
    information->setEnabled(item && !item->isFolder());
}

void ResourcesPagesTreeView::execContextMenu()
{
    // The menu lives for this call alone, and exec blocks until it closes. The information action
    // belongs to the menu and goes with it, while the shared actions belong to the tree and
    // remain.
    QMenu menu(this);
    fillContextMenu(&menu);
    menu.exec(QCursor::pos());
}

void ResourcesPagesTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event)
    execContextMenu();
}

// The casts to ResourcesPagesTreeViewItem in this class rely on the tree holding no other item
// type.
VirtualTreeViewItem *ResourcesPagesTreeView::createItem(VirtualDir *node)
{
    return new ResourcesPagesTreeViewItem(this, node);
}

// Handles one element at a time. A folder must be empty and is then left to the base class; the
// home page is passed over without a message. A page nothing refers to goes straight to removePage
// with confirmed false, while one that is referred to needs the user's consent here first.
void ResourcesPagesTreeView::removeSelectedElements()
{
    auto *item = static_cast<ResourcesPagesTreeViewItem *>(QTreeWidget::currentItem());
    if (!item)
        return;
    const QString title = QCoreApplication::applicationName();
    if (selectedItems().size() >= 2) {
        StylizedMessageBox::showMessage(this, title, tr("warning_can_remove_folder_one_element_at_time"),
                                        tr("Select one element only."), QString(), QDialogButtonBox::Ok);
        return;
    }
    if (item->isFolder()) {
        if (item->childCount() > 0) {
            StylizedMessageBox::showMessage(this, title,
                                            tr("warning_cant_remove_folder_because_contains_sub_elements"),
                                            tr("Delete the sub elements first."), QString(), QDialogButtonBox::Ok);
            return;
        }
        VirtualTreeView::removeSelectedElements();
        return;
    }
    if (!project())
        return;
    const QString key = item->key();
    if (key == project()->context().homePageId())
        return;
    bool confirmed = false;
    if (project()->pageReferencedElsewhere(key)) {
        ResourcesShell::PageCommands *commands = pageCommands();
        if (commands && commands->onlyMadeLinksLeadTo(key)) {
            // Nothing the user made leads to it: the question is the one
            // every deletion asks, and its menu entries go with it.
            bool accept = true;
            // accept starts as true, so the deletion goes ahead unless a listener clears it.
            emit project()->sig_ConfirmationDeletePage(key, accept);
            if (!accept)
                return;
        } else if (!ResourcesShell::viewReferences(this, WebPageData::isTemplateId(key) ? 1 : 2, key)) {
            // The references viewer came back without consent, so the page stays.
            return;
        }
        confirmed = true;
    }
    removePage(key, confirmed);
}

ResourcesShell::PageCommands *ResourcesPagesTreeView::pageCommands() const
{
    // The panel holding the tree carries out its page commands.
    ResourcesShell::PageCommands *commands = nullptr;
    // Climbs from the parent and stops at the nearest holder that implements the commands; if none
    // does, the result is null and callers must test it.
    for (QObject *holder = parent(); holder && !commands; holder = holder->parent())
        commands = pageCommandsOf(holder);
    return commands;
}

// Checks the key and the home page again, as it can be called without the questions of
// removeSelectedElements. For a confirmed page, links that were merely made for it are removed
// before deletePage runs, since a page still referred to would be refused.
void ResourcesPagesTreeView::removePage(const QString &key, bool confirmed)
{
    WebProject *site = project();
    if (!site || key.isEmpty() || key == site->context().homePageId())
        return;
    if (confirmed && site->pageReferencedElsewhere(key)) {
        ResourcesShell::PageCommands *commands = pageCommands();
        if (commands && commands->onlyMadeLinksLeadTo(key))
            commands->removeLinksMadeFor(key);
    }
    // A page something the user made still leads to is refused here, with
    // the project's warning: only the references viewer removes those links.
    const QString next = site->deletePage(key, confirmed);
    // deletePage returns the key of the page to open in its turn.
    site->openPageInBackground(next, true);
}

void ResourcesPagesTreeView::showPageInformation()
{
    auto *item = static_cast<VirtualTreeViewItem *>(QTreeWidget::currentItem());
    if (!item || !project())
        return;
    const ResourcesShell::MainWindowAccess *window = ResourcesShell::mainWindow();
    const QString language = window ? window->currentLanguage() : QString();
    // The page may be null, and the HTML name is then shown blank.
    WebPageData *page = project()->page(item->key(), true);
    const QString html = page ? page->htmlFileName(language) : QString();
    // The message is built with HTML tags, so both names are escaped: "a<b" becomes "a&lt;b" and
    // is shown as typed instead of being read as a tag.
    const QString text = tr("Source file:%1").arg(QStringLiteral("<b> ") + item->key().toHtmlEscaped() + QStringLiteral(" </b>"))
                         + QStringLiteral("<br>")
                         + tr("Html file:%1").arg(QStringLiteral("<b> ") + html.toHtmlEscaped() + QStringLiteral(" </b>"));
    StylizedMessageBox::showMessage(this, QCoreApplication::applicationName(), text, QString(), QString(),
                                    QDialogButtonBox::Ok);
}

// ---------------------------------------------------------------------------

ResourcesPagesTreeViewItem::ResourcesPagesTreeViewItem(VirtualTreeView *tree, VirtualDir *node)
    : VirtualTreeViewItem(tree, node)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled
             | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    ResourcesPagesTreeViewItem::refresh();
    for (int column = 1; column <= 3; ++column)
        ResourcesPagesTreeViewItem::refreshColumn(column);
}

// The site of the tree the item was made for (it asks before it is placed
// in the tree); null without a site.
WebProject *ResourcesPagesTreeViewItem::site() const
{
    return treeView() ? treeView()->project() : nullptr;
}

bool ResourcesPagesTreeViewItem::isHomePage() const
{
    WebProject *project = site();
    // The test for an empty key keeps an item without one from matching a site whose home page id
    // is empty too.
    return project && !key().isEmpty() && key() == project->context().homePageId();
}

bool ResourcesPagesTreeViewItem::isUnderConstruction() const
{
    WebProject *project = site();
    if (!project || isFolder())
        return false;
    const WebPageData *page = project->page(key(), true);
    return page && page->isUnderConstruction(nullptr);
}

bool ResourcesPagesTreeViewItem::isMultilanguage() const
{
    WebProject *project = site();
    if (!project || isFolder())
        return false;
    const WebPageData *page = project->page(key(), true);
    // Both the site and the page must be multilingual: in a site with one language, a page marked
    // as multilingual keeps the plain icon.
    return page && project->languages().isMultilanguage() && page->isMultilanguage();
}

// Remembers the home and construction state it has just shown, which operator< compares instead of
// asking the project at each step of a sort. After either state changes, the item must be
// refreshed before the tree is sorted again.
void ResourcesPagesTreeViewItem::refresh()
{
    if (isFolder()) {
        updateFolderIcon();
        return;
    }
    const bool home = isHomePage();
    const bool multilingual = isMultilanguage();
    m_shownHome = home;
    m_shownUnderConstruction = isUnderConstruction();
    using P = ResourcesPagesTreeView;
    setIcon(0, P::pageIcon(home ? (multilingual ? P::PageIconMultilingualHome : P::PageIconHome)
                                : (multilingual ? P::PageIconMultilingual : P::PageIconPlain)));
    // Red at an opacity of 20 out of 255 tints a page under construction; opacity 0 wipes a tint
    // left by an earlier refresh.
    setBackground(0, QBrush(QColor(255, 0, 0, m_shownUnderConstruction ? 20 : 0)));
}

// Just the name column carries text; the further ones are blanked and column 0 is left alone.
void ResourcesPagesTreeViewItem::refreshColumn(int column)
{
    if (column >= 1)
        setText(column, QString());
}

// In ascending order pages under construction come first, then the others, and the home page last;
// a descending sort puts the home page on top. An item of another type is left to the base class.
bool ResourcesPagesTreeViewItem::operator<(const QTreeWidgetItem &other) const
{
    const auto *b = dynamic_cast<const ResourcesPagesTreeViewItem *>(&other);
    if (!b)
        return VirtualTreeViewItem::operator<(other);
    if (m_shownHome)
        return false;
    if (b->m_shownHome)
        return true;
    const bool aBuilding = m_shownUnderConstruction;
    const bool bBuilding = b->m_shownUnderConstruction;
    if (aBuilding != bBuilding)
        return aBuilding;
    // Names equal but for case are ordered by key, so their order stays fixed: "About" with key
    // "p1" comes before "about" with key "p2".
    if (text(0).compare(b->text(0), Qt::CaseInsensitive) == 0)
        return key() < b->key();
    return VirtualTreeViewItem::operator<(other);
}

#include "moc_ResourcesPagesTreeView.cpp"
