#include "app/mainwindow/MainWindow.h"

#include "app/loader/PageRewriteDialog.h"
#include "app/loader/ProjectLoaderDialog.h"
#include "app/pages/GlobalPageController.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/sites/ClosedSite.h"
#include "app/start/InterfaceLanguage.h"
#include "app/view/PageViewArea.h"
#include "core/browser/QvBrowserLauncher.h"
#include "core/files/CheckedSave.h"
#include "core/files/LaterSync.h"
#include "core/image/AsyncImageFactory.h"
#include "core/locale/Translators.h"
#include "generation/sitefiles/SitemapWriter.h"
#include "model/sitedata/SiteDataFile.h"
#include "model/sitedata/SitemapFile.h"
#include "project/general/SafeFileName.h"
#include "project/core/PageRewrite.h"
#include "project/core/WebProject.h"
#include "project/core/WebProjectSignals.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/FrameworkComponentSettings.h"
#include "project/settings/UserSettings.h"
#include "help/TamsorelHelp.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLockFile>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_selection(std::make_unique<UserWebSite>())
{
    m_ui.setupUi(this);
    setUnifiedTitleAndToolBarOnMac(true);

    m_browser = new QvBrowserLauncher(this);
    m_selectedSiteIndex = -1;
    TamsorelHelp::setParentWidget(this);
    m_ui.actionVisit_portal->setIcon(QApplication::windowIcon());

    m_pageController = new GlobalPageController(this);
    takeNewProject();

    m_ui.page_panel->setup(true, m_pageController, &m_currentLanguage);

    m_siteSelector = new QComboBox(this);
    m_siteSelector->setObjectName(QStringLiteral("site_selector"));
    m_siteSelector->hide();
    m_siteSelector->setMinimumSize(70, 25);
    QFont font = m_siteSelector->font();
    font.setPointSizeF(pointsBesideSystemFont(11));
    m_siteSelector->setFont(font);
    connect(m_siteSelector, &QComboBox::activated, this, &MainWindow::changeWebSite);
    m_ui.page_panel->addWidget(m_siteSelector);

    PageViewArea *view = m_ui.graphicsView;
    view->init(this);
    // The canvas draws copies of the master page's components: shown again.
    connect(m_pageController, &GlobalPageController::sig_masterMenusRelabelled, this,
            [this] { m_ui.graphicsView->reloadCurrentPage(); });
    rebuildEditMenus();
    view->setPagePropertiesAction(m_ui.actionPage_properties);

    connect(m_ui.page_panel, &WebPageSelectorControl::langChanged, view, &PageViewArea::onSelectorLangChanged);
    connect(m_ui.page_panel, &WebPageSelectorControl::langDialogSettingsRequired, view,
            &PageViewArea::editPageProperties_langTab);
    view->setCurrentLanguageSource(&m_currentLanguage);
    connect(m_ui.actionPage_properties, &QAction::triggered, view, &PageViewArea::editPageProperties);
    connect(view, &PageViewArea::pagePropertiesChanged, this, &MainWindow::onPageSettingsChanged);
    connect(view, &PageViewArea::sig_snapShotWebPageChanged, m_ui.page_panel,
            &WebPageSelectorControl::refreshWebPage);
    // The title shows the page's unsaved changes where it has their marker
    // (a site chosen); a title without one has nothing to show them with.
    connect(view, &PageViewArea::modified, this, [this](bool modified) {
        if (windowTitle().contains(QLatin1String("[*]")))
            setWindowModified(modified);
    });
    connect(view, &PageViewArea::modified, m_ui.actionSave_page, &QAction::setEnabled);
    m_ui.actionSave_page->setEnabled(view->isModified());

    m_ui.splitter->setSizes({170, 2000});
    setContextMenuPolicy(Qt::NoContextMenu);

    connect(m_ui.actionPrevious_page, &QAction::triggered, this, &MainWindow::goPrev);
    connect(m_ui.actionNext_page, &QAction::triggered, this, &MainWindow::goNext);

    connectActions();
    m_namedActions.registerAction(QStringLiteral("page_properties"), m_ui.actionPage_properties);

    applyMagnetismSettings();

    m_ui.actionShow_Undo_History->setShortcut(QKeySequence(QStringLiteral("SHIFT+CTRL+H")));
    connect(m_ui.actionShow_Undo_History, &QAction::triggered, view, &PageViewArea::showUndoHistory);

    connectToolBarComponents();
    updateWindowStateActions();
    refreshTexts(false);

    ResourcesShell::setMainWindow(this);
    // A master page's save rewrites every page built on it, a rebuild every
    // page: in a worker, behind a modal progress, never freezing the window.
    PageRewrite::setRewriter([window = QPointer<MainWindow>(this)](WebProject &site, const PageRewrite::Listing &pages,
                                                                   PageRewrite::Mode mode,
                                                                   const PageRewrite::LanguageStarts &starts) {
        PageRewriteDialog::rewrite(window.data(), site, pages, mode, starts);
    });
    QTimer::singleShot(0, this, &MainWindow::startApplication);
}

