/*
 * Publishes or previews the open site and then shows the result in a browser. A request is refused
 * without an open site, saved, and delayed 200 ms; it goes to the installed publisher only if the
 * same site is still open. The publisher's callback leads to launchWebSite, which opens a preview
 * directly but has a published address downloaded and recognised first. m_previewMode carries the
 * kind of run between these steps, m_siteCheck allows one check at a time, and m_browserAddress
 * holds the address waiting to be opened.
 */
#include "app/mainwindow/MainWindow.h"

#include "core/files/CheckedSave.h"
#include "generation/page/GeneratedPageMark.h"

#include "app/services/ShellDialogs.h"
#include "app/services/ShellPublishing.h"
#include "app/view/PageViewArea.h"
#include "core/browser/QvBrowserLauncher.h"
#include "core/files/FileSystemUtil.h"
#include "core/image/AsyncImageFactory.h"
#include "core/net/AsyncUrlDownload.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/hosting/HostConfig.h"
#include "project/hosting/HostDefinition.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "widgets/links/QvAdvancedMessageBox.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QUrl>

void MainWindow::webSynchronization()
{
    launchSynchronization(false);
}

void MainWindow::previewSite()
{
    launchSynchronization(true);
}

// Keeps a single file whose whole content is dataFolder in the local 8-bit encoding. Both folder
// names are joined as plain text, so flashPlayerFolder must end with a slash: "/x/" gives
// "/x/#Security/FlashPlayerTrust/". Failures are only logged, so a preview goes on without the
// file.
void MainWindow::updateFlashPlayerTrust(bool enabled, const QString &flashPlayerFolder, const QString &dataFolder)
{
    const QString trustFolder = flashPlayerFolder + QStringLiteral("#Security/FlashPlayerTrust/");
    const QString trustFile = trustFolder + QStringLiteral("quorvel-local.cfg");
    if (!enabled) {
        if (QFile::exists(trustFile))
            QFile::remove(trustFile);
        return;
    }
    // The player's own folder is not created here: when it is absent, there is nothing to record
    // and the function ends without a warning.
    if (!QDir(flashPlayerFolder).exists())
        return;
    QString folderError;
    if (!FileSystemUtil::createPathFolders(trustFolder, &folderError) || !QDir(trustFolder).exists()) {
        qWarning("the trusted data folder cannot be recorded: %s", qPrintable(folderError));
        return;
    }
    QFile file(trustFile);
    if (file.open(QIODevice::ReadOnly)) {
        // An unchanged folder ends here, so repeated previews do not rewrite the file.
        const bool same = QString::fromLocal8Bit(file.readAll()) == dataFolder;
        file.close();
        if (same)
            return;
    }
    file.close();
    if (!CheckedSave::writeFile(trustFile, dataFolder.toLocal8Bit()))
        qWarning("the trusted data folder was not recorded in %s", qPrintable(trustFile));
}

// Returns true when the caller must stop, and the user has then already been told why. An opening
// under way counts as no site, even if the project reports one; m_opening also picks the advice to
// wait rather than to create a site.
bool MainWindow::refuseWithoutSite(bool preview)
{
    if (m_project && m_project->hasOpenSite() && !m_opening)
        return false;
    // Nothing is built from the empty project that stands between two
    // sites: its folders are no site's, and a publication of it would write
    // beside the program or empty the target.
    StylizedMessageBox::showMessage(this, QApplication::applicationName(),
                                    preview ? tr("There is no open site to preview.")
                                            : tr("There is no open site to publish."),
                                    m_opening ? tr("Wait until the site is open, then try again.")
                                              : tr("Open or create a site first, then try again."),
                                    QString(), QDialogButtonBox::Ok);
    return true;
}

void MainWindow::launchSynchronization(bool preview)
{
    if (refuseWithoutSite(preview))
        return;
    save();
    if (preview) {
        ApplicationSettings &settings = ApplicationSettings::instance();
        updateFlashPlayerTrust(settings.isLocalFlashPlayerTrustEnabled(), ApplicationSettings::flashPlayerFolder(),
                               ApplicationSettings::dataFolder());
    }
    // The publication starts a moment later, while the window stays usable:
    // it carries the site it was asked on, and starts only if that site is
    // still the one open then (another site may have been picked meanwhile).
    const QPointer<WebProject> asked = m_project.get();
    // The pointer alone does not identify the site, because one WebProject object can be closed
    // and opened again on another folder. startSynchronization compares both.
    const QString folder = m_project->context().folder();
    // The window is the timer's context, so the call is dropped if the window is destroyed first.
    QTimer::singleShot(200, this, [this, asked, folder, preview] { startSynchronization(asked, folder, preview); });
}

