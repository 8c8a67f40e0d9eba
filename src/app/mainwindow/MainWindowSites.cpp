#include "app/mainwindow/MainWindow.h"

#include <utility>

#include "app/loader/ProjectLoaderDialog.h"
#include "app/pages/GlobalPageController.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ShellDialogs.h"
#include "app/sites/ClosedSite.h"
#include "app/sites/ProfileLock.h"
#include "app/sites/SiteFolderReplacement.h"
#include "app/sites/SiteOpening.h"
#include "app/view/PageViewArea.h"
#include "core/browser/QvBrowserLauncher.h"
#include "core/files/FileSystemUtil.h"
#include "core/general/WorkHandOff.h"
#include "core/installation/InstallationData.h"
#include "project/core/PageFiles.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"
#include "project/hosting/HostConfig.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QMenuBar>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>

namespace {

// The whole hours since the last successful update check; an unset time is
// as old as can be, so that a first start checks.
qint64 hoursSinceLastCheck(const QDateTime &last)
{
    if (!last.isValid())
        return std::numeric_limits<qint64>::max();
    return last.secsTo(QDateTime::currentDateTime()) / 3600;
}

// The resolved publication target of a login: its account and the hosting catalogue.
PublicationProfile profileOf(UserSettings &user)
{
    PublicationProfile profile;
    profile.build(user.publicationSettings());
    return profile;
}

} // namespace

QString MainWindow::emptyModelFolder()
{
    return InstallationData::path(ApplicationSettings::sampleSitesFolder()) + QStringLiteral("empty/");
}

void MainWindow::startApplication()
{
    const QByteArray geometry = ApplicationSettings::instance().windowGeometry();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    else
        setWindowState(windowState() | Qt::WindowMaximized);
    updateWindowStateActions();

    const bool chosen = chooseProfile(true);
    // Settings or a profile found damaged were kept aside: the user is told.
    SiteOpening::showDamagedFileNotes(this);
    if (!chosen)
        return;
    refreshUserSites();
    if (hoursSinceLastCheck(ApplicationSettings::instance().lastUpdateCheck()) > 12)
        launchCheckingApplicationUpdate(false);
}

bool MainWindow::chooseProfile(bool show)
{
    UserWebSite chosen;
    std::unique_ptr<QLockFile> profileLock;
    if (!chooseProfile(show, chosen, profileLock))
        return false;
    ApplicationSettings::instance().setRecentUser(chosen.login());
    currentUserWebSite() = chosen;
    if (profileLock)
        m_profileLock = std::move(profileLock);
    return true;
}

bool MainWindow::chooseProfile(bool show, UserWebSite &chosenProfile, std::unique_ptr<QLockFile> &profileLock)
{
    ApplicationSettings &settings = ApplicationSettings::instance();
    QString login = settings.recentUser();
    if (show) {
        m_ui.graphicsView->hideInspector();
        if (ShellDialogs *dialogs = ShellDialogs::installed()) {
            bool goOn = true;
            QString chosen;
            if (!dialogs->chooseProfile(this, goOn, chosen) || chosen.isEmpty()) {
                if (!goOn) {
                    currentUserWebSite().clear();
                    m_profileLock.reset();
                    QTimer::singleShot(0, qApp, &QApplication::closeAllWindows);
                }
                return false;
            }
            login = chosen;
        } else {
            // Without the profile dialogs the program goes on with the last
            // profile, else the first one, else a new one.
            const QStringList logins = ApplicationSettings::userLogins();
            if (!logins.contains(login))
                login = logins.isEmpty() ? QStringLiteral("user") : logins.first();
            qInfo("profile chooser not installed: using the profile \"%s\"", qPrintable(login));
        }
    }
    std::shared_ptr<UserSettings> user = settings.userSettings(login, true);
    if (!user)
        return false;
    // Another editor on this profile would write its settings over ours at
    // closing: a profile held elsewhere is not opened (the user is told).
    std::unique_ptr<QLockFile> lock;
    if (!m_profileLock || login != currentUserWebSite().login()) {
        lock = ProfileLock::take(login, this);
        if (!lock)
            return false;
    }
    if (!chosenProfile.assign(login, profileOf(*user)))
        return false;
    profileLock = std::move(lock);
    return true;
}