MainWindow::~MainWindow()
{
    // A site still being read belongs to the loader's thread: it ends (at its
    // next page, or at the end of a refresh) before the project goes. The
    // box, a child, would otherwise wait for it only after the project it
    // reads was destroyed.
    if (m_loader) {
        m_loader->requestStop();
        delete m_loader.data();
    }
    if (ResourcesShell::mainWindow() == this) {
        ResourcesShell::setMainWindow(nullptr);
        PageRewrite::setRewriter({});
    }
    // The project goes before the widgets it talks to: it tells them nothing
    // more, as when the program ends. It is destroyed by a worker, as at a
    // site switch: here it waited for its own workers' threads to end, a
    // pause of the window that grew with the machine's load. The widgets are
    // handed an empty project first, so that none of them reaches the one
    // going; that one goes here, with nothing of a site in it.
    if (m_project)
        m_project->release();
    ClosedSite::letGo(takeNewProject(nullptr));
    if (m_pageController)
        m_pageController->setProject(nullptr);
    m_project->release();
    m_project.reset();
}

std::unique_ptr<WebProject> MainWindow::takeNewProject(std::unique_ptr<WebProject> next)
{
    // The new project is the window's before the old one goes, so that
    // nothing asks the window for its site and finds none, or the closed one.
    if (!next)
        next = std::make_unique<WebProject>();
    std::unique_ptr<WebProject> closed = std::exchange(m_project, std::move(next));
    WebProject *project = m_project.get();
    // The site is open under the window's profile.
    project->setUserSettings(currentUserSettings());
    // Dialogs and sheets opened from the window work on its site.
    WidgetSite::lend(this, project);
    if (closed)
        disconnect(closed.get(), nullptr, this, nullptr);

    connectWebProjectSignals(project, this, m_ui.graphicsView);

    WebPageHistory &history = project->pageHistory();
    m_ui.actionPrevious_page->setEnabled(false);
    m_ui.actionNext_page->setEnabled(false);
    connect(&history, &WebPageHistory::enabledPrev, m_ui.actionPrevious_page, &QAction::setEnabled);
    connect(&history, &WebPageHistory::enabledNext, m_ui.actionNext_page, &QAction::setEnabled);
    if (m_pageController)
        m_pageController->setProject(project);
    return closed;
}

