#include "ProfileSites.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"
#include "TestComponentKind.h"

#include "app/mainwindow/MainWindow.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ShellDialogs.h"
#include "app/services/ShellSiteTools.h"
#include "project/settings/FrameworkComponentSettings.h"
#include "app/view/PageViewArea.h"
#include "core/files/FileSystemUtil.h"
#include "project/account/PublicationSettings.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace {

// The profile and model dialogs as a test scripts them.
class FakeDialogs : public ShellDialogs
{
public:
    // The profile chosen at start. Tests that prepare sites or settings beforehand do so for this
    // same name, or the window would open another profile.
    QString login = QStringLiteral("anna");
    bool refuseProfile = false;
    bool goOnAfterRefusal = true;
    QString model;
    int modelQuestions = 0;

    // On acceptance only the chosen name is written and goOn keeps the caller's value; on refusal
    // goOn is written and the name is left alone.
    bool chooseProfile(QWidget *, bool &goOn, QString &chosen) override
    {
        if (refuseProfile) {
            goOn = goOnAfterRefusal;
            return false;
        }
        chosen = login;
        return true;
    }
    // Counts the questions and keeps the latest mode, so a test can check both that the model was
    // asked for once and in which mode.
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int mode) override
    {
        ++modelQuestions;
        lastMode = mode;
        return model;
    }
    bool authenticate(QWidget *, const QUrl &, const QString &) override { return false; }
    bool editPreferences(QWidget *, bool &) override
    {
        ++preferences;
        // The dialog stores what the user chose: here, the grid off.
        FrameworkComponentSettings grid = ApplicationSettings::instance().frameworkComponentSettings();
        // Works on a copy of the settings, so the change counts only once it is handed back with
        // setFrameworkComponentSettings(). The one-argument call leaves step and sensibility to
        // their defaults, which is the case preferencesSwitchTheGridOff() examines.
        grid.setMagneticGrid(false);
        ApplicationSettings::instance().setFrameworkComponentSettings(grid);
        return true;
    }
    int preferences = 0;
    bool editSiteProperties(QWidget *, const QString &, ProjectGeneralSettings &, ProjectLanguages &,
                            const QString &) override
    {
        return false;
    }
    void showAbout(QWidget *) override {}
    int lastMode = 0;
};

// Ownership goes to ShellDialogs, and the raw pointer is kept only for reading the counters. It
// must be taken before the move, which empties the unique_ptr, and is not to be used once
// cleanup() has installed null.
FakeDialogs *installFakes()
{
    auto dialogs = std::make_unique<FakeDialogs>();
    FakeDialogs *raw = dialogs.get();
    ShellDialogs::install(std::move(dialogs));
    return raw;
}

// The entries of a menu: object names of actions and sub-menus, "-" for separators.
QStringList entries(const QList<QAction *> &actions)
{
    QStringList names;
    for (QAction *action : actions) {
        // Separators are tested first because they are actions too, and would otherwise fall
        // through to the last branch and add their object name instead of the dash.
        if (action->isSeparator())
            names << "-";
        else if (action->menu())
            names << action->menu()->objectName();
        else
            names << action->objectName();
    }
    return names;
}