void MainWindow::changeIdentity()
{
    // The profile chosen replaces the signed-in one only once its site is
    // closed: refused ("save the page?" cancelled), the signed-in profile,
    // its selection and its open site stay as they were, so that nothing
    // (a publication above all) aims at the other profile's web space.
    UserWebSite chosen;
    std::unique_ptr<QLockFile> profileLock;
    if (!chooseProfile(true, chosen, profileLock))
        return;
    if (m_project && m_project->hasOpenSite()) {
        bool accepted = true;
        m_project->close(2, accepted);
        if (!accepted)
            return;
    }
    ApplicationSettings::instance().setRecentUser(chosen.login());
    currentUserWebSite() = chosen;
    // The profile left is free for another window from now on.
    if (profileLock)
        m_profileLock = std::move(profileLock);
    saveCurrentUserSettings();
    refreshUserSites();
}

bool MainWindow::saveCurrentUserSettings()
{
    std::shared_ptr<UserSettings> user = currentUserSettings();
    return user && user->save();
}

void MainWindow::refreshUserSites()
{
    if (!m_project)
        return;
    UserWebSite &selection = currentUserWebSite();
    m_siteSelector->clear();
    const PublicationProfile &profile = selection.profile();
    for (int i = 0; i < profile.siteCount(); ++i) {
        WebSiteEntry entry;
        if (profile.siteAt(i, &entry))
            m_siteSelector->addItem(entry.name());
    }
    m_siteSelector->setVisible(profile.siteCount() > 1);

    std::shared_ptr<UserSettings> user = currentUserSettings(true);
    if (!user)
        return;
    const QString userFolder = user->userFolder();
    const int readOnly = FileSystemUtil::countReadOnlyFiles(userFolder, true, true);
    if (readOnly > 0)
        StylizedMessageBox::showMessage(nullptr, QString(),
                                        tr("%1 files are read only in your user path=%2")
                                            .arg(readOnly)
                                            .arg(userFolder),
                                        QString(), QString(), QDialogButtonBox::Ok);
    m_selectedSiteIndex = -1;
    changeWebSite(user->recentWebsiteIndex());
    if (m_browser)
        QvBrowserLauncher::setBrowserPath(ApplicationSettings::instance().internetBrowser());
}

void MainWindow::changeWebSite(int index)
{
    if (index < 0 || index >= currentUserWebSite().profile().siteCount())
        index = 0;
    if (index == m_selectedSiteIndex)
        return;
    m_selectedSiteIndex = index;
    QTimer::singleShot(10, this, &MainWindow::onTimerChangeWebSite);
}

void MainWindow::onTimerChangeWebSite()
{
    if (!m_project)
        return;
    UserWebSite &selection = currentUserWebSite();
    const int previous = m_project && m_project->hasOpenSite() ? selection.siteIndex() : -1;
    if (std::shared_ptr<UserSettings> user = currentUserSettings(true))
        user->setRecentWebsiteIndex(m_selectedSiteIndex);
    if (selection.selectSite(m_selectedSiteIndex)) {
        m_siteSelector->setCurrentIndex(m_selectedSiteIndex);
        m_ui.actionVisit_website->setToolTip(
            tr("tooltip_visit_current_site %1").arg(selection.homePageUrl(*m_project, false)));
        bool refused = false;
        const bool opened = openSite(selection.projectFilePath(), false, false);
        if (!opened && m_project->hasOpenSite() && previous >= 0 && previous != m_selectedSiteIndex)
            refused = true;
        // The old site stays open: everything must name it again, or a
        // publication would send it into the other site's web space.
        if (refused)
            restoreSelection(previous);
    }
    updateWindowTitle();
}