void MainWindow::connectActions()
{
    connect(m_ui.action_newWebSite, &QAction::triggered, this, &MainWindow::newProject);
    connect(m_ui.actionEdit_current_user, &QAction::triggered, this, &MainWindow::editCurrentUser);
    connect(m_ui.actionUsers_management, &QAction::triggered, this, &MainWindow::changeIdentity);
    connect(m_ui.actionQuit, &QAction::triggered, qApp, &QApplication::closeAllWindows);
    connect(m_ui.aBackupWebSite, &QAction::triggered, this, &MainWindow::on_aBackupWebSite_triggered);
    connect(m_ui.aRestoreWebSite, &QAction::triggered, this, &MainWindow::on_aRestoreWebSite_triggered);
    connect(m_ui.aImportWebSite, &QAction::triggered, this, &MainWindow::on_aImportWebSite_triggered);

    connect(m_ui.actionSave_page, &QAction::triggered, this, &MainWindow::save);
    connect(m_ui.actionSite_properties, &QAction::triggered, this,
            qOverload<>(&MainWindow::editWebSiteProperties));
    connect(m_ui.actionTest_website, &QAction::triggered, this, &MainWindow::previewSite);
    connect(m_ui.actionPublish_Website, &QAction::triggered, this, &MainWindow::webSynchronization);
    connect(m_ui.actionVisit_website, &QAction::triggered, this, &MainWindow::visitCurrentSite);
    connect(m_ui.actionImages_explorer, &QAction::triggered, this, &MainWindow::launchImageExplorer);
    connect(m_ui.actionFiles_explorer, &QAction::triggered, this, &MainWindow::launchFileExplorer);
    connect(m_ui.actionThemeEditor, &QAction::triggered, this, &MainWindow::on_actionThemeEditor_triggered);
    connect(m_ui.actionPut_web_site_as_principal_site, &QAction::triggered, this,
            &MainWindow::putCurrentSiteAsGlobalHomePage);
    connect(m_ui.actionRefresh_all_website, &QAction::triggered, this, &MainWindow::refreshWebSite);

    connect(m_ui.action_Preferences, &QAction::triggered, this, &MainWindow::editAppPreferences);
    connect(m_ui.actionWeb_space_management, &QAction::triggered, this, &MainWindow::onManageWebSite);
    connect(m_ui.actionBlogs_comment_management, &QAction::triggered, this,
            &MainWindow::managementCommentsOfBlogsComponents);
    connect(m_ui.aTraductor, &QAction::triggered, this, &MainWindow::on_aTraductor_triggered);

    connect(m_ui.aHelpSystem, &QAction::triggered, this, &MainWindow::on_aHelpSystem_triggered);
    connect(m_ui.actionVisit_portal, &QAction::triggered, this, &MainWindow::visitCorporatePortal);
    connect(m_ui.actionApplication_update, &QAction::triggered, this,
            qOverload<>(&MainWindow::launchCheckingApplicationUpdate));
    connect(m_ui.action_About, &QAction::triggered, this, &MainWindow::about);

    connect(m_ui.actionShow_normal, &QAction::triggered, this, &MainWindow::showNormal);
    connect(m_ui.actionShow_maximized, &QAction::triggered, this, &MainWindow::showMaximized);
    connect(m_ui.actionZoom_Initial, &QAction::triggered, this, &MainWindow::showZoomInitial);
    connect(m_ui.actionZoom_In, &QAction::triggered, this, &MainWindow::showZoomIn);
    connect(m_ui.actionZoom_Out, &QAction::triggered, this, &MainWindow::showZoomOut);
    connect(m_ui.menuEdition, &QMenu::aboutToShow, this, &MainWindow::on_menuEdition_aboutToShow);

    // "Pages / Masters": the panel's page commands, then saving and properties,
    // then going back and forward through the pages opened, where a user
    // looks for it and with a browser's keys.
    WebPageSelectorControl *panel = m_ui.page_panel;
    for (QAction *action : {panel->newPageAction(), panel->newTemplateAction(), panel->homePageAction(),
                            panel->removeAction()})
        if (action)
            m_ui.menuPages_Masters->addAction(action);
    m_ui.menuPages_Masters->addSeparator();
    m_ui.menuPages_Masters->addAction(m_ui.actionSave_page);
    m_ui.menuPages_Masters->addSeparator();
    m_ui.menuPages_Masters->addAction(m_ui.actionPage_properties);
    m_ui.menuPages_Masters->addSeparator();
    m_ui.menuPages_Masters->addAction(m_ui.actionPrevious_page);
    m_ui.menuPages_Masters->addAction(m_ui.actionNext_page);
}

void MainWindow::applyMagnetismSettings()
{
    const FrameworkComponentSettings settings = ApplicationSettings::instance().frameworkComponentSettings();
    PageViewArea *view = m_ui.graphicsView;
    connect(m_ui.actionActivate_magnetic_grid, &QAction::toggled, this, &MainWindow::switchStateMagneticGrid);
    if (settings.isMagneticGridEnabled())
        m_ui.actionActivate_magnetic_grid->setChecked(true);
    view->enableGridAttraction(settings.isMagneticGridEnabled(), settings.gridStep(), settings.gridSensibility());
    connect(m_ui.actionActivate_magnetism_between_elements, &QAction::toggled, this,
            &MainWindow::switchStateInterComponentAttraction);
    if (settings.isComponentAttractionEnabled())
        m_ui.actionActivate_magnetism_between_elements->setChecked(true);
    view->enableAttractionInterComponents(settings.isComponentAttractionEnabled());
}

std::shared_ptr<UserSettings> MainWindow::currentUserSettings(bool create) const
{
    const QString login = selection().login();
    if (login.isEmpty())
        return nullptr;
    return ApplicationSettings::instance().userSettings(login, create);
}

bool MainWindow::isPageSaved() const
{
    return !m_ui.graphicsView->isModified();
}

void MainWindow::holdProfileLock(std::unique_ptr<QLockFile> lock)
{
    m_profileLock = std::move(lock);
}

