// The pages tree over a fixture site: its order, marks, actions, context
// menus, page information and the removal flows.

#include "model/language/MultilanguageSupport.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/shell/ResourcesShell.h"
#include "ScriptedAnswerer.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The pages panel as the tree sees it: it counts the commands.
class Panel : public QWidget, public ResourcesShell::PageCommands
{
public:
    // Holds one entry per recorded command in call order, so a test can compare the whole list and
    // catch extra, missing or swapped calls.
    QStringList calls;
    void newPage() override { calls << "newPage"; }
    void newTemplate() override { calls << "newTemplate"; }
    void duplicatePage() override { calls << "duplicatePage"; }
    void setHomePage() override { calls << "setHomePage"; }
    // Answers false and leaves no entry in calls, so asking this question never disturbs the lists
    // the tests compare.
    bool onlyMadeLinksLeadTo(const QString &) override { return false; }
    void removeLinksMadeFor(const QString &) override { calls << "removeLinksMadeFor"; }
};

// The smallest main window the page information needs: the page counts as saved and the language
// is "en", the same code pageInformation() passes to htmlFileName().
class Window : public ResourcesShell::MainWindowAccess
{
public:
    bool isPageSaved() const override { return true; }
    QString currentLanguage() const override { return "en"; }
};

// index (home), a "Alpha", c "alpha", b "beta" built on template t, u "Zulu"
// under construction, m "Multi" multilingual, Folder/f "Inner", Empty/.
struct PagesSite
{
    // Declared before the project so that it is destroyed after it: the temporary folder outlives
    // the project that works in it.
    QTemporaryDir dir;
    WebProject project;

    PagesSite()
    {
        project.context().setFolder(dir.path() + "/");
        project.languages().setMultilanguage(true);
        add("index.wpml");
        add("a.wpml");
        add("c.wpml");
        // Only the template's name is stored here, so b may name t.wtml before that page is added.
        // The references are updated further down, once every page is there.
        add("b.wpml", "t.wtml");
        add("t.wtml");
        add("u.wpml")->setUnderConstruction(true);
        MultilanguageSupport multi;
        multi.setEnabled(true);
        add("m.wpml")->setMultilanguageSupport(multi);
        add("f.wpml");
        // The removal tests check with QFile::exists() whether a page's file is still there, so
        // each page has to be on disk first.
        for (WebPageData *page : pages)
            page->save();
        project.context().setHomePage("index.wpml");
        project.updateReferences(false);
        name("index.wpml", "Home");
        name("a.wpml", "Alpha");
        // "alpha" and "Alpha" differ only in case, which makes orderAndMarks() test how such a tie
        // is broken.
        name("c.wpml", "alpha");
        name("b.wpml", "beta");
        name("u.wpml", "Zulu");
        name("m.wpml", "Multi");
        VirtualDir *pagesRoot = project.pagesVirtualDir();
        VirtualDir *f = pagesRoot->findFile("f.wpml");
        // Detaching hands the node over to taken, which keeps it alive until a folder is ready to
        // receive it.
        std::unique_ptr<VirtualDir> taken = f->parent()->detachChild(f);
        // The paths "Folder/x" and "Empty/y" are there to bring the two folders into being. The
        // loop below deletes the placeholder files x and y again.
        pagesRoot->addFile("Folder/x", "x", true, 0);
        pagesRoot->addFile("Empty/y", "y", true, 0);
        // The loop changes only the children of the folders, never those of pagesRoot, so the
        // index and childCount() stay valid throughout.
        for (int i = 0; i < pagesRoot->childCount(); ++i) {
            VirtualDir *child = pagesRoot->child(i);
            if (child->isFolder() && child->name() == "Folder") {
                child->deleteChild(child->child(0));
                // The name must be set before the move in the next step, because taken is null
                // afterwards.
                taken->setName("Inner");
                child->appendChild(std::move(taken));
            } else if (child->isFolder() && child->name() == "Empty") {
                child->deleteChild(child->child(0));
            }
        }
    }