class FakeTranslator : public ShellTranslator
{
public:
    int made = 0;
    QString workFolder;
    // Qt::Window makes the widget a top-level window although it has a parent.
    // translatorWindowIsSingle() relies on both: it searches the top-level widgets for one whose
    // parent is the main window.
    QWidget *createWindow(QWidget *parent, const QString &work, const QString &, const QString &) override
    {
        ++made;
        workFolder = work;
        auto *window = new QWidget(parent, Qt::Window);
        return window;
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, calling init() and cleanup()
// around each test and around each data row. As the class is declared in a source file, its moc
// output has to be included at the end of that file.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuTrees_data();
    void menuTrees();
    void toolBarOrder();
    void insertionMenuGroups();
    void untranslatedKindName();
    void windowStateActions();
    void warningWithoutTitle();
    void firstStartMakesSiteFromEmptyModel();
    void siteSelectorAndRecentIndex_data();
    void siteSelectorAndRecentIndex();
    void unreadableSiteIsSetAside();
    void refusedSwitchKeepsSelection();
    void closingStoresGeometry();
    void translatorWindowIsSingle();
    void preferencesSwitchTheGridOff();

private:
    std::unique_ptr<MainWindow> startWindow();
    QTemporaryDir m_data;
    // Set anew by init() for each test or data row, and valid only until the matching cleanup().
    FakeDialogs *m_dialogs = nullptr;
};

void TestMainWindow::initTestCase()
{
    QVERIFY(m_data.isValid());
    // Has to come before any test reads or writes a profile, so that the files land in the
    // temporary folder.
    ApplicationSettings::setCustomDataFolder(m_data.path());
    // Checked once up front: firstStartMakesSiteFromEmptyModel() needs this model on disk, and a
    // missing one would otherwise show up there only as a timeout.
    QVERIFY(QFileInfo::exists(MainWindow::emptyModelFolder() + "web_project.xml"));
}

void TestMainWindow::init()
{
    m_dialogs = installFakes();
}

void TestMainWindow::cleanup()
{
    ShellDialogs::install(nullptr);
    // removeRecursively() deletes the folder itself as well, so it is made again under the same
    // path, which the settings still point to.
    QDir(m_data.path()).removeRecursively();
    QDir().mkpath(m_data.path());
    // The settings object lives on from test to test, so geometry stored by a closed window would
    // reach the next one. Emptying it also lets closingStoresGeometry() take non-empty geometry as
    // proof that its own window stored it.
    ApplicationSettings::instance().setWindowGeometry(QByteArray());
}

// Returns as soon as the window is shown, while opening a site goes on in the event loop. Callers
// therefore wait with QTRY_VERIFY_WITH_TIMEOUT before they look at the project.
std::unique_ptr<MainWindow> TestMainWindow::startWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    return window;
}

void TestMainWindow::menuTrees_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("files") << "menu_Files"
                           << QStringList{"actionUsers_management", "actionEdit_current_user", "-",
                                          "action_newWebSite", "aBackupWebSite", "aRestoreWebSite", "-",
                                          "aImportWebSite", "-", "actionQuit"};
    QTest::newRow("web site") << "menuWeb_site"
                              << QStringList{"actionSite_properties", "actionTest_website", "actionPublish_Website",
                                             "actionVisit_website", "-", "actionImages_explorer",
                                             "actionFiles_explorer", "actionThemeEditor", "-",
                                             "actionPut_web_site_as_principal_site", "-",
                                             "actionRefresh_all_website"};
    QTest::newRow("view") << "menuView"
                          << QStringList{"actionActivate_magnetism_between_elements", "actionActivate_magnetic_grid",
                                         "-", "actionShow_Undo_History", "-", "actionZoom_Initial", "actionZoom_In",
                                         "actionZoom_Out", "-", "actionShow_maximized", "actionShow_normal"};
    QTest::newRow("tools") << "menuTools"
                           << QStringList{"action_Preferences", "-", "actionWeb_space_management",
                                          "actionBlogs_comment_management", "-", "menuHelp_Pavoline_community"};
    QTest::newRow("community") << "menuHelp_Pavoline_community" << QStringList{"aTraductor"};
    QTest::newRow("help") << "menu_Help"
                          << QStringList{"aHelpSystem", "actionVisit_portal", "actionApplication_update",
                                         "action_About"};
    QTest::newRow("menu bar") << "menuBar"
                              << QStringList{"menu_Files", "menuEdition", "menuInsertion", "menuDisposition",
                                             "menuWeb_site", "menuPages_Masters", "menuView", "menuTools",
                                             "menu_Help"};
}

void TestMainWindow::menuTrees()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, expected);
    MainWindow window;
    // Looked up as QWidget because the rows name both menus and the menu bar, and QWidget is their
    // common base with actions().
    auto *widget = window.findChild<QWidget *>(menu);
    QVERIFY2(widget, qPrintable(menu));
    QCOMPARE(entries(widget->actions()), expected);
}