bool MainWindow::requireSavedPage()
{
    if (isPageWritten())
        return true;
    StylizedMessageBox::showMessage(this, windowTitle(), tr("page have to be saved to perform this operation"),
                                    tr("Save the current page and retry."), QString(), QDialogButtonBox::Ok);
    return false;
}

void MainWindow::updateWindowTitle()
{
    if (m_selectedSiteIndex >= 0 && selection().siteIndex() >= 0)
    {
        setWindowTitle(QStringLiteral("[*] ")
                       + tr("%1 site n°%3 ( %2 )")
                             .arg(QApplication::applicationName(), profileDisplayName(selection().login()),
                                  QString::number(m_selectedSiteIndex + 1)));
        setWindowModified(m_ui.graphicsView && m_ui.graphicsView->isModified());
    } else
        setWindowTitle(QApplication::applicationName());
}

void MainWindow::refreshTexts(bool retranslateForm)
{
    if (retranslateForm)
        m_ui.retranslateUi(this);
    rebuildEditMenus();
    updateWindowTitle();
    const QString home = m_project ? selection().homePageUrl(*m_project, false) : QString();
    m_ui.actionVisit_website->setToolTip(tr("tooltip_visit_current_site %1").arg(home));
    for (QAction *action : m_ui.mainToolBar->actions())
        if (QAction *named = m_namedActions.action(action->objectName().mid(6)))
            action->setToolTip(named->toolTip());
    m_ui.graphicsView->reinitialize();
    m_ui.page_panel->retranslate();
    m_siteSelector->setToolTip(tr("tooltip_choose_web_site"));
    // The account's sites are numbered in the interface's words
    // (refreshUserSites()).
    for (int i = 0; i < m_siteSelector->count(); ++i)
        m_siteSelector->setItemText(i, tr("Site %1").arg(i + 1));
}

void MainWindow::retranslateApplication(const QString &lang)
{
    qDebug("trans: %s", qPrintable(lang));
    setSupportedLanguages(InterfaceLanguage::interfaceLanguages());
    ApplicationSettings &settings = ApplicationSettings::instance();
    settings.setApplicationLanguage(lang);
    if (m_project)
        if (SiteDataFile *messages = m_project->element(QStringLiteral("common_message_container")))
            messages->touch();
    InterfaceLanguage::loadCatalogues(lang, {QStringLiteral("app_"), QStringLiteral("quorvel_"),
                                             QStringLiteral("qt_"), QStringLiteral("qt_help_")});
    settings.save();
    refreshTexts(true);
}

void MainWindow::switchStateMagneticGrid(bool on)
{
    PageViewArea *view = m_ui.graphicsView;
    view->enableGridAttraction(on, -1, -1);
    FrameworkComponentSettings settings = ApplicationSettings::instance().frameworkComponentSettings();
    settings.setMagneticGrid(on);
    ApplicationSettings::instance().setFrameworkComponentSettings(settings);
}

void MainWindow::switchStateInterComponentAttraction(bool on)
{
    m_ui.graphicsView->enableAttractionInterComponents(on);
    FrameworkComponentSettings settings = ApplicationSettings::instance().frameworkComponentSettings();
    settings.setComponentAttraction(on);
    ApplicationSettings::instance().setFrameworkComponentSettings(settings);
}

void MainWindow::onPageSettingsChanged()
{
    m_ui.page_panel->setPageMultilanguage(m_ui.graphicsView->currentPageMultilanguage());
}

void MainWindow::showNormal()
{
    QMainWindow::showNormal();
    updateWindowStateActions();
}

void MainWindow::showMaximized()
{
    QMainWindow::showMaximized();
    updateWindowStateActions();
}

void MainWindow::updateWindowStateActions()
{
    const bool maximized = isMaximized() || (windowState() & Qt::WindowMaximized);
    m_ui.actionShow_normal->setVisible(maximized);
    m_ui.actionShow_maximized->setVisible(!maximized);
}

void MainWindow::showZoomInitial() { m_ui.graphicsView->resetZoom(); }
void MainWindow::showZoomIn() { m_ui.graphicsView->zoomIn(); }
void MainWindow::showZoomOut() { m_ui.graphicsView->zoomOut(); }

void MainWindow::onPageSaved(const QString &) {}

void MainWindow::on_menuEdition_aboutToShow()
{
    setFocus(Qt::OtherFocusReason);
}

void MainWindow::goPrev()
{
    if (WebProject *project = m_project.get()) {
        const QString id = project->pageHistory().goPrev();
        if (!id.isEmpty())
            project->openPageInBackground(id, false);
    }
}

