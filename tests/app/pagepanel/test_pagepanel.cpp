#include "ScriptedAnswerer.h"

#include "app/mainwindow/MainWindow.h"
#include "app/pages/GlobalPageController.h"
#include "app/pages/PreviewPagesWidget.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ShellDialogs.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/SnapshotComposition.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/tree/VirtualTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <functional>

namespace {

class FakeDialogs : public ShellDialogs
{
public:
    bool chooseProfile(QWidget *, bool &, QString &chosen) override
    {
        chosen = QStringLiteral("paul");
        return true;
    }
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int) override { return QString(); }
    bool authenticate(QWidget *, const QUrl &, const QString &) override { return false; }
    bool editPreferences(QWidget *, bool &) override { return false; }
    bool editSiteProperties(QWidget *, const QString &, ProjectGeneralSettings &settings, ProjectLanguages &,
                            const QString &) override
    {
        if (edit)
            edit(settings);
        return bool(edit);
    }
    std::function<void(ProjectGeneralSettings &)> edit;
    void showAbout(QWidget *) override {}
};

// The tree's entries in view order, depth first (folders end in "/"), each
// with the serial of the item that shows it.
QList<QPair<QString, quint64>> shownEntries(QTreeWidget *tree)
{
    QList<QPair<QString, quint64>> entries;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        auto *item = static_cast<VirtualTreeViewItem *>(*it);
        entries.append({item->isFolder() ? item->text(0) + QLatin1Char('/') : item->key(), item->serial()});
    }
    return entries;
}

// The thumbnails the panel shows: each page's key and item.
QList<QPair<QString, QListWidgetItem *>> shownThumbnails(PreviewPagesWidget *preview)
{
    QList<QPair<QString, QListWidgetItem *>> thumbnails;
    for (int i = 0; i < preview->count(); ++i)
        thumbnails.append({static_cast<PreviewImageItem *>(preview->item(i))->key(), preview->item(i)});
    return thumbnails;
}

// The pages of the folder holding this key's item, in the tree's order.
QStringList pagesBeside(VirtualTreeView *tree, const QString &key)
{
    QStringList keys;
    VirtualTreeViewItem *item = tree->findItem(key);
    if (!item)
        return keys;
    const QTreeWidgetItem *folder = item->parent() ? item->parent() : tree->invisibleRootItem();
    for (int i = 0; i < folder->childCount(); ++i)
        if (const auto *page = static_cast<const VirtualTreeViewItem *>(folder->child(i)); !page->isFolder())
            keys << page->key();
    return keys;
}

QStringList shownKeys(QTreeWidget *tree)
{
    QStringList keys;
    for (const auto &entry : shownEntries(tree))
        keys << entry.first;
    return keys;
}

} // namespace

// The pages panel of the main window on an open site.
class TestPagePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newPageIsListedAndOpened();
    void homePageQuestion_data();
    void homePageQuestion();
    void templatesTreeNamesTheRemoval();
    void thumbnailsFollowThePanelWidth();
    void editedLanguageFallsBack();
    void flagsFollowTheSiteLanguages_data();
    void flagsFollowTheSiteLanguages();
    void sitePropertiesRebuildOnlyWhatChanged_data();
    void sitePropertiesRebuildOnlyWhatChanged();
    void modelHomePageHasAName();
    void renamedPageThumbnailFollows();
    void thumbnailsOverAMasterAreDrawnByTheLoader();
    void newAndDeletedPagesTouchOnlyTheirItems_data();
    void newAndDeletedPagesTouchOnlyTheirItems();
    void newPageGoesWhereTheUserIs_data();
    void newPageGoesWhereTheUserIs();

private:
    WebPageSelectorControl *panel() const { return m_window->findChild<WebPageSelectorControl *>("page_panel"); }
    QTemporaryDir m_data;
    std::unique_ptr<MainWindow> m_window;
    QString m_secondPage;
};

void TestPagePanel::initTestCase()
{
    ApplicationSettings::setCustomDataFolder(m_data.path());
    ShellDialogs::install(std::make_unique<FakeDialogs>());
    ScriptedAnswerer answers;
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QTRY_VERIFY_WITH_TIMEOUT(m_window->project()->hasOpenSite() && !m_window->project()->currentPageId().isEmpty(),
                             20000);
}

void TestPagePanel::cleanupTestCase()
{
    m_window.reset();
    ShellDialogs::install(nullptr);
}

