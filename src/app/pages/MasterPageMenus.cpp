#include "app/pages/MasterPageMenus.h"

#include "components/dynmenu/DynMenuTree.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "model/link/HyperLink.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <functional>

namespace {

// Runs change on every menu of the page's master page and saves the master
// page when one of them changed.
bool changeMasterMenus(WebProject &project, const QString &pageId,
                       const std::function<bool(TmsrlDataDynMenu &menu)> &change)
{
    const std::shared_ptr<WebPageData> page = project.sharedPage(pageId);
    if (!page || page->isTemplate() || !page->hasTemplate())
        return false;
    const QString masterId = page->pageProperties().templateName();
    const std::shared_ptr<WebPageData> master = project.sharedPage(masterId);
    if (!master)
        return false;
    bool changed = false;
    for (TmsrlDataGeneric *component : master->components())
        if (auto *menu = dynamic_cast<TmsrlDataDynMenu *>(component))
            changed = change(*menu) || changed;
    if (!changed)
        return false;
    master->setModified();
    return project.savePage(masterId);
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

} // namespace

bool MasterPageMenus::addEntry(WebProject &project, const QString &pageId, const QString &label)
{
    return changeMasterMenus(project, pageId, [&](TmsrlDataDynMenu &menu) {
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
    return changeMasterMenus(project, pageId, [&](TmsrlDataDynMenu &menu) {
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