    // The project takes ownership of the page. The returned pointer and the one kept in pages only
    // borrow it, and a later removal does not update pages, so read that list only while the site
    // is being built.
    WebPageData *add(const QString &id, const QString &templateName = {})
    {
        auto page = std::make_unique<WebPageData>(&project, id);
        page->pageProperties().setTemplateName(templateName);
        WebPageData *raw = project.addPage(std::move(page));
        pages.append(raw);
        return raw;
    }
    // The id must belong to a page already in the virtual folder, since the result of findFile()
    // is used without a check.
    void name(const QString &id, const QString &shown)
    {
        project.pagesVirtualDir()->findFile(id)->setName(shown);
    }
    QList<WebPageData *> pages;
};

// Lists the tree from top to bottom, two levels deep. A folder gives its own text and then one
// "folder/child" text for each child, so Folder holding Inner yields "Folder", "Folder/Inner".
// Anything deeper would not appear.
QStringList shown(QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        texts << item->text(0);
        for (int c = 0; c < item->childCount(); ++c)
            texts << item->text(0) + "/" + item->child(c)->text(0);
    }
    return texts;
}

// Fills a new menu on each call, so the result reflects the current item, controller and read-only
// state at that moment. A disabled entry gets " (off)" after its text, which lets one comparison
// cover both presence and state.
QStringList menuTexts(ResourcesPagesTreeView &tree)
{
    QMenu menu;
    tree.fillContextMenu(&menu);
    QStringList texts;
    for (QAction *action : menu.actions())
        texts << action->text() + (action->isEnabled() ? "" : " (off)");
    return texts;
}

} // namespace

class TestPagesTree : public QObject
{
    Q_OBJECT
private slots:
    void orderAndMarks();
    void menusAndActions();
    void templatesTree();
    void homePageIsKept();
    void removalMessages();
    void referencedPageRemoval();
    void pageInformation();
};

void TestPagesTree::orderAndMarks()
{
    PagesSite site;
    Panel panel;
    WidgetSite::lend(&panel, &site.project);
    // The tree is a local object with a local parent. It must be declared after the panel so that
    // it is destroyed first and leaves its parent; in the other order the panel would delete an
    // object on the stack.
    ResourcesPagesTreeView tree(&panel, false);
    tree.refreshAllItems();
    // The home page leads although "Home" sorts after "beta". "alpha" precedes "Alpha" although
    // a.wpml was added first, the folders follow the ordinary pages, and Zulu, under construction,
    // comes after the folders.
    QCOMPARE(shown(&tree), (QStringList{ "Home", "alpha", "Alpha", "beta", "Multi", "Empty", "Folder",
                                         "Folder/Inner", "Zulu" }));
    auto *home = static_cast<ResourcesPagesTreeViewItem *>(tree.findItem("index.wpml"));
    auto *multi = static_cast<ResourcesPagesTreeViewItem *>(tree.findItem("m.wpml"));
    auto *building = static_cast<ResourcesPagesTreeViewItem *>(tree.findItem("u.wpml"));
    QVERIFY(home->isHomePage() && !home->isMultilanguage());
    QVERIFY(multi->isMultilanguage() && !multi->isHomePage());
    QVERIFY(building->isUnderConstruction());
    QCOMPARE(building->background(0).color(), QColor(255, 0, 0, 20));
    // A default QBrush has an opaque black colour, so alpha 0 means the item was given a
    // transparent background, not merely left without one.
    QCOMPARE(multi->background(0).color().alpha(), 0);
    QCOMPARE(home->text(1), QString());
}