// Returns false even if the user sets a host in the editor opened here: the command that asked is
// abandoned and has to be given again.
bool MainWindow::checkHost()
{
    if (!selection().profile().hostCode().isEmpty())
        return true;
    StylizedMessageBox::showMessage(this, windowTitle(), tr("Can't do this operation,Host is not set"),
                                    tr("Try setting a host for your web space."), QString(), QDialogButtonBox::Ok);
    editCurrentUser();
    return false;
}

void MainWindow::startSynchronization(const QPointer<WebProject> &asked, const QString &folder, bool preview)
{
    AsyncImageFactory::destroyInstance();
    WebProject *project = asked.data();
    // The QPointer reads null if the project was deleted during the delay. The remaining tests
    // catch a project that was replaced, closed, or reopened on another folder.
    if (!project || project != m_project.get() || m_opening || !project->hasOpenSite()
        || project->context().folder() != folder) {
        // The site asked for was left meanwhile: another site would be
        // published in its place, or the empty project between the two.
        StylizedMessageBox::showMessage(
            this, QApplication::applicationName(),
            preview ? tr("The preview was not made: another site was picked before it started.")
                    : tr("The site was not published: another site was picked before the publication started."),
            preview ? tr("Pick the site again, then preview it.") : tr("Pick the site again, then publish it."),
            QString(), QDialogButtonBox::Ok);
        return;
    }
    m_previewMode = preview;
    // A preview is written to a local folder, so it needs no host.
    if (!preview && !checkHost())
        return;
    ShellPublishing *publishing = ShellPublishing::installed();
    if (!publishing) {
        qInfo("publisher not installed: nothing is published");
        return;
    }
    UserWebSite &selection = *m_selection;
    // The publication has the site's worker turn while its build reads the
    // project: no slot of a widget runs on the build's thread. A site picked
    // while it runs is opened once it is over.
    const SiteInUse inUse(*this);
    auto request = std::make_unique<PublicationRequestData>();
    request->preview = preview;
    request->startAddress = selection.homePageUrl(*project, preview);
    request->accountRoot = selection.rootUrl();
    request->siteAddress = selection.siteUrl(*project, false, QString());
    request->outputFolder = preview ? project->context().previewFolder() : project->context().distantFolder();
    request->login = selection.login();
    request->profile = selection.profile();
    request->site = selection.site();
    // The build reads the preferences of now from the request, never from
    // the program's settings while it runs.
    request->fontRendering = ApplicationSettings::instance().fontRenderingSettings();
    request->project = project;
    // A local publication is reached through a file path rather than a web address, so the two
    // values set above are replaced. A preview keeps them, even for such a profile.
    if (!preview && selection.profile().isLocalPublication()) {
        request->startAddress = selection.profile().localRootFilePath(selection.site());
        request->accountRoot = request->startAddress;
    }
    publishing->publish(this, *request, [this, asked, preview] {
        // The published site is shown only while it is still the one open
        // and named by the selection (a site picked meanwhile waits to open).
        if (asked && asked == m_project.get() && !m_opening && !m_pendingOpening) {
            // Set again because another start may have changed it since, and launchWebSite chooses
            // its route by it.
            m_previewMode = preview;
            launchWebSite();
        }
    });
}

void MainWindow::launchWebSite()
{
    WebProject *project = m_project.get();
    if (!project || !project->hasOpenSite())
        return;
    if (m_previewMode) {
        // The preview opens on the page shown in the editor, in the current language. The name
        // stays empty when no page is shown or the page cannot be obtained.
        QString fileName;
        const QString pageId = m_ui.graphicsView->currentPageId();
        if (!pageId.isEmpty())
            if (WebPageData *page = project->page(pageId, true))
                fileName = page->htmlFileName(m_currentLanguage);
        openBrowser(selection().siteUrl(*project, true, fileName));
        return;
    }
    visitCurrentSite();
}

