#include "app/pages/MasterPageMenus.h"

#include "components/dynmenu/DynMenuTree.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "model/link/HyperLink.h"
#include "project/core/PageRewrite.h"
#include "project/core/SiteFileContributions.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <functional>
#include <optional>

namespace {

// The master page the page is built on; null for a master page, a page
// without one, or a master page that cannot be read.
std::shared_ptr<WebPageData> masterOf(WebProject &project, const QString &pageId)
{
    const std::shared_ptr<WebPageData> page = project.sharedPage(pageId);
    if (!page || page->isTemplate() || !page->hasTemplate())
        return nullptr;
    return project.sharedPage(page->pageProperties().templateName());
}

// What the pages built on the master page keep of a change of its menus.
enum class BuiltOn {
    // The labels' words and characters, and the entries' links: the pages
    // are written again after the master page.
    Hold,
    // Nothing worth a rewrite of every page built on it.
    HoldNothing,
};

// Runs change on every menu of the page's master page and saves the master
// page when one of them changed.
bool changeMasterMenus(WebProject &project, const QString &pageId, BuiltOn builtOn,
                       const std::function<bool(TmsrlDataDynMenu &menu)> &change)
{
    const std::shared_ptr<WebPageData> master = masterOf(project, pageId);
    if (!master)
        return false;
    bool changed = false;
    for (TmsrlDataGeneric *component : master->components())
        if (auto *menu = dynamic_cast<TmsrlDataDynMenu *>(component))
            changed = change(*menu) || changed;
    if (!changed)
        return false;
    master->setModified();
    std::optional<PageRewrite::KeepPagesBuiltOn> keep;
    if (builtOn == BuiltOn::HoldNothing)
        keep.emplace(master->id());
    // Written by the page writer, as the editor's Save writes a page: the
    // window goes on while the disk syncs the master page (a new page or a
    // deletion waited for it), and a failure is told when it comes, the
    // master page then left unsaved.
    return project.savePageInBackground(master->id());
}

// Whether the pages built on the master page hold the entries that open the
// page: they do once they were written with them (their parts of the site
// files then name the page, which they reach through the master page). A new
// page's entry, added without writing them, is not in them until the page
// is first named.
BuiltOn entriesHeld(WebProject &project, const QString &masterId, const QString &pageId)
{
    QStringList naming;
    if (!project.refreshSiteFileParts() || !project.siteFileContributions().pagesNaming(pageId, &naming))
        return BuiltOn::Hold;
    naming.removeAll(masterId);
    naming.removeAll(pageId);
    return naming.isEmpty() ? BuiltOn::HoldNothing : BuiltOn::Hold;
}

// Lays the menu out again in each of its languages, its size kept: an entry
// that does not fit goes under the bar's overflow arrow.
void layOut(TmsrlDataDynMenu &menu, const std::function<void(DynMenuTree &tree)> &perLanguage)
{
    DynMenuTree &tree = menu.menuData();
    const QSize size = menu.geometry().size;
    for (WysiwygLanguageData *entry : menu.languageDataList().list()) {
        auto *items = dynamic_cast<TmsrlLanguageDataDynMenu *>(entry);
        if (!items)
            continue;
        tree.loadItems(items);
        perLanguage(tree);
        tree.computeLayout(menu.menuGraphics(), size.width(), size.height(), items);
        tree.storeItems(items);
    }
}

bool opensPage(const DynMenuNode &node, const QString &pageId)
{
    const HyperLink &link = node.linkData().link();
    return link.type() == HyperLink::PageLink && link.url() == pageId;
}

// The links of the entries (at every level) that open the page.
void collectLinks(QList<DynMenuNode> &nodes, const QString &pageId, QList<HyperLink *> &links)
{
    for (DynMenuNode &node : nodes) {
        if (opensPage(node, pageId))
            links.append(&node.linkData().link());
        collectLinks(node.children(), pageId, links);
    }
}

// Takes the entries that open the page out of the list, their sub-menus put
// in their place; true when one was.
bool dropEntries(QList<DynMenuNode> &nodes, const QString &pageId)
{
    bool dropped = false;
    for (int i = 0; i < nodes.size();) {
        dropped = dropEntries(nodes[i].children(), pageId) || dropped;
        if (!opensPage(nodes.at(i), pageId)) {
            ++i;
            continue;
        }
        const QList<DynMenuNode> children = nodes.at(i).children();
        nodes.removeAt(i);
        for (int c = 0; c < children.size(); ++c)
            nodes.insert(i + c, children.at(c));
        i += int(children.size());
        dropped = true;
    }
    return dropped;
}

} // namespace