void TestMainWindow::toolBarOrder()
{
    MainWindow window;
    auto *bar = window.findChild<QToolBar *>("mainToolBar");
    QVERIFY(bar);
    QCOMPARE(entries(bar->actions()),
             (QStringList{"actionSave_page", "actionImages_explorer", "actionFiles_explorer", "-",
                          "actionTmsrlDataButton", "actionTmsrlDataImage", "actionTmsrlDataText",
                          "actionTmsrlDataPhotoAlbum", "actionAddComponent", "-", "actionTest_website",
                          "actionPublish_Website", "actionVisit_website"}));
    QCOMPARE(window.findChild<QAction *>("actionSave_page")->shortcut(), QKeySequence("Ctrl+S"));
    QCOMPARE(window.findChild<QAction *>("actionShow_Undo_History")->shortcut(), QKeySequence("Shift+Ctrl+H"));
    // The pages menu carries the panel's commands, then saving, the
    // properties and the way back and forth through the pages opened.
    const QStringList pages = entries(window.findChild<QMenu *>("menuPages_Masters")->actions());
    // Only the last seven entries are compared by name. With the total of 11 checked below, mid(11
    // - 7) starts at index 4, which leaves four entries for the panel's commands.
    QCOMPARE(pages.mid(pages.size() - 7), (QStringList{"-", "actionSave_page", "-", "actionPage_properties", "-",
                                                       "actionPrevious_page", "actionNext_page"}));
    QCOMPARE(pages.size(), 11);
}

void TestMainWindow::insertionMenuGroups()
{
    MainWindow window;
    auto *menu = window.findChild<QMenu *>("menuInsertion");
    QStringList kinds;
    // Compares the class name carried in each action's data, not its object name, since that is
    // what identifies the kind to insert.
    for (QAction *action : menu->actions())
        kinds << (action->isSeparator() ? QStringLiteral("-") : action->data().toString());
    QCOMPARE(kinds, (QStringList{"TmsrlDataImage", "TmsrlDataText", "TmsrlDataColorZone", "TmsrlDataButton",
                                 "TmsrlDataPhotoAlbum", "TmsrlDataDynMenu", "-", "TmsrlDataSearchEngine",
                                 "TmsrlDataMarketPlace", "TmsrlDataForm", "-", "TmsrlDataSound", "TmsrlDataVideo",
                                 "TmsrlDataFlash", "-", "TmsrlDataAnchor", "TmsrlDataFrame", "TmsrlDataHtml",
                                 "TmsrlDataCounter"}));
    // The 16 are the kinds listed above without the separators: 6 + 3 + 3 + 4. The same number
    // after the refill shows that actions were reused and not registered twice.
    QCOMPARE(window.namedActions().actionsOfGroup("components_class_v3").size(), 16);
    QVERIFY(window.namedActions().action("page_properties"));
    // A refill finds the kinds again and registers nothing new.
    window.rebuildEditMenus();
    QCOMPARE(window.namedActions().actionsOfGroup("components_class_v3").size(), 16);
    // The tool bar's kinds carry the insertion action's class and tool tip.
    QAction *text = window.findChild<QAction *>("actionTmsrlDataText");
    QCOMPARE(text->data().toString(), QStringLiteral("TmsrlDataText"));
    QCOMPARE(text->toolTip(), window.namedActions().action("TmsrlDataText")->toolTip());
    QCOMPARE(text->iconText(), QStringLiteral("Text"));
}