void MainWindow::goNext()
{
    if (WebProject *project = m_project.get()) {
        const QString id = project->pageHistory().goNext();
        if (!id.isEmpty())
            project->openPageInBackground(id, false);
    }
}

void MainWindow::save()
{
    WebProject *project = m_project.get();
    if (!project)
        return;
    SitemapWriter::setSiteAddress(*project, selection().siteUrl(*project, false, QString()));
    if (m_ui.graphicsView->isModified()) {
        // Each failure was told to the user; the work stays marked unsaved,
        // so that Save stays offered and closing asks again. The page's file
        // is made and written in the background (a long text would hold the
        // window for its whole length); a failure of that write is told when
        // it happens, and marks the page unsaved then. So are the site's own
        // files: on a slow disk their synced writes held the window seconds,
        // and a failure of theirs is told when it happens too.
        const bool pageSaved = project->savePageInBackground(QString());
        const bool siteSaved = project->saveInBackground();
        if (!pageSaved || !siteSaved)
            m_ui.graphicsView->setModified(true);
    }
    m_ui.graphicsView->setFocus(Qt::OtherFocusReason);
}

void MainWindow::displayWarning(const QString &title, const QString &text)
{
    StylizedMessageBox::showMessage(nullptr, title.isEmpty() ? QApplication::applicationName() : title, text,
                                    QString(), QString(), QDialogButtonBox::Ok);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A site being opened is let go first (its reading stops at the next
    // page, a refresh is carried to its end): the window closes once the
    // opening has ended.
    if (m_opening) {
        m_closeAfterOpening = true;
        if (m_loader)
            m_loader->requestStop();
        event->ignore();
        return;
    }
    m_closeAfterOpening = false;
    AsyncImageFactory::destroyInstance();
    ApplicationSettings &settings = ApplicationSettings::instance();
    settings.inspectorPosition = m_ui.graphicsView->inspectorPosition();
    settings.setWindowGeometry(saveGeometry());
    settings.setWindowState(saveState(0));
    QStringList unwritten;
    QStringList written;
    {
        // Written and checked whole here, so that a full or read-only disk
        // is told as the window goes; the wait for the disk is a worker's,
        // which the program's end waits for (finishClosingWrites): on a slow
        // disk the syncs held the closing window for seconds.
        CheckedSave::SyncBatch unsynced(ApplicationSettings::dataFolder(),
                                        [](int, CheckedSave::SyncScope) { return 0; });
        const QString settingsFile = ApplicationSettings::settingsFilePath();
        (settings.save() ? written : unwritten) << settingsFile;
        if (std::shared_ptr<UserSettings> user = currentUserSettings())
            (saveCurrentUserSettings() ? written : unwritten) << UserSettings::userFile(user->login());
        unsynced.finish();
    }
    for (QString &file : unwritten)
        file = QDir::toNativeSeparators(file);

    bool closed = true;
    if (WebProject *project = m_project.get()) {
        if (project->hasOpenSite()) {
            bool accepted = true;
            project->close(closingModeOfPage(), accepted);
            closed = accepted;
        }
    }
    if (!closed) {
        LaterSync::syncFiles(written);
        event->ignore();
        return;
    }
    // Written again at each close: told only once the window goes, as
    // nothing more will try.
    if (!unwritten.isEmpty())
        StylizedMessageBox::showMessage(
            this, windowTitle(),
            tr("Your preferences could not be written, so what changed in them since they were last written is "
               "lost: %1.")
                .arg(unwritten.join(QStringLiteral(", "))),
            tr("Make room on the disk that holds your data folder (or make it writable again)."), QString(),
            QDialogButtonBox::Ok);
    releaseBeforeExit();
    // The profile's settings are written: another window may open it now.
    m_profileLock.reset();
    TamsorelHelp::closeHelpWindow();
    // Handed over last: the window's own writes and the worker's syncs do
    // not interleave, and the program's end waits for nothing else.
    LaterSync::syncFiles(written);
    event->accept();
}

int MainWindow::closingModeOfPage()
{
    return isPageWritten() ? 0 : 2;
}

bool MainWindow::isPageWritten()
{
    // Save, then at once close, refresh or quit: the page's write may still be
    // under way (a slow disk), and only its outcome says whether the page is
    // saved. A failed write marks the page modified again.
    if (m_project)
        m_project->waitForPageWrites();
    return isPageSaved();
}

void MainWindow::releaseBeforeExit()
{
    if (m_browser)
        m_browser->closeProcess();
    if (m_project)
        m_project->release();
}

#include "moc_MainWindow.cpp"