void TestPagePanel::newPageIsListedAndOpened()
{
    ScriptedAnswerer answers;
    panel()->pagesTree()->setFocus();
    panel()->newPage();
    WebProject *project = m_window->project();
    QTRY_VERIFY(project->currentPageId() != project->context().homePageId());
    m_secondPage = project->currentPageId();
    VirtualTreeViewItem *item = panel()->pagesTree()->findItem(m_secondPage);
    QVERIFY(item);
    QCOMPARE(item->displayName(), QStringLiteral("New page"));
}

void TestPagePanel::homePageQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("changed");
    QTest::newRow("no") << int(QDialogButtonBox::No) << false;
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << true;
}

void TestPagePanel::homePageQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, changed);
    QVERIFY(!m_secondPage.isEmpty());
    WebProject *project = m_window->project();
    const QString home = project->context().homePageId();
    ResourcesPagesTreeView *tree = panel()->pagesTree();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());
    tree->setCurrentItem(tree->findItem(m_secondPage));
    ScriptedAnswerer answers;
    answers.pushCode(answer);
    panel()->setHomePage();
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(project->context().homePageId(), changed ? m_secondPage : home);
}

void TestPagePanel::templatesTreeNamesTheRemoval()
{
    ScriptedAnswerer answers;
    WebProject *project = m_window->project();
    ResourcesPagesTreeView *templates = panel()->templatesTree();
    templates->setFocus();
    project->createPage(true, false);
    QTRY_VERIFY(templates->topLevelItemCount() > 0);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    templates->setFocus();
    QTRY_VERIFY(templates->hasFocus());
    panel()->onCurrentPageChanged(static_cast<VirtualTreeViewItem *>(templates->topLevelItem(0)));
    QCOMPARE(panel()->removeAction()->text(), QStringLiteral("Remove the current master"));
    QVERIFY(!panel()->homePageAction()->isEnabled());
    panel()->pagesTree()->setFocus();
    QTRY_VERIFY(panel()->pagesTree()->hasFocus());
    panel()->onCurrentPageChanged(static_cast<VirtualTreeViewItem *>(panel()->pagesTree()->topLevelItem(0)));
    QCOMPARE(panel()->removeAction()->text(), QStringLiteral("Remove the current page"));
}

void TestPagePanel::thumbnailsFollowThePanelWidth()
{
    panel()->resize(260, 700);
    QTRY_VERIFY(panel()->preview()->width() > 40);
    const int side = panel()->preview()->width() - 30;
    QCOMPARE(panel()->preview()->thumbnailSize(), QSize(side, side));
}

void TestPagePanel::editedLanguageFallsBack()
{
    WebProject *project = m_window->project();
    ProjectLanguages languages;
    languages.setMultilanguage(true);
    languages.setLanguages({"fr", "en"});
    project->setLanguages(languages);
    m_window->updateProjectLangInfos();
    QCOMPARE(m_window->currentLanguage(), QStringLiteral("fr"));
    QVERIFY(panel()->languageToolBar()->isVisibleTo(panel()));
    QCOMPARE(panel()->languageToolBar()->languageButtons().size(), 2);
    // The site loses the edited language: back to the main one.
    panel()->setPageMultilanguage(true);
    panel()->languageToolBar()->languageButtons().at(1)->defaultAction()->trigger();
    QCOMPARE(m_window->currentLanguage(), QStringLiteral("en"));
    languages.setLanguages({"fr", "de"});
    project->setLanguages(languages);
    m_window->updateProjectLangInfos();
    QCOMPARE(m_window->currentLanguage(), QStringLiteral("fr"));
    // A single-language site edits no particular language.
    project->setLanguages(ProjectLanguages());
    m_window->updateProjectLangInfos();
    QCOMPARE(m_window->currentLanguage(), QString());
    QVERIFY(!panel()->languageToolBar()->isVisibleTo(panel()));
}

// The flags shown are the site's languages in the site's order, whatever
// the site before had (the bar keeps the flags it has when they are the
// same); an empty list stands for a single-language site, which shows no
// flags.
void TestPagePanel::flagsFollowTheSiteLanguages_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("the same") << QStringList({"fr", "en"}) << QStringList({"fr", "en"});
    QTest::newRow("one more") << QStringList({"fr", "en"}) << QStringList({"fr", "en", "de"});
    QTest::newRow("one fewer") << QStringList({"fr", "en", "de"}) << QStringList({"fr", "de"});
    QTest::newRow("other order") << QStringList({"fr", "en"}) << QStringList({"en", "fr"});
    QTest::newRow("to one language") << QStringList({"fr", "en"}) << QStringList();
    QTest::newRow("from one language") << QStringList() << QStringList({"de", "it"});
}