void MainWindow::restoreSelection(int previousIndex)
{
    UserWebSite &selection = currentUserWebSite();
    m_selectedSiteIndex = previousIndex;
    selection.selectSite(previousIndex);
    m_siteSelector->setCurrentIndex(previousIndex);
    if (std::shared_ptr<UserSettings> user = currentUserSettings(true))
        user->setRecentWebsiteIndex(previousIndex);
    if (m_project)
        m_ui.actionVisit_website->setToolTip(
            tr("tooltip_visit_current_site %1").arg(selection.homePageUrl(*m_project, false)));
}

bool MainWindow::setAsideUnreadableSite(const QString &siteFolder)
{
    QDir site(siteFolder);
    const bool hasProjectFile = site.exists(QStringLiteral("web_project.xml"));
    const bool hasPages = !QDir(siteFolder + QStringLiteral("web_pages/"))
                               .entryList({QStringLiteral("*.wpml"), QStringLiteral("*.wtml")}, QDir::Files)
                               .isEmpty();
    if (!hasProjectFile && !hasPages)
        return true;
    std::shared_ptr<UserSettings> user = currentUserSettings(true);
    if (!user)
        return false;
    const QString target = user->backupFolder() + site.dirName() + QStringLiteral("_unreadable_")
                           + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hhmmss"));
    QDir().mkpath(user->backupFolder());
    QString cleanSite = siteFolder;
    while (cleanSite.endsWith(QLatin1Char('/')))
        cleanSite.chop(1);
    if (!QDir().rename(cleanSite, target)) {
        StylizedMessageBox::showMessage(this, QApplication::applicationName(),
                                        tr("The web site cannot be read and cannot be moved aside."),
                                        tr("Nothing was changed in %1.").arg(siteFolder), QString(),
                                        QDialogButtonBox::Ok);
        return false;
    }
    QDir().mkpath(cleanSite);
    StylizedMessageBox::showMessage(this, QApplication::applicationName(),
                                    tr("The web site cannot be read: a new site is made in its place."),
                                    tr("Its files were kept in %1.").arg(target), QString(),
                                    QDialogButtonBox::Ok);
    return true;
}

bool MainWindow::openSite(const QString &path, bool refresh, bool applicationLanguage)
{
    if (m_opening) {
        // An opening is under way (its loader may own the project, or it
        // waits on a question): nothing of the open site is touched now. The
        // loader stops at its next page and this site is opened after it.
        m_pendingOpening = PendingOpening{path, refresh, applicationLanguage, std::exchange(m_nextSiteIsNew, false)};
        if (m_loader)
            m_loader->requestStop();
        return true;
    }
    m_opening = true;
    bool opened = openSiteNow(path, refresh, applicationLanguage);
    while (m_pendingOpening) {
        const PendingOpening next = *std::exchange(m_pendingOpening, std::nullopt);
        m_nextSiteIsNew = next.newSite;
        opened = openSiteNow(next.path, next.refresh, next.applicationLanguage);
    }
    m_opening = false;
    return opened;
}

bool MainWindow::loadPages(WebProject *project, bool refresh, const QString &language, QStringList *loadedPages)
{
    ProjectLoaderThread::Result result;
    {
        ProjectLoaderDialog loader(this, project, refresh, language);
        m_loader = &loader;
        if (m_pageController)
            m_pageController->setSiteLoading(true);
        loader.exec();
        if (m_pageController)
            m_pageController->setSiteLoading(false);
        m_loader = nullptr;
        result = loader.loadResult();
    }
    // Stopped, or read in full but superseded by the opening asked meanwhile:
    // the site is let go as it is on disk; a refresh (never stopped) is
    // carried to the disk first, as the opening would have saved it.
    if (result.stopped || m_pendingOpening) {
        letGoOfSite(!result.stopped && refresh ? 1 : 0);
        return false;
    }
    // The listing tells the user, once, of each page file left out (the
    // others are in the cache: only those are read again).
    if (!result.unreadable.isEmpty())
        project->pageIds(WebProject::Pages | WebProject::Templates);
    for (const QString &id : result.loadedIds)
        if (!WebPageData::isTemplateId(id))
            loadedPages->append(id);
    if (!loadedPages->isEmpty())
        project->emitProjectLoaded();
    return true;
}