void TestPagesTree::menusAndActions()
{
    PagesSite site;
    Panel panel;
    WidgetSite::lend(&panel, &site.project);
    ResourcesPagesTreeView tree(&panel, false);
    tree.refreshAllItems();
    // Without a controller: the standard entries and the information.
    QCOMPARE(menuTexts(tree), QStringList{ "menu show element information (off)" });
    tree.setReadOnly(false);
    tree.createActions();
    tree.retranslateActions();
    tree.setCurrentItem(tree.findItem("a.wpml"));
    QCOMPARE(menuTexts(tree), (QStringList{ "Rename", "Delete", "Create new folder", "menu show element information" }));
    tree.setController(&panel);
    // The controller brings in three entries: adding, duplicating and setting the home page. The
    // other four were already there without it.
    QCOMPARE(menuTexts(tree), (QStringList{ "Add new page", "Rename", "Delete", "Create new folder", "Duplicate",
                                            "Set as website home page", "menu show element information" }));
    tree.addAction()->trigger();
    tree.duplicateAction()->trigger();
    tree.homePageAction()->trigger();
    QCOMPARE(panel.calls, (QStringList{ "newPage", "duplicatePage", "setHomePage" }));
    // The information entry is off on a folder.
    tree.setCurrentItem(tree.findItems("Folder", Qt::MatchExactly).value(0));
    QVERIFY(menuTexts(tree).last().endsWith("(off)"));
    QVERIFY(!tree.homePageAction()->isEnabled());
    // Read-only: the information entry only, every action off.
    tree.setReadOnly(true);
    // Moves from the folder back to a page, so that the disabled actions checked below are due to
    // the read-only state and not to the folder.
    tree.setCurrentItem(tree.findItem("a.wpml"));
    QCOMPARE(menuTexts(tree), QStringList{ "menu show element information" });
    QVERIFY(!tree.removeAction()->isEnabled());
    QVERIFY(!tree.homePageAction()->isEnabled());
}

void TestPagesTree::templatesTree()
{
    PagesSite site;
    Panel panel;
    WidgetSite::lend(&panel, &site.project);
    ResourcesPagesTreeView tree(&panel, true);
    tree.createActions();
    tree.retranslateActions();
    tree.setController(&panel);
    tree.setReadOnly(false);
    tree.refreshAllItems();
    QCOMPARE(tree.headerItem()->text(0), QStringLiteral("Template Name"));
    // The templates tree has no home page action at all, so callers must expect null here, not a
    // disabled action.
    QVERIFY(!tree.homePageAction());
    QCOMPARE(tree.addAction()->text(), QStringLiteral("Add new template"));
    QVERIFY(tree.findItem("t.wtml"));
    tree.addAction()->trigger();
    QCOMPARE(panel.calls, QStringList{ "newTemplate" });
}

void TestPagesTree::homePageIsKept()
{
    PagesSite site;
    Panel panel;
    WidgetSite::lend(&panel, &site.project);
    ResourcesPagesTreeView tree(&panel, false);
    tree.setReadOnly(false);
    tree.refreshAllItems();
    tree.setCurrentItem(tree.findItem("index.wpml"));
    QVERIFY(!tree.removeAction()->isEnabled());
    ScriptedAnswerer answers;
    // The key press does not go through the disabled action, so it checks that this route spares
    // the home page as well. No answer is pushed, because no question may come up.
    QTest::keyClick(&tree, Qt::Key_Delete);
    QVERIFY(answers.asked().isEmpty());
    QVERIFY(tree.findItem("index.wpml"));
}