void MainWindow::visitCurrentSite()
{
    // The host is tested first, so a missing one is reported even while a check is pending. A
    // pending check makes further requests do nothing.
    if (!checkHost() || m_siteCheck)
        return;
    WebProject *project = m_project.get();
    std::shared_ptr<UserSettings> user = currentUserSettings();
    if (!project || !user)
        return;
    UserWebSite &selection = *m_selection;
    QString address = selection.homePageUrl(*project, false);
    if (!m_previewMode && selection.profile().isLocalPublication())
        address = selection.profile().localRootFilePath(selection.site());
    auto *download = new AsyncUrlDownload(
        this, [this](bool ok, const QByteArray &data) { retrievePublishedSite(ok, data); }, true);
    // Recorded before the start, because retrievePublishedSite ignores a result that arrives while
    // this pointer is null.
    m_siteCheck = download;
    download->setTimeOut(5);
    // The address may be a web address or a local path; fromUserInput turns an absolute path into
    // a file URL and adds a scheme to a bare host name.
    const QUrl url = QUrl::fromUserInput(address);
    download->start(url, user->httpCredentials());
}

// Only the bytes before the first zero byte count: a mark that follows one is not found. The
// current mark is enough by itself, while the earlier one also needs the phrase, compared without
// regard to case.
bool MainWindow::isGeneratedPage(const QByteArray &data)
{
    QByteArray bytes = data;
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // Latin-1 maps each byte to one character, so the search works on bytes that are not valid in
    // the page's own encoding.
    const QString text = QString::fromLatin1(bytes);
    if (text.contains(QLatin1String(GeneratedPageMark::mark)))
        return true;
    // A page an earlier version published.
    return text.contains(QLatin1String(GeneratedPageMark::earlierMark))
           && text.toLower().contains(QStringLiteral("generated by tamsorel"));
}

void MainWindow::retrievePublishedSite(bool ok, const QByteArray &data)
{
    if (!m_project || !m_siteCheck)
        return;
    // Both answers are read from the download before the pointer to it is cleared.
    const QString address = m_siteCheck->urlText();
    const bool authenticationFailed = m_siteCheck->authenticationFailed();
    // The download deletes itself once this returns; a new check may start.
    m_siteCheck = nullptr;
    std::shared_ptr<UserSettings> user = currentUserSettings();
    if (!user)
        return;
    if (authenticationFailed) {
        ShellDialogs *dialogs = ShellDialogs::installed();
        // The retry runs from the event loop after this callback has returned. It gets past the
        // test in visitCurrentSite because m_siteCheck is already null. A cancelled dialog ends
        // the visit without a message.
        if (dialogs && dialogs->authenticate(this, QUrl(address), selection().login()))
            QTimer::singleShot(100, this, &MainWindow::visitCurrentSite);
        return;
    }
    // A successful download is not enough: a host may answer with a page of its own, so the page
    // must also carry a mark.
    if (ok && isGeneratedPage(data)) {
        openBrowser(address);
        return;
    }
    QString message = tr("your site seem unavailable, check your connexion or publish");
    const PublicationSettings &account = user->publicationSettings();
    HostDefinition host;
    // The order matters: findHost fills host before usesCustomPath reads it. A predefined host
    // code that the catalogue does not know keeps the general message.
    if (!account.hasPredefinedHost()
        || (HostConfig::instance().findHost(account.hostCode(), &host) && host.usesCustomPath()))
        message = tr("your site seem unavailable,check your custom path %1, check your connexion or publish")
                      .arg(address);
    const QString launchAnyway = tr("Nevermind, i want try to launch my web site");
    auto *box = new QvAdvancedMessageBox(this, QApplication::applicationName(), message,
                                         QCoreApplication::translate("QDialogButtonBox", "Close"), launchAnyway);
    if (box->exec() == 1)
        openBrowser(address);
}

void MainWindow::openBrowser(const QString &address)
{
    // Several requests within the delay open the latest address, once.
    m_browserAddress = address;
    QTimer::singleShot(200, this, &MainWindow::slot_temporizedOpeningBrowser);
}

// Each request starts its own timer, and the first to fire takes the address. With A asked at 0 ms
// and B at 150 ms, B opens at 200 ms and the timer at 350 ms finds nothing left.
void MainWindow::slot_temporizedOpeningBrowser()
{
    if (m_browserAddress.isEmpty())
        return;
    const QString address = m_browserAddress;
    // Cleared before the launch, so a timer firing while the error message below is shown does not
    // open the address again. It also means that a request made without a profile or a browser is
    // dropped, not kept for later.
    m_browserAddress.clear();
    if (!currentUserSettings() || !m_browser)
        return;
    if (m_browser->openUrl(address, ApplicationSettings::instance().internetBrowser(), false))
        return;
    StylizedMessageBox::showMessage(nullptr, QString(), tr("error_launch_navigator"),
                                    tr("Try to change settings in the application preferences."), QString(),
                                    QDialogButtonBox::Ok);
    editAppPreferences();
}
