/*
 * Runs a backup or restore that starts without a click and, for a restore, exchanges the site
 * folder for the unpacked copy. The finished signal either goes straight to showResult() or first
 * through restoreSite(), which checks the copy, closes the site, carries the published states
 * over, swaps the folders and reopens the site. A failure up to the swap clears 'succeeded'.
 * showResult() reads that flag at the end of each path, sets the final texts and frees the
 * buttons.
 */
#include "filecopy/backup/UITamsorelBackupManager.h"

#include "filecopy/backup/BackupManager.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "filecopy/backup/BackupSiteHost.h"
#include "filecopy/backup/SiteFolderSwap.h"
#include "filecopy/backup/UIBackupManagerForm.h"
#include "project/core/PublishedStatesCarry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPixmap>
#include <QTimer>

UITamsorelBackupManager::UITamsorelBackupManager(const QString &source, const QString &target, int mode,
                                                 QWidget *parent, BackupSiteHost *host)
    : UIBackupManager(source, target, mode, parent)
    , m_host(host)
    , m_swap(std::make_unique<SiteFolderSwap>())
{
    ui->dvDetails->setText(tr("Details."));
    ui->dvDetails->setDetailWidget(ui->teLog);
    // The base constructor has already hidden the other group, so now neither is visible and the
    // user cannot edit the paths.
    if (mode != 0) {
        ui->gbUnZip->hide();
        ui->pbUnZip->hide();
        // The zero timer fires from the event loop, after the constructor has returned, so the
        // caller can still set forbidden or kept folders first. click() needs an enabled button,
        // not a visible one.
        QTimer::singleShot(0, ui->pbUnZip, &QPushButton::click);
    } else {
        ui->gbZip->hide();
        ui->pbZip->hide();
        QTimer::singleShot(0, ui->pbZip, &QPushButton::click);
    }
}

UITamsorelBackupManager::~UITamsorelBackupManager() = default;

void UITamsorelBackupManager::setFolderSwap(std::unique_ptr<SiteFolderSwap> swap)
{
    // swapRestoredIn() calls through this pointer without a test, so it must not be null.
    m_swap = std::move(swap);
}

QString UITamsorelBackupManager::applicationName() const
{
    return m_host ? m_host->applicationName() : QCoreApplication::applicationName();
}

void UITamsorelBackupManager::internal_requestUserConfirmation(QString)
{
    m_backupManager->setUserConfirmation(true);
}

// Replaces the base slot without calling it, which leaves the summary and the release of the
// buttons to showResult().
void UITamsorelBackupManager::internal_taskFinished(bool success)
{
    succeeded = success;
    // Marks a failure of the unpacking itself. restoreSite() tells its own failures, and
    // showResult() must not add its message to those.
    m_unpackingFailed = !success && m_backupManager->mode() == 1;
    if (success && m_backupManager->mode() == 1)
        restoreSite();
    else
        showResult();
}