void TestMainWindow::untranslatedKindName()
{
    // A kind whose module has no translated name shows its class name marked.
    XmlMapping::registerClass("TmsrlDataVideo", []() -> XmlMapping * { return new TmsrlDataTestBox; });
    // And a kind whose data cannot be made (every listed kind exists now).
    XmlMapping::registerClass("TmsrlDataCounter", []() -> XmlMapping * { return nullptr; });
    MainWindow window;
    QAction *video = window.namedActions().action("TmsrlDataVideo");
    QCOMPARE(video->text(), QStringLiteral("*TmsrlDataVideo *(untranslated)"));
    QCOMPARE(video->toolTip(), QStringLiteral("Add *TmsrlDataVideo *(untranslated)"));
    // A kind that cannot be made still has its entry, without a name.
    QAction *counter = window.namedActions().action("TmsrlDataCounter");
    QCOMPARE(counter->text(), QString());
    // The tool tip is "Add " followed by the kind's name, so an empty name leaves the prefix with
    // its trailing space.
    QCOMPARE(counter->toolTip(), QStringLiteral("Add "));
}

void TestMainWindow::windowStateActions()
{
    MainWindow window;
    QAction *normal = window.findChild<QAction *>("actionShow_normal");
    QAction *maximized = window.findChild<QAction *>("actionShow_maximized");
    // What is tested is the visibility of the two menu actions, not of the window: each is offered
    // only while the window is in the other state.
    QVERIFY(!normal->isVisible());
    QVERIFY(maximized->isVisible());
    window.showMaximized();
    QVERIFY(normal->isVisible());
    QVERIFY(!maximized->isVisible());
    window.showNormal();
    QVERIFY(!normal->isVisible());
}

void TestMainWindow::warningWithoutTitle()
{
    ScriptedAnswerer answers;
    // The answer is queued before the call because displayWarning() has put its question and
    // received the reply by the time it returns.
    answers.pushCode(QDialogButtonBox::Ok);
    MainWindow window;
    window.displayWarning(QString(), "Something happened");
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().first().title, QStringLiteral("Pavoline"));
    QVERIFY(answers.asked().first().text.contains("Something happened"));
}

void TestMainWindow::firstStartMakesSiteFromEmptyModel()
{
    ScriptedAnswerer answers;
    std::unique_ptr<MainWindow> window = startWindow();
    // Waits for the current page as well as the site, since the page checks below need both. The
    // 20000 ms are an upper limit; polling stops as soon as the condition holds.
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->project()->currentPageId().isEmpty(), 20000);
    WebProject *project = window->project();
    QCOMPARE(m_dialogs->modelQuestions, 1);
    QCOMPARE(m_dialogs->lastMode, 20);
    QCOMPARE(window->selection().login(), QStringLiteral("anna"));
    QCOMPARE(ApplicationSettings::instance().recentUser(), QStringLiteral("anna"));
    // The site holds the model's pages and shows its home page.
    const QString folder = project->context().folder();
    QVERIFY(QFileInfo::exists(folder + "web_project.xml"));
    QVERIFY(!QDir(folder + "web_pages").entryList({"*.wpml"}).isEmpty());
    QVERIFY(QDir(folder + "resources/images").exists());
    // Compared with the home page recorded in the new site's own context, so the test does not
    // depend on the model's page ids.
    QCOMPARE(project->currentPageId(), project->context().homePageId());
    // A site made from scratch renders in HTML, in memory and in its file.
    QVERIFY(!project->generalSettings().hasWebRenderingFlash);
    QFile stored(folder + "web_project.xml");
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(stored.readAll().contains("<has_web_rendering_flash val=\"false\"/>"));
    // The title counts sites from 1 while the selection counts from 0, so index 0 reads n°1.
    QCOMPARE(window->windowTitle(), QStringLiteral("[*] Pavoline site n°1 ( anna )"));
    // With a single site there is nothing to choose, so the selector is hidden;
    // siteSelectorAndRecentIndex() covers the opposite case with three sites.
    QVERIFY(window->siteSelector()->isHidden());
    QVERIFY2(window->isMaximized() || (window->windowState() & Qt::WindowMaximized), "first start is maximised");
    // No answer was scripted, so a first start has to get through without putting any message box
    // to the user.
    QCOMPARE(answers.unanswered(), 0);
}