void TestPagePanel::flagsFollowTheSiteLanguages()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    WebProject *project = m_window->project();
    const auto showLanguages = [&](const QStringList &codes) {
        ProjectLanguages languages;
        languages.setMultilanguage(!codes.isEmpty());
        languages.setLanguages(codes);
        project->setLanguages(languages);
        m_window->updateProjectLangInfos();
    };
    const auto flags = [this] {
        QStringList codes;
        for (StylizedButton *button : panel()->languageToolBar()->languageButtons())
            codes << button->defaultAction()->data().toString();
        return codes;
    };
    // A single-language site shows no bar at all.
    const auto verifyShown = [&](const QStringList &codes) {
        QCOMPARE(panel()->languageToolBar()->isVisibleTo(panel()), !codes.isEmpty());
        if (!codes.isEmpty())
            QCOMPARE(flags(), codes);
    };
    showLanguages(before);
    verifyShown(before);
    showLanguages(after);
    verifyShown(after);
    showLanguages({});
}

void TestPagePanel::sitePropertiesRebuildOnlyWhatChanged_data()
{
    QTest::addColumn<int>("change"); // 0 nothing, 1 message language, 2 password
    QTest::addColumn<bool>("pagesRewritten");
    QTest::newRow("nothing changed") << 0 << false;
    QTest::newRow("message language") << 1 << true;
    QTest::newRow("password") << 2 << true;
}

void TestPagePanel::sitePropertiesRebuildOnlyWhatChanged()
{
    QFETCH(int, change);
    QFETCH(bool, pagesRewritten);
    WebProject *project = m_window->project();
    auto *dialogs = static_cast<FakeDialogs *>(ShellDialogs::installed());
    dialogs->edit = [change](ProjectGeneralSettings &settings) {
        if (change == 1)
            settings.setDefaultMessageLanguage(settings.defaultMessageLanguage() == "de" ? "it" : "de");
        if (change == 2)
            settings.setAccessPassword(settings.accessPassword() + "x");
    };
    const QString page = project->context().folder() + "web_pages/" + project->context().homePageId();
    const QString projectFile = project->context().folder() + "web_project.xml";
    const QDateTime pageBefore = QFileInfo(page).lastModified();
    const QDateTime projectBefore = QFileInfo(projectFile).lastModified();
    QTest::qWait(20);
    ScriptedAnswerer answers;
    m_window->editWebSiteProperties();
    dialogs->edit = nullptr;
    QCOMPARE(QFileInfo(page).lastModified() != pageBefore, pagesRewritten);
    QVERIFY2(QFileInfo(projectFile).lastModified() != projectBefore, "the project is saved in every case");
}

void TestPagePanel::modelHomePageHasAName()
{
    // The site made from the empty model lists its page by a name, not by
    // its file.
    VirtualTreeViewItem *home = panel()->pagesTree()->findItem(QStringLiteral("0.wpml"));
    QVERIFY(home);
    QCOMPARE(home->displayName(), QStringLiteral("Home page"));
    QCOMPARE(home->text(0), QStringLiteral("Home page"));
}

void TestPagePanel::renamedPageThumbnailFollows()
{
    WebProject *project = m_window->project();
    const QString home = project->context().homePageId();
    ResourcesPagesTreeView *tree = panel()->pagesTree();
    tree->setCurrentItem(tree->findItem(home));
    panel()->preview()->onSynchronizedTreeViewSelectionChanged(true);
    QTRY_VERIFY(panel()->preview()->findItem(home));
    // The user types a new name into the tree's entry.
    tree->findItem(home)->setText(0, QStringLiteral("Welcome"));
    QCOMPARE(tree->findItem(home)->displayName(), QStringLiteral("Welcome"));
    QCOMPARE(panel()->preview()->findItem(home)->text(), QStringLiteral("Welcome"));
    QCOMPARE(panel()->preview()->findItem(home)->toolTip(), QStringLiteral("Welcome"));
    tree->findItem(home)->setText(0, QStringLiteral("Home page"));
}