namespace {

// The project file of a large site lists its pages, its search words and
// its fonts: reading and parsing it is work in proportion to the site. A
// worker does it, on a project that no one else knows yet and that it alone
// touches until the result comes back; the project is handed back whole,
// and tells of its opening when the window takes it.
bool openProjectElsewhere(WebProject &project, const QString &path, QString *error)
{
    struct Read
    {
        bool opened = false;
        QString error;
    };
    const Read read = WorkHandOff::result([&project, path] {
        Read outcome;
        outcome.opened = project.open(path, false, &outcome.error);
        return outcome;
    });
    if (error)
        *error = read.error;
    return read.opened;
}

} // namespace

bool MainWindow::letGoOfSite(int closeMode, std::unique_ptr<WebProject> next)
{
    std::unique_ptr<ClosedSite> closedPages;
    if (m_project && m_project->hasOpenSite()) {
        // Closing empties the page cache: its pages go with the project.
        closedPages = std::make_unique<ClosedSite>(*m_project);
        bool accepted = true;
        m_project->close(closeMode, accepted);
        if (!accepted)
            return false;
    }
    ClosedSite::letGo(std::move(closedPages), takeNewProject(std::move(next)));
    return true;
}

bool MainWindow::openSiteNow(const QString &path, bool refresh, bool applicationLanguage)
{
    QPixmapCache::setCacheLimit(2048);
    if (!m_project)
        return false;
    if (!letGoOfSite(2))
        return false;
    const bool newSite = std::exchange(m_nextSiteIsNew, false);

    // The site is ours first: the lock lies beside the folder, so it is
    // taken even while a cut replacement left no folder under the name, and
    // no other editor is in the middle of the replacement recovered here.
    // Then a replacement of the folder cut by a crash is finished: a missing
    // folder must not pass for a site to make anew.
    std::unique_ptr<QLockFile> siteLock = SiteOpening::lock(SiteOpening::siteFolderOf(path), this);
    if (!siteLock)
        return false;
    SiteOpening::recover(SiteOpening::siteFolderOf(path), this);

    // The site opens in a project of its own, read elsewhere, whether its
    // file could be read or not (its folder is the one to set aside then).
    QString error;
    std::unique_ptr<WebProject> read = std::make_unique<WebProject>();
    const bool opened = openProjectElsewhere(*read, path, &error);
    letGoOfSite(0, std::move(read));
    // Another opening asked while the file was read goes first.
    if (m_pendingOpening) {
        letGoOfSite(0);
        return false;
    }
    WebProject *project = m_project.get();

    // A site made now, from any model, renders in HTML: no current browser
    // plays Flash. A stored site opened again keeps the rendering it holds.
    const auto renderNewSiteInHtml = [project] { project->generalSettings().hasWebRenderingFlash = false; };
    // The empty model names its home page in English: a site made from it
    // names it in the language of the interface.
    const auto nameNewSitesHomePage = [project] {
        VirtualDir *pages = project->pagesVirtualDir();
        VirtualDir *home = pages ? pages->findFile(project->context().homePageId()) : nullptr;
        if (home && home->name() == QLatin1String("Home page"))
            home->setName(tr("Home page"));
    };
    const auto messageLanguage = [project, &applicationLanguage] {
        return applicationLanguage ? ApplicationSettings::instance().applicationLanguage()
                                   : project->generalSettings().defaultMessageLanguage();
    };
    // Whatever way the opening ends, a site left open keeps its lock (a
    // model that could not be copied leaves the site open, as it is); a
    // stopped opening has let the project go already.
    const auto lockStaysWithTheSite = qScopeGuard([this, project, &siteLock] {
        if (siteLock && project == m_project.get() && project->hasOpenSite())
            project->holdSiteLock(std::move(siteLock));
    });

    // Whether the site has a page is all that is asked here: the pages are
    // listed and read by the loader's thread, behind its progress.
    const bool hasPages = opened && hasPageFiles(project->context(), WebProject::Pages);

    m_ui.mainToolBar->setEnabled(false);
    menuBar()->setEnabled(false);
    const auto enableCommands = qScopeGuard([this] {
        m_ui.mainToolBar->setEnabled(true);
        menuBar()->setEnabled(true);
    });
    QStringList pages;
    if (hasPages) {
        if (newSite)
            renderNewSiteInHtml();
        if (!loadPages(project, refresh, messageLanguage(), &pages))
            return false;
        if (newSite)
            nameNewSitesHomePage();
    }

    if (pages.isEmpty()) {
        QString siteFolder = project->context().folder();
        if (siteFolder.isEmpty()) {
            const QFileInfo info(path);
            siteFolder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        }
        if (!siteFolder.endsWith(QLatin1Char('/')))
            siteFolder += QLatin1Char('/');
        project->closeProject(0);
        // What exists but cannot be read is kept, never overwritten by the model.
        if (!setAsideUnreadableSite(siteFolder))
            return false;
        QDir().mkpath(siteFolder);
        // The model goes into the site folder the project names.
        project->open(siteFolder, true);
        QString model;
        if (!createSiteFromModel(true, model) || !project->open(siteFolder, false))
            return false;
        refresh = true;
        renderNewSiteInHtml();
        applicationLanguage = true;
        if (hasPageFiles(project->context(), WebProject::Pages)
            && !loadPages(project, refresh, messageLanguage(), &pages))
            return false;
        nameNewSitesHomePage();
    }

    if (project != m_project.get())
        return false;
    project->holdSiteLock(std::move(siteLock));
    SiteOpening::showDamagedFileNotes(this);
    if (refresh)
        project->save();

    const QString home = project->context().homePageId();
    const QString shown = pages.contains(home) ? home : (pages.isEmpty() ? QString() : pages.first());
    updateProjectLangInfos();
    if (!shown.isEmpty())
        project->openPage(shown, true);
    return true;
}

