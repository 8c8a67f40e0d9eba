#include "app/mainwindow/MainWindow.h"

#include "app/sites/EditorWorkFolder.h"
#include "app/sites/SiteFolderReplacement.h"
#include "app/view/PageViewArea.h"
#include "core/files/FileSystemUtil.h"
#include "core/modal/ModalSeam.h"
#include "core/platform/PlatformFunctions.h"
#include "filecopy/backup/ConnexionSettingsFile.h"
#include "filecopy/backup/UITamsorelBackupManager.h"
#include "project/account/PublicationSettings.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/WidgetUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QThread>

namespace {

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The key of the window's site in its profile's settings.
QString siteKey(const UserWebSite &selection)
{
    return QStringLiteral("site%1").arg(selection.siteIndex());
}

// Runs the backup dialog; it starts its task by itself. When a test answered
// for it (no modal loop ran), the task still runs to its end before the
// dialog goes.
void runBackupDialog(UIBackupManager &dialog)
{
    ModalSeam::exec(&dialog, QStringLiteral("UITamsorelBackupManager"));
    QCoreApplication::processEvents();
    while (dialog.isRunning()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
}

QByteArray connexionSettingsXml(PublicationSettings &settings)
{
    return settings.toXml(QStringLiteral("ConnexionSettings"), true).toUtf8();
}

} // namespace

QString MainWindow::defaultBackupFileName(const QString &login, int siteIndex, const QDateTime &when)
{
    return siteBackupFileName(login, siteIndex, when);
}

QStringList MainWindow::forbiddenBackupFolders(const QString &documents, const QString &applications)
{
    QStringList folders;
    const QString base = withSlash(documents);
    for (const char *name : {"tamsorel", "tamsorel2", "tamsorel3", "pavoline"})
        folders << base + QLatin1String(name) + QLatin1Char('/');
    if (!applications.isEmpty() && applications != QLatin1String("/"))
        folders << withSlash(applications);
    return folders;
}

void MainWindow::on_aBackupWebSite_triggered()
{
    m_ui.graphicsView->hideInspector();
    WebProject *project = m_project.get();
    if (!project || !project->hasOpenSite())
        return;
    // The archive is made from this site's folder while the event loop
    // turns: a site picked meanwhile opens once the backup is over.
    const SiteInUse inUse(*this);
    save();
    project->save();
    // The page's file is written in the background: the archive is made from
    // the folder, so it waits until the page is there.
    project->waitForPageWrites();
    std::shared_ptr<UserSettings> user = currentUserSettings();
    if (!user)
        return;

    QString start = user->siteBackupFolder(siteKey(selection()));
    if (start.isEmpty() || !QDir(start).exists())
        start = standardFolder(0);
    start = withSlash(start);
    const UserWebSite &selection = *m_selection;
    const QString archive = ModalSeam::saveFileName(
        this, tr("Choose a filename for your backup"),
        start + defaultBackupFileName(selection.login(), selection.siteIndex(), QDateTime::currentDateTime()),
        tr("Zip Files (*.zip)"), QStringLiteral("backup_archive"));
    if (archive.isEmpty())
        return;
    user->setSiteBackupFolder(siteKey(selection), withSlash(QFileInfo(archive).absolutePath()));
    user->save();

    const QStringList forbidden = forbiddenBackupFolders(standardFolder(0), standardFolder(2));
    bool carrySettings = false;
    if (user->publicationSettings().hasHostCode()) {
        StylizedMessageBox box(this, QPixmap(QStringLiteral(":/images/infos.png")),
                               tr("Do you want to continue the backup?"), QString(), QString());
        auto *check = new QCheckBox(tr("Save the connexion settings."), &box);
        check->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}")));
        check->setChecked(project->generalSettings().saveCustomSettingsOnBackup);
        if (box.m_gridLayout)
            box.m_gridLayout->addWidget(check, 3, 1);
        box.setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
        box.setDefaultButton(QDialogButtonBox::Yes);
        // The box's result is accepted or rejected; which button it was is
        // the clicked standard button.
        box.exec();
        if (box.m_clickedStandardButton != QDialogButtonBox::Yes)
            return;
        ProjectGeneralSettings settings = project->generalSettings();
        settings.saveCustomSettingsOnBackup = check->isChecked();
        project->setGeneralSettings(settings);
        project->save();
        carrySettings = check->isChecked();
    }
    // Written owner-only just for this backup, removed when the dialog is done.
    ConnexionSettingsFile connexion(project->context().folder(), carrySettings,
                                    connexionSettingsXml(user->publicationSettings()));
    UITamsorelBackupManager dialog(project->context().folder(), archive, 0, this, nullptr);
    dialog.setSourceReadOnly(true);
    dialog.setTargetReadOnly(true);
    dialog.setForbiddenFolders(forbidden);
    dialog.setExcludedPathPart(QStringLiteral("$"));
    // The publication states go with the site: restored, it still knows what
    // it put on its targets.
    dialog.setKeptFolders({QDir(project->context().synchroFolder()).dirName()});
    runBackupDialog(dialog);
}