// A page built on a master page shows its snapshot drawn over the master's.
// The drawing is the loader thread's, never made as the list fills (a
// folder of thousands of pages held the window for their drawings), and a
// master's change (new stamps) has the page's thumbnail drawn again, the
// drawing over the old stamps removed.
void TestPagePanel::thumbnailsOverAMasterAreDrawnByTheLoader()
{
    ScriptedAnswerer answers;
    WebProject *project = m_window->project();
    ResourcesPagesTreeView *tree = panel()->pagesTree();
    QTRY_VERIFY(!tree->isFilling());
    const QString master = project->createPage(true, false);
    const QString id = project->createPage(false, false);
    QVERIFY(!master.isEmpty() && !id.isEmpty());
    WebPageData *page = project->page(id, true);
    QVERIFY(page);
    page->pageProperties().setTemplateName(master);
    const auto restore = qScopeGuard([&] {
        if (WebPageData *kept = project->page(id, true))
            kept->pageProperties().setTemplateName(QString());
    });
    // Both snapshots, as the canvas leaves them once each page was shown.
    const QString snaps = project->context().snapshotsFolder();
    QVERIFY(QDir().mkpath(snaps));
    QImage background(40, 40, QImage::Format_ARGB32);
    background.fill(Qt::blue);
    QImage foreground(40, 40, QImage::Format_ARGB32);
    foreground.fill(Qt::transparent);
    QVERIFY(background.save(snaps + WebPageData::snapshotFileName(master)));
    QVERIFY(foreground.save(snaps + WebPageData::snapshotFileName(id)));

    const SnapshotComposition first = snapshotComposition(*page);
    QVERIFY(first.needsDrawing());
    QVERIFY(!QFile::exists(first.resultPath()));
    QTRY_VERIFY(tree->findItem(id));
    tree->setCurrentItem(tree->findItem(id));
    PreviewPagesWidget *preview = panel()->preview();
    preview->onSynchronizedTreeViewSelectionChanged(true);
    QTRY_VERIFY(!preview->isFilling());
    // The list is made; nothing is drawn until the loader runs.
    QVERIFY(preview->findItem(id));
    QCOMPARE(preview->findItem(id)->path(), first.resultPath());
    QVERIFY(!QFile::exists(first.resultPath()));
    QTRY_VERIFY(QFile::exists(first.resultPath()));
    QTRY_VERIFY(!preview->findItem(id)->icon().isNull());
    QCOMPARE(QImage(first.resultPath()).pixelColor(20, 20), QColor(Qt::blue));

    // The master changes: the page's thumbnail is drawn again over its new
    // stamp once the canvas announces the master's new snapshot after its
    // save (the master's id, not each page's).
    project->page(master, true)->setModified();
    const SnapshotComposition second = snapshotComposition(*page);
    QVERIFY(second.result != first.result);
    preview->findItem(id)->setIcon(QIcon());
    panel()->refreshWebPage(master);
    QTRY_VERIFY(QFile::exists(second.resultPath()));
    QTRY_VERIFY(!preview->findItem(id)->icon().isNull());
    QCOMPARE(preview->findItem(id)->path(), second.resultPath());
    QTRY_VERIFY(!QFile::exists(first.resultPath()));
}

// A page added or deleted changes its own item only: every other item is
// the very item it was (the tree of a site of thousands of pages is not made
// again for one page), and the tree shows the order a listing from scratch
// shows, at the top level and inside a folder.
void TestPagePanel::newAndDeletedPagesTouchOnlyTheirItems_data()
{
    QTest::addColumn<bool>("inFolder");
    QTest::newRow("top level") << false;
    QTest::newRow("inside a folder") << true;
}