bool MainWindow::createSiteFromModel(bool mandatory, QString &modelPath)
{
    WebProject *project = m_project.get();
    if (!project)
        return false;
    QString siteFolder = project->context().folder();
    if (!siteFolder.endsWith(QLatin1Char('/')))
        siteFolder += QLatin1Char('/');

    QString chosen;
    if (ShellDialogs *dialogs = ShellDialogs::installed())
        chosen = dialogs->chooseModelSite(this, tr("title_create_a_new_site"), project, 20);
    else
        qInfo("model chooser not installed: the empty model is used");
    if (!chosen.isEmpty()) {
        if (!mandatory) {
            const int answer = StylizedMessageBox::showInfo(
                this, QApplication::applicationName(), tr("msgbox_confirm_import_project"),
                tr("If you click on \"yes\", the current web site will be permanently deleted."), QString(),
                QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
            if (answer != QDialogButtonBox::Yes)
                return false;
        }
        modelPath = chosen;
    }
    if (mandatory && modelPath.isEmpty())
        modelPath = emptyModelFolder();
    if (modelPath.isEmpty())
        return false;

    project->closeProject(0);
    if (SiteFolderReplacement::replace(siteFolder, modelPath) != SiteFolderReplacement::Replaced) {
        StylizedMessageBox::showMessage(this, QApplication::applicationName(),
                                        tr("The new web site could not be copied."),
                                        tr("The current web site was kept."), QString(), QDialogButtonBox::Ok);
        project->open(siteFolder, true);
        return false;
    }
    return true;
}

void MainWindow::newProject()
{
    QString model;
    if (!createSiteFromModel(false, model))
        return;
    m_nextSiteIsNew = true;
    openSite(currentUserWebSite().projectFilePath(), true, true);
}
