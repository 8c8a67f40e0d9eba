#include "resources/links/ResourcesLinkServices.h"

#include "dialogs/languages/ComboBoxLanguages.h"
#include "project/core/WebProject.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/shell/ResourcesShell.h"
#include "resources/tree/ResourcesFilesTreeView.h"
#include "wysiwyg/links/TmsrlLinkServices.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {

// The trees take their site when they are made; the link editor is made
// with the page view, before any site opens, so they take it again at each
// reload: the site of the view, sheet or window the editor sits in.
//
// The pages tree lists every page of the site: it is filled only while it
// is shown (the editor reloads it for each component chosen, and shows it
// for page links alone), from the event loop a slice at a time, so that
// neither a click on a component nor the window's release holds the window
// in proportion to the site.
class LinkPagesTreeView : public ResourcesPagesTreeView
{
public:
    explicit LinkPagesTreeView(QWidget *parent)
        : ResourcesPagesTreeView(parent, false)
    {
        setReadOnly(true);
        setRootIsDecorated(false);
        header()->hide();
        connect(this, &VirtualTreeView::sig_filled, this, [this] { showKey(m_key); });
    }
    void reloadSite()
    {
        setProject(WidgetSite::of(this));
        m_stale = true;
        if (isVisible()) {
            fill();
            return;
        }
        // Its items may name pages gone since: none is kept while hidden.
        if (topLevelItemCount() > 0 || isFilling()) {
            const QSignalBlocker quiet(this);
            clear();
        }
    }
    void showKey(const QString &key)
    {
        m_key = key;
        if (!m_stale && !isFilling())
            setCurrentKey(key, false);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        ResourcesPagesTreeView::showEvent(event);
        if (m_stale)
            fill();
    }

private:
    void fill()
    {
        m_stale = false;
        refreshAllItemsInSlices();
        showKey(m_key);
    }

    // The page to make current once the tree lists it.
    QString m_key;
    bool m_stale = true;
};

class LinkFilesTreeView : public ResourcesFilesTreeView
{
public:
    explicit LinkFilesTreeView(QWidget *parent)
        : ResourcesFilesTreeView(parent)
    {
        setDeletionAllowed(false);
        setRootIsDecorated(false);
    }
    void reloadSite()
    {
        setProject(WidgetSite::of(this));
        loadProjectFiles();
    }
    void showKey(const QString &key) { setCurrentKey(key, false); }
};

template <typename Tree>
class ResourcesLinkTree : public TmsrlLinkTree
{
public:
    explicit ResourcesLinkTree(Tree *tree)
        : TmsrlLinkTree(tree)
        , m_tree(tree)
    {
        connect(tree, &VirtualTreeView::sig_current_changed, this, [this](VirtualTreeViewItem *item) {
            if (item)
                emit currentKeyChanged(item->key(), item->isFolder());
        });
        connect(tree, &VirtualTreeView::sig_keyDoubleClic, this, &TmsrlLinkTree::keyDoubleClicked);
    }
    QWidget *widget() const override { return m_tree; }
    void reload() override { m_tree->reloadSite(); }
    void setCurrentKey(const QString &key) override { m_tree->showKey(key); }
    void setPageSaved(bool saved) override { m_tree->setPageSaved(saved); }
    void setDragAllowed(bool allowed) override { m_tree->setDragEnabled(allowed); }

private:
    Tree *m_tree;
};

class ResourcesLinkLanguageBox : public TmsrlLinkLanguageBox
{
public:
    explicit ResourcesLinkLanguageBox(ComboBoxLanguages *box)
        : TmsrlLinkLanguageBox(box)
        , m_box(box)
    {
        connect(box, &ComboBoxLanguages::langChanged, this, &TmsrlLinkLanguageBox::langChanged);
    }
    QWidget *widget() const override { return m_box; }
    void fill(bool withDefault) override
    {
        m_box->reload(withDefault);
        m_box->updateVisibility();
    }
    void setCurrentLanguage(const QString &code) override { m_box->setCurrentLanguage(code); }

private:
    ComboBoxLanguages *m_box;
};

} // namespace

namespace ResourcesLinkServices {

void install()
{
    TmsrlLinkServices::setPagesTreeFactory([](QWidget *parent) -> TmsrlLinkTree * {
        return new ResourcesLinkTree<LinkPagesTreeView>(new LinkPagesTreeView(parent));
    });
    TmsrlLinkServices::setFilesTreeFactory([](QWidget *parent) -> TmsrlLinkTree * {
        return new ResourcesLinkTree<LinkFilesTreeView>(new LinkFilesTreeView(parent));
    });
    TmsrlLinkServices::setLanguageBoxFactory([](QWidget *parent) -> TmsrlLinkLanguageBox * {
        return new ResourcesLinkLanguageBox(new ComboBoxLanguages(parent));
    });
    TmsrlLinkServices::setFileChooser(
        [](QWidget *parent, const QString &title, const QString &key, const QStringList &filters) {
            return ResourcesManagerDialog::selectFile(parent, title, key, filters);
        });
    // Without a main window the page counts as unsaved, silently: the link
    // editor asks at every value it shows.
    TmsrlLinkServices::setPageSavedQuery([] {
        const ResourcesShell::MainWindowAccess *window = ResourcesShell::mainWindow();
        return window && window->isPageSaved();
    });
}

} // namespace ResourcesLinkServices