void TestPagePanel::newAndDeletedPagesTouchOnlyTheirItems()
{
    QFETCH(bool, inFolder);
    ScriptedAnswerer answers;
    WebProject *project = m_window->project();
    ResourcesPagesTreeView *tree = panel()->pagesTree();
    QTRY_VERIFY(!tree->isFilling());
    // Names on both sides of the one a new page gets, in mixed case.
    const QStringList names{QStringLiteral("Delta"), QStringLiteral("alpha"), QStringLiteral("Orchard"),
                            QStringLiteral("bravo")};
    QStringList made;
    for (int i = 0; i < names.size(); ++i) {
        made << project->createPage(false, false);
        QVERIFY(!made.last().isEmpty());
    }
    // Named (and moved) in the folder, then listed again: the items point at
    // the nodes replaced.
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY(tree->virtualFolder()->removeFile(made.at(i)));
        tree->virtualFolder()->addFile((inFolder ? QStringLiteral("Shelf/") : QString()) + names.at(i), made.at(i),
                                       false, 0);
    }
    tree->refreshAllItems();
    // A new page goes into the folder chosen in the tree.
    QTreeWidgetItem *current = tree->findItem(made.first());
    QVERIFY(current);
    tree->setCurrentItem(inFolder ? current->parent() : current);

    const auto verifyOnlyOneItemChanged = [&](const QList<QPair<QString, quint64>> &before, const QString &added,
                                              const QString &removed) {
        const QList<QPair<QString, quint64>> after = shownEntries(tree);
        QHash<QString, quint64> serials;
        for (const auto &entry : after)
            serials.insert(entry.first, entry.second);
        for (const auto &entry : before) {
            if (entry.first == removed) {
                QVERIFY2(!serials.contains(entry.first), qPrintable(entry.first));
                continue;
            }
            QVERIFY2(serials.value(entry.first) == entry.second, qPrintable(entry.first + " was made again"));
        }
        if (!added.isEmpty())
            QVERIFY(serials.contains(added));
        QCOMPARE(after.size(), before.size() + (added.isEmpty() ? 0 : 1) - (removed.isEmpty() ? 0 : 1));
        // The order is the one the whole tree listed again shows.
        const QStringList shown = shownKeys(tree);
        tree->refreshAllItems();
        QCOMPARE(shown, shownKeys(tree));
    };

    // The thumbnails of the folder shown: one comes or goes, in the tree's
    // order, and the others stay as they were made.
    PreviewPagesWidget *preview = panel()->preview();
    const auto verifyOnlyOneThumbnailChanged = [&](const QList<QPair<QString, QListWidgetItem *>> &before,
                                                   const QString &added, const QString &removed) {
        QTRY_VERIFY(!preview->isFilling());
        const QList<QPair<QString, QListWidgetItem *>> after = shownThumbnails(preview);
        QHash<QString, QListWidgetItem *> items;
        QStringList keys;
        for (const auto &[key, thumbnail] : after) {
            items.insert(key, thumbnail);
            keys << key;
        }
        QStringList expected;
        for (const auto &[key, thumbnail] : before) {
            if (key == removed) {
                QVERIFY2(!items.contains(key), qPrintable(key));
                continue;
            }
            QVERIFY2(items.value(key) == thumbnail, qPrintable(key + "'s thumbnail was made again"));
            expected << key;
        }
        if (!added.isEmpty())
            expected = pagesBeside(tree, added);
        QCOMPARE(keys, expected);
    };

    // The thumbnails of the folder chosen, as the panel shows them once
    // the user has chosen it.
    GlobalPageController *controller = m_window->findChild<GlobalPageController *>();
    QVERIFY(controller);
    controller->force_reloadPreview();
    QTRY_VERIFY(!preview->isFilling());
    const QList<QPair<QString, QListWidgetItem *>> thumbnailsBeforeNew = shownThumbnails(preview);
    const QList<QPair<QString, quint64>> beforeNew = shownEntries(tree);
    const QString added = project->createPage(false, false);
    QTRY_COMPARE(project->currentPageId(), added);
    QVERIFY(!added.isEmpty());
    VirtualTreeViewItem *item = tree->findItem(added);
    QVERIFY(item);
    QCOMPARE(item->displayName(), QStringLiteral("New page"));
    QCOMPARE(item->parent() ? item->parent()->text(0) : QString(), inFolder ? QStringLiteral("Shelf") : QString());
    verifyOnlyOneThumbnailChanged(thumbnailsBeforeNew, added, QString());
    verifyOnlyOneItemChanged(beforeNew, added, QString());

    QTRY_VERIFY(!preview->isFilling());
    const QList<QPair<QString, QListWidgetItem *>> thumbnailsBeforeDelete = shownThumbnails(preview);
    const QList<QPair<QString, quint64>> beforeDelete = shownEntries(tree);
    QVERIFY(project->deletePage(made.at(2), true) != made.at(2));
    QVERIFY(!tree->virtualFolder()->findFile(made.at(2)));
    verifyOnlyOneThumbnailChanged(thumbnailsBeforeDelete, QString(), made.at(2));
    verifyOnlyOneItemChanged(beforeDelete, QString(), made.at(2));

    for (const QString &id : std::as_const(made))
        if (id != made.at(2))
            project->deletePage(id, true);
    project->deletePage(added, true);
}

