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
#include "project/core/PageOrder.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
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
#include <QPointer>
#include <QThread>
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
    selection() = chosen;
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
                    selection().clear();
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
    if (!m_profileLock || login != selection().login()) {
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
    selection() = chosen;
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
    // The profile chosen or edited is the open site's from now on.
    m_project->setUserSettings(currentUserSettings(true));
    UserWebSite &selection = *m_selection;
    m_siteSelector->clear();
    const PublicationProfile &profile = selection.profile();
    for (int i = 0; i < profile.siteCount(); ++i) {
        WebSiteEntry entry;
        if (profile.siteAt(i, &entry))
            m_siteSelector->addItem(tr("Site %1").arg(i + 1)); // named again by refreshTexts()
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
    if (index < 0 || index >= selection().profile().siteCount())
        index = 0;
    // The site picked again while nothing is open (its opening was refused)
    // is opened again.
    if (index == m_selectedSiteIndex && (m_opening || (m_project && m_project->hasOpenSite())))
        return;
    m_selectedSiteIndex = index;
    QTimer::singleShot(10, this, &MainWindow::onTimerChangeWebSite);
}

void MainWindow::onTimerChangeWebSite()
{
    if (!m_project)
        return;
    // The site being replaced stays the selected one until it is open again.
    if (m_siteReplacements > 0) {
        m_pickedDuringReplacement = true;
        return;
    }
    UserWebSite &selection = *m_selection;
    // The site open now, which the selection may no longer name (a pick
    // that another replaced while it waited).
    const int previous = m_project && m_project->hasOpenSite() ? m_openSiteIndex : -1;
    if (std::shared_ptr<UserSettings> user = currentUserSettings(true))
        user->setRecentWebsiteIndex(m_selectedSiteIndex);
    if (selection.selectSite(m_selectedSiteIndex)) {
        m_siteSelector->setCurrentIndex(m_selectedSiteIndex);
        m_ui.actionVisit_website->setToolTip(
            tr("tooltip_visit_current_site %1").arg(selection.homePageUrl(*m_project, false)));
        const int chosen = m_selectedSiteIndex;
        const quint64 pick = ++m_sitePicks;
        openSite(selection.projectFilePath(), false, false, [this, previous, chosen, pick](bool opened) {
            // A pick replaced by a later one (the user went on picking)
            // leaves the selection to that one, whatever site it names.
            if (pick != m_sitePicks) {
                updateWindowTitle();
                return;
            }
            // Refused, the old site stays open: everything must name it
            // again, or a publication would send it into the other site's
            // web space.
            if (opened)
                m_openSiteIndex = chosen;
            else if (m_project && m_project->hasOpenSite() && previous >= 0 && previous != chosen)
                restoreSelection(previous);
            updateWindowTitle();
        });
        return;
    }
    updateWindowTitle();
}

void MainWindow::restoreSelection(int previousIndex)
{
    UserWebSite &selection = *m_selection;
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

// One opening: its request, the lock it took and the project it opened.
struct MainWindow::Opening
{
    PendingOpening request;
    std::unique_ptr<QLockFile> siteLock;
    QPointer<WebProject> project;
    QStringList pages;
};

void MainWindow::openSite(const QString &path, bool refresh, bool applicationLanguage, OpeningDone done)
{
    PendingOpening request{path, refresh, applicationLanguage, std::exchange(m_nextSiteIsNew, false),
                           std::exchange(m_nextSiteIsCopy, false), std::move(done)};
    if (m_opening || m_siteInUse > 0) {
        // An opening is under way (a worker or its loader may own the
        // project, or it waits on a question), or a command works on the
        // open site (a publication, a backup): nothing of the open site is
        // touched now. The loader stops at its next page and this site is
        // opened after it or after the command; a request this one replaces
        // is told it was not.
        std::optional<PendingOpening> replaced = std::exchange(m_pendingOpening, std::move(request));
        if (m_loader)
            m_loader->requestStop();
        if (replaced && replaced->done)
            replaced->done(false);
        return;
    }
    startOpening(std::move(request));
}

MainWindow::SiteInUse::SiteInUse(MainWindow &window)
    : m_window(&window)
{
    ++window.m_siteInUse;
}

MainWindow::SiteInUse::~SiteInUse()
{
    MainWindow *window = m_window.data();
    if (!window || --window->m_siteInUse > 0)
        return;
    // The site picked meanwhile opens from the event loop, once the command
    // that used the site has returned.
    QTimer::singleShot(0, window, [window] {
        if (window->m_siteInUse > 0 || window->m_opening || !window->m_pendingOpening)
            return;
        window->startOpening(*std::exchange(window->m_pendingOpening, std::nullopt));
    });
}

MainWindow::SiteReplacement::SiteReplacement(MainWindow &window)
    : m_window(&window)
{
    ++window.m_siteReplacements;
}

void MainWindow::SiteReplacement::end()
{
    MainWindow *window = m_window.data();
    m_window = nullptr;
    if (!window || --window->m_siteReplacements > 0)
        return;
    // The latest pick made meanwhile, from the event loop once the
    // replacement's command has returned.
    QTimer::singleShot(0, window, [window] {
        if (window->m_siteReplacements > 0 || !std::exchange(window->m_pickedDuringReplacement, false))
            return;
        if (window->m_selectedSiteIndex == window->m_openSiteIndex && window->m_project
            && (window->m_opening || window->m_project->hasOpenSite())) {
            // Picked back to the site replaced: it stays.
            window->m_siteSelector->setCurrentIndex(window->m_openSiteIndex);
            return;
        }
        window->onTimerChangeWebSite();
    });
}

void MainWindow::setOpeningCommandsEnabled(bool enabled)
{
    // The window's commands wait for the site; the window itself (its
    // paints, its timers, the progress box) goes on, and another site may
    // be picked meanwhile.
    m_ui.mainToolBar->setEnabled(enabled);
    menuBar()->setEnabled(enabled);
}

void MainWindow::startOpening(PendingOpening request)
{
    m_opening = true;
    setOpeningCommandsEnabled(false);
    auto opening = std::make_shared<Opening>();
    opening->request = std::move(request);
    QPixmapCache::setCacheLimit(2048);
    if (!m_project || !letGoOfSite(2)) {
        endOpening(opening, false);
        return;
    }
    // The site is ours first: the lock lies beside the folder, so it is taken
    // even while a cut replacement left no folder under the name, and no
    // other editor is in the middle of the replacement recovered next.
    // Writing the lock file waits for the disk, so a worker does it.
    const QString folder = SiteOpening::siteFolderOf(opening->request.path);
    WorkHandOff::run(
        this,
        [lockFile = SiteOpening::lockFilePath(folder)] {
            return std::make_shared<SiteOpening::LockTaking>(SiteOpening::takeLock(lockFile));
        },
        [this, opening](const std::shared_ptr<SiteOpening::LockTaking> &taking) {
            onSiteLockTaken(opening, std::move(*taking));
        });
}

namespace {

// The project file of a large site lists its pages, its search words and
// its fonts: reading and parsing it is work in proportion to the site. A
// worker does it, on a project that no one else knows yet and that it alone
// touches until the result comes back; the project is handed back whole,
// and tells of its opening when the window takes it.
struct ProjectRead
{
    std::unique_ptr<WebProject> project;
    bool opened = false;
    QString error;

    ProjectRead() = default;
    ProjectRead(const ProjectRead &) = delete;
    ProjectRead &operator=(const ProjectRead &) = delete;
    // Not taken back (the window went meanwhile): the project still goes on
    // the thread it belongs to.
    ~ProjectRead()
    {
        if (project && project->thread() != QThread::currentThread())
            project.release()->deleteLater();
    }
};

} // namespace

void MainWindow::onSiteLockTaken(const std::shared_ptr<Opening> &opening, SiteOpening::LockTaking taking)
{
    // Another opening asked meanwhile goes first; a window closed meanwhile
    // opens nothing.
    if (openingSuperseded()) {
        // Let go before the next opening starts: it may be this very site's,
        // and a lock still held here would be found taken.
        taking.lock.reset();
        endOpening(opening, false);
        return;
    }
    opening->siteLock =
        SiteOpening::settleLock(std::move(taking), SiteOpening::siteFolderOf(opening->request.path), this);
    if (!opening->siteLock || openingSuperseded()) {
        endOpening(opening, false);
        return;
    }
    // Then a replacement of the folder cut by a crash is finished: a missing
    // folder must not pass for a site to make anew.
    if (!SiteOpening::recover(SiteOpening::siteFolderOf(opening->request.path), this)) {
        endOpening(opening, false);
        return;
    }
    // The site opens in a project of its own, read elsewhere, whether its
    // file could be read or not (its folder is the one to set aside then).
    auto read = std::make_shared<ProjectRead>();
    read->project = std::make_unique<WebProject>();
    // What the reading needs of the profile it opens under goes with it.
    read->project->setUserSettings(currentUserSettings());
    WorkHandOff::run(
        this,
        [read, path = opening->request.path] {
            read->opened = read->project->open(path, false, &read->error);
            return read;
        },
        [this, opening](const std::shared_ptr<ProjectRead> &done) {
            const bool opened = done->opened;
            onProjectRead(opening, std::move(done->project), opened);
        });
}

namespace {

// A site made now, from any model, renders in HTML: no current browser
// plays Flash. A stored site opened again keeps the rendering it holds.
void renderNewSiteInHtml(WebProject *project)
{
    project->generalSettings().hasWebRenderingFlash = false;
}

// The empty model names its home page in English: a site made from it
// names it in the language of the interface.
void nameNewSitesHomePage(WebProject *project)
{
    VirtualDir *pages = project->pagesVirtualDir();
    VirtualDir *home = pages ? pages->findFile(project->context().homePageId()) : nullptr;
    if (home && home->name() == QLatin1String("Home page"))
        home->setName(MainWindow::tr("Home page"));
}

} // namespace

QString MainWindow::openingMessageLanguage(const Opening &opening) const
{
    return opening.request.applicationLanguage ? ApplicationSettings::instance().applicationLanguage()
                                               : opening.project->generalSettings().defaultMessageLanguage();
}

void MainWindow::onProjectRead(const std::shared_ptr<Opening> &opening, std::unique_ptr<WebProject> read,
                               bool opened)
{
    letGoOfSite(0, std::move(read));
    // Another opening asked while the file was read goes first.
    if (openingSuperseded()) {
        letGoOfSite(0);
        endOpening(opening, false);
        return;
    }
    WebProject *project = m_project.get();
    opening->project = project;

    // Whether the site has a page is all that is asked here: the pages are
    // listed and read by the loader's thread, behind its progress.
    if (!opened || !hasPageFiles(project->context(), WebProject::Pages)) {
        makeSiteFromModel(opening);
        return;
    }
    if (opening->request.newSite)
        renderNewSiteInHtml(project);
    // A site copied from a model or another site makes its own secret.
    if (opening->request.newSite || opening->request.copied)
        project->webLibraries()->renewIdentifier();
    loadPages(project, opening->request.refresh, openingMessageLanguage(*opening),
              [this, opening](bool loaded, const QStringList &pages) {
                  if (!loaded || opening->project != m_project.get()) {
                      endOpening(opening, false);
                      return;
                  }
                  if (opening->request.newSite)
                      nameNewSitesHomePage(opening->project);
                  opening->pages = pages;
                  if (pages.isEmpty())
                      makeSiteFromModel(opening);
                  else
                      finishOpening(opening);
              });
}

void MainWindow::makeSiteFromModel(const std::shared_ptr<Opening> &opening)
{
    WebProject *project = opening->project;
    if (!project || project != m_project.get()) {
        endOpening(opening, false);
        return;
    }
    QString siteFolder = project->context().folder();
    if (siteFolder.isEmpty()) {
        const QFileInfo info(opening->request.path);
        siteFolder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    }
    if (!siteFolder.endsWith(QLatin1Char('/')))
        siteFolder += QLatin1Char('/');
    project->closeProject(0);
    // What exists but cannot be read is kept, never overwritten by the model.
    if (!setAsideUnreadableSite(siteFolder)) {
        endOpening(opening, false);
        return;
    }
    QDir().mkpath(siteFolder);
    // The model goes into the site folder the project names.
    project->open(siteFolder, true);
    QString model;
    if (!createSiteFromModel(true, model) || !project->open(siteFolder, false)) {
        endOpening(opening, false);
        return;
    }
    opening->request.refresh = true;
    renderNewSiteInHtml(project);
    project->webLibraries()->renewIdentifier();
    opening->request.applicationLanguage = true;
    const auto named = [this, opening] {
        nameNewSitesHomePage(opening->project);
        finishOpening(opening);
    };
    if (!hasPageFiles(project->context(), WebProject::Pages)) {
        named();
        return;
    }
    loadPages(project, true, openingMessageLanguage(*opening),
              [this, opening, named](bool loaded, const QStringList &pages) {
                  if (!loaded || opening->project != m_project.get()) {
                      endOpening(opening, false);
                      return;
                  }
                  opening->pages = pages;
                  named();
              });
}

void MainWindow::finishOpening(const std::shared_ptr<Opening> &opening)
{
    WebProject *project = opening->project;
    if (!project || project != m_project.get()) {
        endOpening(opening, false);
        return;
    }
    project->holdSiteLock(std::move(opening->siteLock));
    SiteOpening::showDamagedFileNotes(this);
    if (opening->request.refresh)
        project->save();

    const QStringList &pages = opening->pages;
    const QString home = project->context().homePageId();
    const QString shown = pages.contains(home) ? home : (pages.isEmpty() ? QString() : pages.first());
    updateProjectLangInfos();
    if (!shown.isEmpty())
        project->openPage(shown, true);
    endOpening(opening, true);
}

void MainWindow::endOpening(const std::shared_ptr<Opening> &opening, bool opened)
{
    // Whatever way the opening ended, a site left open keeps its lock (a
    // model that could not be copied leaves the site open, as it is); a
    // stopped opening has let the project go already.
    WebProject *project = opening->project;
    if (opening->siteLock && project && project == m_project.get() && project->hasOpenSite())
        project->holdSiteLock(std::move(opening->siteLock));
    opening->siteLock.reset();
    setOpeningCommandsEnabled(true);
    m_opening = false;
    if (opening->request.done)
        opening->request.done(opened);
    // The latest opening asked meanwhile goes next; a window closed meanwhile
    // opens nothing more and goes now.
    if (m_opening)
        return;
    if (m_closeAfterOpening) {
        if (std::optional<PendingOpening> dropped = std::exchange(m_pendingOpening, std::nullopt);
            dropped && dropped->done)
            dropped->done(false);
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (m_pendingOpening)
        startOpening(*std::exchange(m_pendingOpening, std::nullopt));
}

bool MainWindow::letGoOfSite(int closeMode, std::unique_ptr<WebProject> next)
{
    if (m_project && m_project->hasOpenSite()) {
        bool accepted = true;
        m_project->close(closeMode, accepted);
        if (!accepted)
            return false;
    }
    ClosedSite::letGo(takeNewProject(std::move(next)));
    return true;
}

void MainWindow::loadPages(WebProject *project, bool refresh, const QString &language, PagesLoaded then)
{
    // The progress box is modal to the window and shown from its event
    // loop: the loading goes on, and its end is handled, as events come.
    auto *loader = new ProjectLoaderDialog(this, project, refresh, language);
    m_loader = loader;
    if (m_pageController)
        m_pageController->setSiteLoading(true);
    const QPointer<ProjectLoaderDialog> box = loader;
    // Queued: the box is destroyed once it has finished closing.
    connect(
        loader, &QDialog::finished, this,
        [this, box, refresh, then = std::move(then)] {
            if (m_pageController)
                m_pageController->setSiteLoading(false);
            if (m_loader == box)
                m_loader = nullptr;
            const ProjectLoaderThread::Result result = box ? box->loadResult() : ProjectLoaderThread::Result();
            delete box.data();
            // Stopped, or read in full but superseded by the opening asked
            // meanwhile (or a window closed meanwhile): the site is let go as
            // it is on disk; a refresh (never stopped) is carried to the disk
            // first, as the opening would have saved it.
            if (result.stopped || openingSuperseded()) {
                letGoOfSite(!result.stopped && refresh ? 1 : 0);
                then(false, {});
                return;
            }
            WebProject *loaded = m_project.get();
            // The listing tells the user, once, of each page file left out
            // (the others are in the cache: only those are read again).
            if (!result.unreadable.isEmpty())
                loaded->pageIds(WebProject::Pages | WebProject::Templates);
            QStringList pages;
            for (const QString &id : result.loadedIds)
                if (!WebPageData::isTemplateId(id))
                    pages.append(id);
            if (result.pageOrder)
                PageOrder::of(*loaded).adopt(*result.pageOrder);
            if (!pages.isEmpty())
                loaded->emitProjectLoaded();
            then(true, pages);
        },
        Qt::QueuedConnection);
    loader->open();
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
                QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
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
    const SiteFolderReplacement::Result replaced = SiteFolderReplacement::replace(siteFolder, modelPath);
    if (replaced == SiteFolderReplacement::SwapInterrupted) {
        // Half of the swap stands under its journal: opening the folder now
        // would make a site where the journal expects the model's copy. The
        // folder's next opening finishes the swap.
        StylizedMessageBox::showMessage(this, QApplication::applicationName(),
                                        tr("The copy of the model into the site in %1 was interrupted by the disk.")
                                            .arg(QDir::toNativeSeparators(siteFolder)),
                                        tr("Pavoline finishes it when the site is opened again. Check that the disk "
                                           "has room and can be written, then open the site again."),
                                        QString(), QDialogButtonBox::Ok);
        return false;
    }
    if (replaced != SiteFolderReplacement::Replaced && replaced != SiteFolderReplacement::ReplacedUnconfirmed) {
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
    openSite(selection().projectFilePath(), true, true);
}