void UITamsorelBackupManager::showResult()
{
    if (succeeded)
        log(tr("Finished"), true);
    else if (m_backupManager->isAborted())
        log(tr("Stopped at your request."), true);
    else if (m_backupManager->isCorrupted())
        log(tr("The archive is damaged: it cannot be read whole. Try another copy of it."), true);
    ui->lStateLogo->clear();
    ui->lStateLogo->setPixmap(
        QPixmap(succeeded ? QStringLiteral(":/mod_backup/ok.png") : QStringLiteral(":/mod_backup/failed.png")));
    if (m_backupManager->mode() == 1)
        ui->lState->setText(succeeded ? tr("Restore succesfully done.") : tr("Restore failed."));
    else
        ui->lState->setText(succeeded ? tr("Backup succesfully done.") : tr("Backup failed."));
    // Close stays disabled up to here, thus also during the swap and the reopening.
    finishRun();
    ui->teLog->moveCursor(QTextCursor::End);
    // An abort was the user's own wish and corruption has its own box below, so neither is told
    // here.
    if (m_unpackingFailed && !m_backupManager->isAborted() && !m_backupManager->isCorrupted()) {
        // The dialog's log is read by few: what failed is told where the
        // user has to answer it. The site was not touched yet.
        StylizedMessageBox::showMessage(
            this, applicationName(),
            tr("The backup could not be restored: %1")
                .arg(m_firstError.isEmpty() ? tr("the archive could not be unpacked.") : m_firstError),
            tr("Your site was kept as it was. Check that the disk of %1 has room and can be written, then restore "
               "the backup again.")
                .arg(m_host ? m_host->dataFolder() : m_backupManager->target()),
            QString(), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    }
    if (m_backupManager->isCorrupted()) {
        StylizedMessageBox::showMessage(this, applicationName(), tr("The archive seem corrupted"),
                                      tr("You can backup your website directly save your folder %1")
                                          .arg(m_host ? m_host->dataFolder() : QString()),
                                      QString(), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    }
}

// Clears 'succeeded' unless the restored copy stands; the caller goes on to reopen the site in
// either case.
void UITamsorelBackupManager::swapRestoredIn(const QString &restored, const QString &siteFolder)
{
    // The old folder is only set aside here; it goes once the new copy stands.
    log(tr("Removing old copy..."), true);
    // The log calls without a new line below add OK or Failed to the end of this line.
    log(tr("Renaming \"%1\" to \"%2\"...").arg(restored, siteFolder), true);
    const SiteFolderSwap::Result result = m_swap->replace(restored, siteFolder);
    if (result == SiteFolderSwap::CannotSetAside) {
        StylizedMessageBox::showMessage(this, applicationName(), tr("Can't delete old copy: %1").arg(siteFolder),
                                      tr("The restoration will abort."), QString(), QDialogButtonBox::Ok,
                                      QDialogButtonBox::Ok);
        log(tr("Failed"), false);
        succeeded = false;
    } else if (result == SiteFolderSwap::CannotMoveIn) {
        StylizedMessageBox::showMessage(this, applicationName(),
                                      tr("Can't move new copy: %1").arg(m_backupManager->target()),
                                      tr("The restoration will abort."), QString(), QDialogButtonBox::Ok,
                                      QDialogButtonBox::Ok);
        log(tr("Failed"), false);
        log(tr("Could not rename \"%1\" to \"%2\".").arg(restored, siteFolder), true);
        succeeded = false;
    } else if (result == SiteFolderSwap::DoneUnconfirmed) {
        // The restored copy stands: the restore is done, and the disk's
        // error is the user's to know.
        StylizedMessageBox::showMessage(this, applicationName(),
                                        tr("The site in %1 was restored, but the disk reported an error as the "
                                           "restore ended.").arg(siteFolder),
                                        tr("Check the disk (its free room and its health) before you go on working "
                                           "on the site."),
                                        QString(), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        log(tr("OK"), false);
    } else if (result == SiteFolderSwap::Interrupted) {
        // Half of the swap stands: the journal beside the site finishes it
        // at the site's next opening, with the restored copy.
        StylizedMessageBox::showMessage(this, applicationName(),
                                        tr("The restore of the site in %1 was interrupted by the disk.").arg(siteFolder),
                                        tr("Pavoline finishes it when the site is opened again. Check that the disk "
                                           "has room and can be written, then open the site again."),
                                        QString(), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        log(tr("Failed"), false);
        succeeded = false;
    } else {
        log(tr("OK"), false);
    }
}

void UITamsorelBackupManager::internal_error(QString error)
{
    // showResult() quotes the first error; later ones appear in the log alone.
    if (m_firstError.isEmpty())
        m_firstError = error;
    UIBackupManager::internal_error(error);
}

// Entered after a successful unpacking. The order matters: tests that change nothing come first,
// then the site is closed, and the published states are carried over from the old folder before
// the swap puts another in its place.
void UITamsorelBackupManager::restoreSite()
{
    if (!m_host || m_host->siteFolder().isEmpty()) {
        log(tr("No valid project to use."), true);
        succeeded = false;
        // Needed on an early return too, as it frees the buttons and replaces the animation.
        showResult();
        return;
    }
    const QString siteFolder = m_host->siteFolder();
    // The parts are joined without adding a slash: "/tmp/r/" and "site" give "/tmp/r/site".
    const QString restored = m_backupManager->target() + m_backupManager->archiveRootFolder();

    // Tested while the site is still open, so a wrong archive is refused without disturbing it.
    if (!m_host->isSiteFolder(restored)) {
        StylizedMessageBox::showMessage(this, applicationName(), tr("novalid_selected_project"),
                                      tr("Please select a valid project."), QString(), QDialogButtonBox::Ok,
                                      QDialogButtonBox::Ok);
        log(tr("novalid_selected_project"), true);
        succeeded = false;
        showResult();
        return;
    }

    m_host->closeSite();
    // What the site put on its targets is known after the restore as before:
    // the backup's states may be older than what the targets hold now.
    // Without them the restored site would take the backup's older record
    // for what its targets hold: the site stays as it was instead.
    QString notCarried;
    if (!PublishedStatesCarry::carryInto(siteFolder, restored, &notCarried)) {
        StylizedMessageBox::showMessage(this, applicationName(),
                                        tr("What the site published cannot be recorded in the restored copy: %1")
                                            .arg(notCarried),
                                        tr("The restoration will abort."), QString(), QDialogButtonBox::Ok,
                                        QDialogButtonBox::Ok);
        log(tr("Failed"), false);
        // The swap is skipped, but the site closed above still has to be opened again below.
        succeeded = false;
    } else {
        swapRestoredIn(restored, siteFolder);
    }
    // The site folder holds a site again in every case: the restored copy, or
    // the old one put back.
    if (m_host->hasMainWindow()) {
        log(tr("Opening the site..."), true);
        // The result is shown once the site is open (or could not be).
        const QPointer<UITamsorelBackupManager> self = this;
        // The callback may come after the dialog is gone, because no task is running now and
        // reject() lets it close. The guarded pointer is then null and the report is dropped.
        m_host->reopenSite(siteFolder, [self](bool opened) {
            if (!self)
                return;
            self->log(opened ? tr("OK") : tr("Failed"), false);
            self->showResult();
        });
        // The callback calls showResult(); a call here as well would show the result before the
        // site is open.
        return;
    }
    // Without a main window nothing is reopened, so the result is shown at once.
    showResult();
}

#include "moc_UITamsorelBackupManager.cpp"