void TestMainWindow::siteSelectorAndRecentIndex_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("opened");
    // Three sites have the indexes 0 to 2, so 2 is the highest stored value that is taken as it
    // is.
    QTest::newRow("third of three") << 2 << 2;
    // An index outside the range, here 7 and below -3, falls back to the first site and not to the
    // nearest valid one.
    QTest::newRow("beyond the sites") << 7 << 0;
    QTest::newRow("negative") << -3 << 0;
}

void TestMainWindow::siteSelectorAndRecentIndex()
{
    QFETCH(int, stored);
    QFETCH(int, opened);
    writeProfileSites("anna", 3);
    std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings("anna", true);
    // Stored before the window starts, as the window reads it when choosing which site to open.
    user->setRecentWebsiteIndex(stored);
    ScriptedAnswerer answers;
    std::unique_ptr<MainWindow> window = startWindow();
    // The selected index is part of the condition, so the checks below run only after the
    // selection has settled on the expected site and opening has finished.
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->isOpeningSite() && window->selection().siteIndex() == opened, 20000);
    QCOMPARE(window->siteSelector()->count(), 3);
    QVERIFY(!window->siteSelector()->isHidden());
    QCOMPARE(window->siteSelector()->currentIndex(), opened);
    // The index really opened is written back: a stored 7 or -3 has become 0 by now.
    QCOMPARE(user->recentWebsiteIndex(), opened);
    QCOMPARE(window->windowTitle(), QStringLiteral("[*] Pavoline site n°%1 ( anna )").arg(opened + 1));
}

void TestMainWindow::unreadableSiteIsSetAside()
{
    writeProfileSites("anna", 1);
    // A site whose project file exists but is not a project.
    UserWebSite probe;
    std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings("anna", true);
    PublicationProfile profile;
    QVERIFY(profile.build(user->publicationSettings()));
    QVERIFY(probe.assign("anna", profile));
    QVERIFY(probe.selectSite(0));
    const QString projectFile = probe.projectFilePath();
    QVERIFY(FileSystemUtil::createPathFolders(projectFile));
    QFile damaged(projectFile);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("<web_project><broken");
    // Closing flushes the text to disk; the window started below must find the complete damaged
    // content.
    damaged.close();

    ScriptedAnswerer answers;
    // Answers the one warning expected about the damaged site, after which the start goes on and
    // still ends with an open site.
    answers.pushCode(QDialogButtonBox::Ok);
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->project()->currentPageId().isEmpty(),
                             20000);
    // The damaged file is kept in the profile's backups, untouched.
    const QStringList kept = QDir(user->backupFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Must precede the uses of kept.first(): a failed QCOMPARE leaves the function, so the list is
    // known to hold one entry from here on.
    QCOMPARE(kept.size(), 1);
    QFile keptFile(user->backupFolder() + kept.first() + "/web_project.xml");
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    QCOMPARE(keptFile.readAll(), QByteArray("<web_project><broken"));
    QCOMPARE(answers.asked().size(), 1);
    // The warning has to name the backup folder, so the user can find the file that was set aside.
    QVERIFY(answers.asked().first().informativeText.contains(kept.first()));
}

void TestMainWindow::refusedSwitchKeepsSelection()
{
    writeProfileSites("anna", 2);
    ScriptedAnswerer answers;
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->project()->currentPageId().isEmpty(), 20000);
    WebProject *project = window->project();
    const QString firstFolder = project->context().folder();
    QCOMPARE(window->selection().siteIndex(), 0);

    // The page view refuses to let its page go.
    QObject::connect(project, &WebProject::sig_ConfirmationClosingCurrentPage, project,
                     [](bool &accept, bool &) { accept = false; }, Qt::DirectConnection);
    window->changeWebSite(1);
    // Lets the event loop run, so that a switch put off until later would have happened before the
    // checks. They then cover each place that holds the current site: project, selection,
    // selector, stored index and title.
    QTest::qWait(100);
    QCOMPARE(project->context().folder(), firstFolder);
    QCOMPARE(window->selection().siteIndex(), 0);
    QCOMPARE(window->selectedSiteIndex(), 0);
    QCOMPARE(window->siteSelector()->currentIndex(), 0);
    QCOMPARE(ApplicationSettings::instance().userSettings("anna")->recentWebsiteIndex(), 0);
    QCOMPARE(window->windowTitle(), QStringLiteral("[*] Pavoline site n°1 ( anna )"));
}