bool MasterPageMenus::onlyEntriesLeadTo(WebProject &project, const QString &pageId)
{
    const std::shared_ptr<WebPageData> master = masterOf(project, pageId);
    if (!master)
        return false;
    QList<HyperLink *> links;
    for (TmsrlDataGeneric *component : master->components())
        if (auto *menu = dynamic_cast<TmsrlDataDynMenu *>(component))
            collectLinks(menu->menuData().nodes(), pageId, links);
    if (links.isEmpty())
        return false;
    // The entries' links are taken away while the site is asked, and given
    // back: the question is what else leads to the page.
    QList<HyperLink> kept;
    for (HyperLink *link : std::as_const(links)) {
        kept.append(*link);
        *link = HyperLink();
    }
    const bool elsewhere = project.pageReferencedElsewhere(pageId);
    for (int i = 0; i < links.size(); ++i)
        *links.at(i) = kept.at(i);
    return !elsewhere;
}

bool MasterPageMenus::removeEntries(WebProject &project, const QString &pageId)
{
    const std::shared_ptr<WebPageData> master = masterOf(project, pageId);
    if (!master)
        return false;
    const BuiltOn builtOn = entriesHeld(project, master->id(), pageId);
    return changeMasterMenus(project, pageId, builtOn, [&](TmsrlDataDynMenu &menu) {
        DynMenuTree &tree = menu.menuData();
        const DynMenuTree before = tree;
        DynMenuTree after = before;
        if (!dropEntries(after.nodes(), pageId))
            return false;
        // Each language's records are in pre-order: the entries are taken
        // out of a tree holding that language's records, which then lays
        // the bar out again and stores what is left.
        const QSize size = menu.geometry().size;
        for (WysiwygLanguageData *entry : menu.languageDataList().list()) {
            auto *items = dynamic_cast<TmsrlLanguageDataDynMenu *>(entry);
            if (!items)
                continue;
            DynMenuTree language = before;
            language.loadItems(items);
            dropEntries(language.nodes(), pageId);
            language.computeLayout(menu.menuGraphics(), size.width(), size.height(), items);
            language.storeItems(items);
        }
        tree = after;
        return true;
    });
}

bool MasterPageMenus::addEntry(WebProject &project, const QString &pageId, const QString &label)
{
    // The pages built on the master page are left as they were written, so
    // that a new page costs the same on a site of any size. What they hold
    // of their master page is drawn from it: their files keep its words and
    // characters, which a new entry adds only the label a new page starts
    // with to (the page's first name replaces it, and that renaming writes
    // them again); its characters reach the font library with the master
    // page's own, its link is found in the master page, and their built
    // files follow the master page's stamps.
    return changeMasterMenus(project, pageId, BuiltOn::HoldNothing, [&](TmsrlDataDynMenu &menu) {
        // A switch between the site's languages leads to no page.
        if (menu.isLanguageSwitch())
            return false;
        DynMenuTree &tree = menu.menuData();
        // A menu that already leads to the page keeps its entries.
        for (const DynMenuNode &node : tree.nodes())
            if (opensPage(node, pageId))
                return false;
        DynMenuNode node;
        HyperLink link;
        link.setType(HyperLink::PageLink);
        link.setUrl(pageId);
        node.linkData().setLink(link);
        tree.addNode(node);
        // Records missing at the end of a language's list are loaded empty:
        // the new entry's is the last root one.
        layOut(menu, [&](DynMenuTree &laidOut) { laidOut.nodes().last().item().setLabel(label); });
        return true;
    });
}

bool MasterPageMenus::relabel(WebProject &project, const QString &pageId, const QString &from, const QString &to)
{
    if (from == to || to.trimmed().isEmpty())
        return false;
    return changeMasterMenus(project, pageId, BuiltOn::Hold, [&](TmsrlDataDynMenu &menu) {
        bool found = false;
        for (const DynMenuNode &node : menu.menuData().nodes())
            found = found || opensPage(node, pageId);
        if (!found)
            return false;
        bool changed = false;
        layOut(menu, [&](DynMenuTree &tree) {
            for (DynMenuNode &node : tree.nodes()) {
                if (opensPage(node, pageId) && node.item().label() == from) {
                    node.item().setLabel(to);
                    changed = true;
                }
            }
        });
        return changed;
    });
}