void TestPagesTree::removalMessages()
{
    PagesSite site;
    Panel panel;
    WidgetSite::lend(&panel, &site.project);
    ResourcesPagesTreeView tree(&panel, false);
    tree.setReadOnly(false);
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree.refreshAllItems();
    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Ok);
    tree.findItem("a.wpml")->setSelected(true);
    tree.findItem("c.wpml")->setSelected(true);
    // NoUpdate keeps both pages selected. The default call would reduce the selection to a.wpml,
    // and the refusal of several elements would not be reached.
    tree.setCurrentItem(tree.findItem("a.wpml"), 0, QItemSelectionModel::NoUpdate);
    tree.removeElements();
    QCOMPARE(answers.asked().last().text, QStringLiteral("warning_can_remove_folder_one_element_at_time"));
    QVERIFY(tree.findItem("a.wpml"));

    tree.clearSelection();
    QTreeWidgetItem *folder = tree.findItems("Folder", Qt::MatchExactly).value(0);
    tree.setCurrentItem(folder);
    // The answer is pushed before the call because the message is shown and answered inside
    // removeElements().
    answers.pushCode(QDialogButtonBox::Ok);
    tree.removeElements();
    QCOMPARE(answers.asked().last().text, QStringLiteral("warning_cant_remove_folder_because_contains_sub_elements"));

    QTreeWidgetItem *empty = tree.findItems("Empty", Qt::MatchExactly).value(0);
    tree.setCurrentItem(empty);
    answers.pushCode(QDialogButtonBox::Ok); // confirm
    answers.pushCode(QDialogButtonBox::Ok); // report
    tree.removeElements();
    QVERIFY(tree.findItems("Empty", Qt::MatchExactly).isEmpty());

    // A page nothing uses goes, and the next page opens.
    tree.setCurrentItem(tree.findItem("c.wpml"));
    // In contrast to the folder above, no answer is pushed for this page.
    tree.removeElements();
    QVERIFY(!QFile::exists(site.project.context().pagesFolder() + "c.wpml"));
    QVERIFY(!site.project.currentPageId().isEmpty());
}

void TestPagesTree::referencedPageRemoval()
{
    PagesSite site;
    Panel panel;
    // The tree sits in the window of the site, as in the program.
    WidgetSite::lend(&panel, &site.project);
    ResourcesPagesTreeView tree(&panel, true);
    tree.setReadOnly(false);
    tree.refreshAllItems();
    tree.setCurrentItem(tree.findItem("t.wtml"));
    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::No);
    tree.removeElements();
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().at(0).id, QStringLiteral("ReferenceViewerControl"));
    QVERIFY(answers.asked().at(0).text.contains("master"));
    QVERIFY(QFile::exists(site.project.context().pagesFolder() + "t.wtml"));

    // An installed viewer decides.
    QList<int> kinds;
    // While a viewer is installed it is asked in place of the dialog. Returning false refuses the
    // removal, so t.wtml is still there for the last step.
    ResourcesShell::setReferenceViewer([&](QWidget *, int kind, const QString &) {
        kinds << kind;
        return false;
    });
    tree.removeElements();
    // The viewer is shared by the whole program and captures the local kinds by reference, so it
    // must be taken out before this function ends. Doing it ahead of QCOMPARE matters, as a failed
    // comparison returns at once. The next removal then asks through the dialog again.
    ResourcesShell::setReferenceViewer({});
    QCOMPARE(kinds, QList<int>{ 1 });

    answers.pushCode(QDialogButtonBox::Yes);
    tree.removeElements();
    QVERIFY(!QFile::exists(site.project.context().pagesFolder() + "t.wtml"));
    // Removing the template also clears its name in the page built on it, so b.wpml does not refer
    // to a template that is gone.
    QVERIFY(site.project.page("b.wpml", true)->pageProperties().templateName().isEmpty());
}

void TestPagesTree::pageInformation()
{
    PagesSite site;
    Window window;
    ResourcesShell::setMainWindow(&window);
    Panel panel;
    WidgetSite::lend(&panel, &site.project);
    ResourcesPagesTreeView tree(&panel, false);
    tree.refreshAllItems();
    tree.setCurrentItem(tree.findItem("a.wpml"));
    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Ok);
    tree.showPageInformation();
    // The shell holds a pointer to a local window, so it is reset before the comparison below,
    // which returns early on failure.
    ResourcesShell::setMainWindow(nullptr);
    const QString expected = "Source file:<b> a.wpml </b><br>Html file:<b> "
                             + site.project.page("a.wpml", true)->htmlFileName("en") + " </b>";
    QCOMPARE(answers.asked().last().text, expected);
}

QTEST_MAIN(TestPagesTree)
#include "test_pages_tree.moc"