void TestMainWindow::closingStoresGeometry()
{
    ScriptedAnswerer answers;
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->isOpeningSite(), 20000);
    // Taken while the site is open, because the file is examined after the window has closed.
    const QString projectFile = window->project()->context().folder() + "web_project.xml";
    window->resize(640, 480);
    QVERIFY(window->close());
    QVERIFY(!ApplicationSettings::instance().windowGeometry().isEmpty());
    QVERIFY(QFileInfo::exists(ApplicationSettings::settingsFilePath()));
    QVERIFY(QFileInfo::exists(UserSettings::userFile("anna")));
    // What the program wrote is well-formed for an independent reader.
    REQUIRE_TOOL("xmllint");
    for (const QString &file : {ApplicationSettings::settingsFilePath(), UserSettings::userFile("anna"), projectFile}) {
        // With --noout xmllint parses the file without printing it, and its exit code is 0 only if
        // the XML is well-formed.
        const auto check = TestTools::run("xmllint", {"--noout", file});
        QVERIFY2(check.exitCode == 0, qPrintable(file + ": " + QString::fromUtf8(check.err)));
    }
}

void TestMainWindow::translatorWindowIsSingle()
{
    auto translator = std::make_unique<FakeTranslator>();
    FakeTranslator *fake = translator.get();
    ShellTranslator::install(std::move(translator));
    MainWindow window;
    window.on_aTraductor_triggered();
    window.on_aTraductor_triggered();
    // The second trigger came while the first window was still open, so it must not have asked for
    // another.
    QCOMPARE(fake->made, 1);
    QCOMPARE(fake->workFolder, ApplicationSettings::dataFolder() + "~internal/translations/");
    // Closing the window makes the command work again.
    QWidget *opened = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->parentWidget() == &window && w->isVisible())
            opened = w;
    QVERIFY(opened);
    opened->close();
    // A deleteLater() is carried out only when the event loop handles it, and none runs here.
    // Sending the deferred deletions by hand makes sure a window deleted on closing is gone before
    // the command is tried again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.on_aTraductor_triggered();
    QCOMPARE(fake->made, 2);
    // cleanup() resets only the dialogs, so this test takes its translator out itself. The fake
    // pointer must not be used after this.
    ShellTranslator::install(nullptr);
}

void TestMainWindow::preferencesSwitchTheGridOff()
{
    FrameworkComponentSettings grid = ApplicationSettings::instance().frameworkComponentSettings();
    // Uses values unlike the -1 defaults, so the last checks can tell kept values from overwritten
    // ones. They are stored before the window is built because its view takes them over at
    // construction.
    grid.setMagneticGrid(true, 25, 7);
    ApplicationSettings::instance().setFrameworkComponentSettings(grid);
    MainWindow window;
    PageViewArea *view = window.findChild<PageViewArea *>("graphicsView");
    QVERIFY(view->gridAttraction());
    QCOMPARE(view->gridStep(), 25);
    QVERIFY(window.findChild<QAction *>("actionActivate_magnetic_grid")->isChecked());
    window.editAppPreferences();
    QCOMPARE(m_dialogs->preferences, 1);
    // Off, with -1 for step and sensibility: the view keeps its values for later.
    QVERIFY(!view->gridAttraction());
    // Had the dialog's -1 been passed on to the view, this would read -1 and switching the grid on
    // again would have no usable step.
    QCOMPARE(view->gridStep(), 25);
    QCOMPARE(view->gridSensibility(), 7);
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // The environment is changed before QApplication exists and before any settings are read, so
    // that paths derived from it lead into the temporary home and not the real one.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    // Created after the application, as its tests build widgets, and destroyed before it. The
    // temporary home, declared first, is removed last.
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mainwindow.moc"