void MainWindow::on_aRestoreWebSite_triggered()
{
    m_ui.graphicsView->hideInspector();
    WebProject *project = m_project.get();
    std::shared_ptr<UserSettings> user = currentUserSettings();
    if (!project || !project->hasOpenSite() || !user)
        return;
    // From the choice of the archive on, the site stays the one asked.
    const SiteReplacement replacing(*this);
    QString start = user->siteBackupFolder(siteKey(selection()));
    if (start.isEmpty())
        start = user->backupFolder();
    start = dialogStartFolder(start);
    const QString archive = ModalSeam::openFileName(this, tr("Select the backup to restore"),
                                                    start + QDir(project->context().folder()).dirName()
                                                        + QStringLiteral(".zip"),
                                                    tr("Zip Files (*.zip)"), QStringLiteral("restore_archive"));
    if (archive.isEmpty())
        return;
    user->setSiteBackupFolder(siteKey(selection()), withSlash(QFileInfo(archive).absolutePath()));
    user->save();
    const int answer = StylizedMessageBox::showInfo(
        this, QApplication::applicationName(), tr("msgbox_confirm_import_project"),
        tr("If you click on \"yes\", the current web site will be permanently deleted."), QString(),
        QDialogButtonBox::Yes | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel);
    if (answer != QDialogButtonBox::Yes)
        return;
    restoreSiteFrom(archive);
}

void MainWindow::restoreSiteFrom(const QString &archive)
{
    WebProject *project = m_project.get();
    std::shared_ptr<UserSettings> user = currentUserSettings();
    if (!project || !project->hasOpenSite() || !user)
        return;
    // A site picked while the archive is unpacked waits: the restore asks
    // for the open site's folder only once it has been unpacked.
    const SiteReplacement replacing(*this);
    // This editor's own folder: another editor's start never takes it away
    // while the archive is unpacked there.
    const QString own = EditorWorkFolder::path();
    const QString work = own + QStringLiteral("tamsorel_tmp/");
    if (own.isEmpty() || !FileSystemUtil::removeFolder(work, true)) {
        StylizedMessageBox::showMessage(this, QApplication::applicationName(), tr("Can't delete tmp path"),
                                        QString(), QString(), QDialogButtonBox::Ok);
        return;
    }
    const QString siteFolder = project->context().folder();
    UITamsorelBackupManager dialog(archive, work, 1, this, this);
    dialog.setSourceReadOnly(true);
    dialog.setTargetReadOnly(true);
    runBackupDialog(dialog);
    restoreConnexionSettings(this, siteFolder + ConnexionSettingsFile::fileName(), *user,
                             ApplicationSettings::instance());
    // What the restore unpacked and did not take is not kept.
    if (!FileSystemUtil::removeFolder(work, true))
        qWarning("the restore's work folder could not be emptied: %s", qPrintable(work));
}

void MainWindow::on_aImportWebSite_triggered()
{
    m_ui.graphicsView->hideInspector();
    WebProject *project = m_project.get();
    std::shared_ptr<UserSettings> user = currentUserSettings();
    if (!project || !project->hasOpenSite() || !user)
        return;
    const SiteReplacement replacing(*this);
    QString start = user->siteBackupFolder(siteKey(selection()));
    if (start.isEmpty())
        start = user->backupFolder();
    QString chosen = ModalSeam::existingDirectory(this, tr("select a folder to get your site backup"),
                                                  withSlash(start), QStringLiteral("import_folder"));
    if (chosen.isEmpty())
        return;
    chosen = withSlash(chosen);
    const QString siteFolder = project->context().folder();
    WebProject candidate;
    if (SiteFolderReplacement::isInside(chosen, siteFolder) || !candidate.open(chosen, false)) {
        StylizedMessageBox::showMessage(this, QApplication::applicationName(), tr("novalid_selected_project"),
                                        tr("The project will not be imported because it's invalid."), QString(),
                                        QDialogButtonBox::Ok);
        return;
    }
    candidate.closeProject(0);
    const int answer = StylizedMessageBox::showInfo(
        this, QApplication::applicationName(), tr("msgbox_confirm_import_project"),
        tr("If you click on \"yes\", the current web site will be permanently deleted."), QString(),
        QDialogButtonBox::Yes | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel);
    if (answer != QDialogButtonBox::Yes)
        return;
    importSiteFrom(chosen);
}