// The user clicks an item of a tree, then adds a page: the page is listed
// (and stored) in the folder of the page clicked, or in the folder clicked;
// with no current item in the pages tree (a template is being edited) it
// goes to the top level.
void TestPagePanel::newPageGoesWhereTheUserIs_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("folder");
    QTest::newRow("nothing selected (a template edited)") << QStringLiteral("template") << QString();
    QTest::newRow("a page at the top") << QStringLiteral("Top page") << QString();
    QTest::newRow("a page in a folder") << QStringLiteral("Shelf/Shelved") << QStringLiteral("Shelf/");
    QTest::newRow("a folder") << QStringLiteral("Shelf/") << QStringLiteral("Shelf/");
    QTest::newRow("a nested folder") << QStringLiteral("Shelf/Inner/") << QStringLiteral("Shelf/Inner/");
    QTest::newRow("a page in a nested folder") << QStringLiteral("Shelf/Inner/Deep") << QStringLiteral("Shelf/Inner/");
}

void TestPagePanel::newPageGoesWhereTheUserIs()
{
    QFETCH(QString, clicked);
    QFETCH(QString, folder);
    ScriptedAnswerer answers;
    WebProject *project = m_window->project();
    ResourcesPagesTreeView *tree = panel()->pagesTree();
    ResourcesPagesTreeView *templates = panel()->templatesTree();
    QTRY_VERIFY(!tree->isFilling());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // A folder opening is animated, and a tree ignores clicks while it plays.
    tree->setAnimated(false);
    const auto animated = qScopeGuard([tree] { tree->setAnimated(true); });

    // Three pages placed in the pages tree, one template.
    const QStringList places{QStringLiteral("Top page"), QStringLiteral("Shelf/Shelved"),
                             QStringLiteral("Shelf/Inner/Deep")};
    QHash<QString, QString> ids;
    for (const QString &place : places) {
        const QString id = project->createPage(false, false);
        QVERIFY(!id.isEmpty());
        ids.insert(place, id);
    }
    // Moved in the folder tree, then listed again: the items point at the
    // nodes replaced.
    for (const QString &place : places) {
        QVERIFY(tree->virtualFolder()->removeFile(ids.value(place)));
        tree->virtualFolder()->addFile(place, ids.value(place), false, 0);
    }
    tree->refreshAllItems();
    const QString templateId = project->createPage(true, false);
    QVERIFY(!templateId.isEmpty());
    QTRY_VERIFY(templates->findItem(templateId));

    // The item at a place, found by walking the shown names.
    const auto itemAt = [tree](const QString &place) -> QTreeWidgetItem * {
        QTreeWidgetItem *item = nullptr;
        for (const QString &name : place.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            QTreeWidgetItem *found = nullptr;
            const int count = item ? item->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < count && !found; ++i) {
                QTreeWidgetItem *child = item ? item->child(i) : tree->topLevelItem(i);
                if (child->text(0) == name)
                    found = child;
            }
            if (!found)
                return nullptr;
            item = found;
        }
        return item;
    };
    const auto click = [](QTreeWidget *view, QTreeWidgetItem *item) {
        view->scrollToItem(item);
        QTRY_VERIFY(view->itemAt(view->visualItemRect(item).center()) == item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
    };

    if (clicked == QLatin1String("template")) {
        click(templates, templates->findItem(templateId));
        QTRY_COMPARE(project->currentPageId(), templateId);
        QTRY_VERIFY(!tree->currentItem());
    } else {
        QTreeWidgetItem *item = itemAt(clicked);
        QVERIFY2(item, qPrintable(clicked));
        click(tree, item);
        QCOMPARE(tree->currentItem(), item);
        if (ids.contains(clicked))
            QTRY_COMPARE(project->currentPageId(), ids.value(clicked));
    }

    // "Add new page", as the header's button and the context menu give it.
    panel()->newPageAction()->trigger();
    QString added;
    QTRY_VERIFY((added = project->currentPageId()) != templateId && !ids.values().contains(added)
                && !added.isEmpty() && tree->findItem(added));
    QCOMPARE(tree->virtualFolder()->entryForFile(added).virtualPath(), folder);
    QCOMPARE(tree->virtualFolder()->entryForFile(added).virtualName(), QStringLiteral("New page"));
    QCOMPARE(static_cast<QTreeWidgetItem *>(tree->findItem(added)), itemAt(folder + QStringLiteral("New page")));
    // Its name is offered for editing; the user keeps it.
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && tree->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Return);

    for (const QString &id : std::as_const(ids))
        project->deletePage(id, true);
    project->deletePage(added, true);
    project->deletePage(templateId, true);
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    TestPagePanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pagepanel.moc"