void MainWindow::importSiteFrom(const QString &folder)
{
    WebProject *project = m_project.get();
    std::shared_ptr<UserSettings> user = currentUserSettings();
    if (!project || !project->hasOpenSite() || !user)
        return;
    // Until the imported copy is open: a site picked meanwhile would stop
    // its opening, and the copy would keep the identifier of the site it
    // was copied from.
    auto replacing = std::make_shared<SiteReplacement>(*this);
    const QString chosen = withSlash(folder);
    const QString siteFolder = project->context().folder();
    const QString key = siteKey(selection());
    if (!project->closeProject(closingModeOfPage()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SiteFolderReplacement::Result result = SiteFolderReplacement::replace(siteFolder, chosen);
    QApplication::restoreOverrideCursor();
    if (result == SiteFolderReplacement::SwapInterrupted)
        // Half of the swap stands: the site's next opening finishes it with
        // the imported copy, so the import is not told as failed.
        StylizedMessageBox::showMessage(this, QApplication::applicationName(),
                                        tr("The import of the web site in %1 was interrupted by the disk.")
                                            .arg(QDir::toNativeSeparators(siteFolder)),
                                        tr("Pavoline finishes it when the site is opened again. Check that the disk "
                                           "has room and can be written, then open the site again."),
                                        QString(), QDialogButtonBox::Ok);
    else if (result == SiteFolderReplacement::ReplacedUnconfirmed)
        StylizedMessageBox::showMessage(this, QApplication::applicationName(),
                                        tr("The site in %1 was imported, but the disk reported an error as the "
                                           "import ended.")
                                            .arg(QDir::toNativeSeparators(siteFolder)),
                                        tr("Check the disk (its free room and its health) before you go on working "
                                           "on the site."),
                                        QString(), QDialogButtonBox::Ok);
    else if (result != SiteFolderReplacement::Replaced)
        StylizedMessageBox::showMessage(this, QApplication::applicationName(),
                                        tr("The web site could not be imported."),
                                        tr("The current web site was kept."), QString(), QDialogButtonBox::Ok);
    // The imported site is a copy of the one chosen, which stays: it makes
    // its own secret as it opens. The account the import brought is asked
    // about once its site is open.
    m_nextSiteIsCopy = result == SiteFolderReplacement::Replaced || result == SiteFolderReplacement::ReplacedUnconfirmed;
    openSite(siteFolder, true, false, [this, siteFolder, user, chosen, key, replacing](bool) {
        restoreConnexionSettings(this, siteFolder + ConnexionSettingsFile::fileName(), *user,
                                 ApplicationSettings::instance());
        user->setSiteBackupFolder(key, chosen);
        user->save();
        replacing->end();
    });
}

void MainWindow::restoreConnexionSettings(QWidget *parent, const QString &path, UserSettings &user,
                                          ApplicationSettings &settings)
{
    if (!QFile::exists(path))
        return;
    PublicationSettings carried;
    QString error;
    if (carried.loadFile(path, QStringLiteral("ConnexionSettings"), &error)
        && !carried.isEqual(user.publicationSettings())) {
        const int answer = StylizedMessageBox::showInfo(
            parent, QString(),
            tr("The backup connexion settings are different than the current one, do you want to update it?"),
            QString(), QString(), QDialogButtonBox::Yes | QDialogButtonBox::No);
        if (answer == QDialogButtonBox::Yes) {
            user.setPublicationSettings(carried);
            user.save();
            settings.save();
        }
    }
    if (!QFile::remove(path))
        qDebug("Can't remove temp connexion settings file: %s", qPrintable(path));
}

// BackupSiteHost: what the restore dialog asks of the open site.
QString MainWindow::siteFolder() const
{
    return m_project && m_project->hasOpenSite() ? m_project->context().folder() : QString();
}

bool MainWindow::isSiteFolder(const QString &folder)
{
    WebProject candidate;
    const bool valid = candidate.open(folder, false);
    candidate.closeProject(0);
    return valid;
}

bool MainWindow::closeSite()
{
    return m_project && m_project->closeProject(0);
}

void MainWindow::reopenSite(const QString &folder, std::function<void(bool opened)> done)
{
    // The restored site is opened before any site picked meanwhile.
    auto replacing = std::make_shared<SiteReplacement>(*this);
    openSite(folder, true, false, [replacing, done = std::move(done)](bool opened) {
        if (done)
            done(opened);
        replacing->end();
    });
}

QString MainWindow::dataFolder() const
{
    return ApplicationSettings::dataFolder();
}

QString MainWindow::applicationName() const
{
    return QApplication::applicationName();
}
