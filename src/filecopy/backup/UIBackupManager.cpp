/*
 * Runs a backup or a restore from a dialog and turns what the manager reports into log lines and a
 * progress bar. The constructor picks the visible half of the form from the mode and wires the
 * manager's signals to the slots; start() then copies the paths from the fields into the manager,
 * has the target checked and launches the task. While it runs, Abort is enabled and the start and
 * Close buttons are not. The finish slot stores the outcome in 'succeeded', which the Close button
 * later turns into the dialog's result.
 */
#include "filecopy/backup/UIBackupManager.h"

#include "core/modal/ModalSeam.h"
#include "core/platform/PlatformFunctions.h"
#include "filecopy/backup/BackupManager.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "filecopy/backup/UIBackupManagerForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMovie>
#include <QTextCursor>

namespace {

// Qt's own word for a step that went well, translated by Qt's catalogues.
QString okText()
{
    return QCoreApplication::translate("QDialogButtonBox", "OK");
}

// The closing slash makes prefix tests stop at whole folder names: "/home/us/" is no prefix of
// "/home/user/", while "/home/us" would be one.
QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// A folder whose replacement would take the user's home or the whole disk with it.
bool isProtectedFolder(const QString &folder)
{
    // Relative parts are resolved before the comparison, so "/home/user/.." is judged as "/home/".
    const QString cleaned = withSlash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    // Home starting with the cleaned path means that this path is home or lies above it: for
    // "/home/user/", both "/home/" and "/home/user/" are refused, but "/home/user/site/" is not.
    return cleaned == QLatin1String("/") || withSlash(QDir::homePath()).startsWith(cleaned);
}

} // namespace

// A 'mode' of 0 sets the dialog up for a backup, another value for a restore. The fields are
// filled from the manager rather than from the arguments, so they agree with what it holds.
UIBackupManager::UIBackupManager(const QString &source, const QString &target, int mode, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_UIBackupManager>())
{
    loadingMovie = new QMovie(QStringLiteral(":/mod_backup/loading.gif"), QByteArray(), this);
    loadingMovie->start();
    ui->setupUi(this);
    ui->pbProgress->hide();
    ui->pbAbort->setEnabled(false);
    for (QToolButton *b : {ui->tbZipFolder, ui->tbZipFile, ui->tbUnZipFile, ui->tbUnZipFolder})
        b->setText(QStringLiteral("..."));
    ui->pbAbort->setText(QCoreApplication::translate("QDialogButtonBox", "Abort"));
    ui->pbClose->setText(QCoreApplication::translate("QDialogButtonBox", "Close"));

    m_backupManager = new BackupManager(source, target, mode, this);
    connect(m_backupManager, &BackupManager::requestUserConfirmation, this,
            &UIBackupManager::internal_requestUserConfirmation);
    connect(m_backupManager, &BackupManager::taskFinished, this, &UIBackupManager::internal_taskFinished);
    connect(m_backupManager, &BackupManager::message, this, &UIBackupManager::internal_message);
    connect(m_backupManager, &BackupManager::error, this, &UIBackupManager::internal_error);
    connect(m_backupManager, &BackupManager::zipFileStarted, this, &UIBackupManager::internal_zipFileStarted);
    connect(m_backupManager, &BackupManager::zipFileFinished, this, &UIBackupManager::internal_zipFileFinished);
    connect(m_backupManager, &BackupManager::unZipFileStarted, this, &UIBackupManager::internal_unZipFileStarted);
    connect(m_backupManager, &BackupManager::unZipFileFinished, this,
            &UIBackupManager::internal_unZipFileFinished);
    connect(m_backupManager, &BackupManager::progressChanged, this, &UIBackupManager::internal_progressChanged);

    if (mode != 0) {
        ui->gbZip->hide();
        ui->pbZip->hide();
        ui->leUnZipFile->setText(m_backupManager->source());
        ui->leUnZipFolder->setText(m_backupManager->target());
    } else {
        ui->gbUnZip->hide();
        ui->pbUnZip->hide();
        ui->leZipFolder->setText(m_backupManager->source());
        ui->leZipFile->setText(m_backupManager->target());
    }
}

// The manager is not left to its QObject parent: children are deleted in the base destructor,
// after 'ui' has been released, which the report slots still use.
UIBackupManager::~UIBackupManager()
{
    delete m_backupManager; // stops and waits for a running task
    m_backupManager = nullptr;
}

// Covers the fields of both modes, as just one group is visible. The browse button is locked with
// its field, since it could still change the text otherwise.
void UIBackupManager::setSourceReadOnly(bool readOnly)
{
    ui->leZipFolder->setReadOnly(readOnly);
    ui->leUnZipFile->setReadOnly(readOnly);
    ui->tbZipFolder->setEnabled(!readOnly);
    ui->tbUnZipFile->setEnabled(!readOnly);
}

void UIBackupManager::setTargetReadOnly(bool readOnly)
{
    ui->leZipFile->setReadOnly(readOnly);
    ui->leUnZipFolder->setReadOnly(readOnly);
    ui->tbZipFile->setEnabled(!readOnly);
    ui->tbUnZipFolder->setEnabled(!readOnly);
}

void UIBackupManager::setExcludedPathPart(const QString &part) { m_backupManager->setExcludedPathPart(part); }
void UIBackupManager::setKeptFolders(const QStringList &names) { m_backupManager->setKeptFolders(names); }
QString UIBackupManager::source() const { return m_backupManager->source(); }
QString UIBackupManager::target() const { return m_backupManager->target(); }
QString UIBackupManager::archiveRootFolder() const { return m_backupManager->archiveRootFolder(); }
QStringList UIBackupManager::forbiddenFolders() const { return m_forbiddenFolders; }
bool UIBackupManager::isRunning() const { return m_backupManager->isRunning(); }

void UIBackupManager::setForbiddenFolders(const QStringList &folders)
{
    // Entries get a closing slash, so that "/data/app" forbids "/data/app/x" but not
    // "/data/apps/x". An empty entry becomes "/", which checkForbiddenFolders() skips by its
    // length.
    m_forbiddenFolders.clear();
    for (const QString &folder : folders)
        m_forbiddenFolders << withSlash(folder);
}

// Without 'newline' the text continues the last line: "Compressing a.txt..." followed by "OK"
// gives "Compressing a.txt...OK".
void UIBackupManager::log(QString msg, bool newline)
{
    // insertPlainText() writes at the cursor, which a click in the log may have put elsewhere.
    ui->teLog->moveCursor(QTextCursor::End);
    if (newline) {
        ui->teLog->append(msg);
    } else {
        ui->teLog->insertPlainText(msg);
    }
    ui->teLog->moveCursor(QTextCursor::End);
}

void UIBackupManager::internal_requestUserConfirmation(QString msg)
{
    const int answer = StylizedMessageBox::showInfo(window(), tr("Need Confirmation..."), msg, QString(), QString(),
                                                  QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
    // An answer other than Yes counts as a refusal.
    m_backupManager->setUserConfirmation(answer == QDialogButtonBox::Yes);
}

// Both start buttons can be enabled here because the one of the other mode stays hidden.
void UIBackupManager::finishRun()
{
    ui->pbProgress->hide();
    ui->pbAbort->setEnabled(false);
    ui->pbZip->setEnabled(true);
    ui->pbUnZip->setEnabled(true);
    ui->pbClose->setEnabled(true);
}

// Abort is tested before corruption, so a task that reports both is logged as aborted. The
// controls are released before the message box is shown, so their state does not depend on how
// long it stays open.
void UIBackupManager::internal_taskFinished(bool success)
{
    ui->lStateLogo->clear();
    succeeded = success;
    log(tr("Finished: %1").arg(success ? 1 : 0), true);
    if (success)
        log(tr("Normal exit"), true);
    else if (m_backupManager->isAborted())
        log(tr("Abort by user"), true);
    else if (m_backupManager->isCorrupted())
        log(tr("The archive seem corrupt, maybe it bypass the 2Go file limit."), true);
    finishRun();
    if (m_backupManager->isCorrupted())
        StylizedMessageBox::showMessage(this, QString(),
                                      tr("The archive seem corrupt, maybe it bypass the 2Go file limit."), QString(),
                                      QString(), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

void UIBackupManager::internal_message(QString msg)
{
    log(msg, true);
}

void UIBackupManager::internal_error(QString error)
{
    log(tr("Error") + QLatin1Char(':') + error, true);
}

void UIBackupManager::internal_zipFileStarted(QString filename)
{
    // Takes the source path out of the name: with the source "/data/site/", "/data/site/a/b.txt"
    // is logged as "a/b.txt".
    filename.remove(m_backupManager->source(), Qt::CaseSensitive);
    log(tr("Compressing %1...").arg(filename), true);
}

void UIBackupManager::internal_zipFileFinished(QString, bool succes)
{
    // Completes the line that internal_zipFileStarted() opened.
    log(succes ? okText() : tr("Failed"), false);
}

void UIBackupManager::internal_unZipFileStarted(QString filename)
{
    log(tr("Uncompressing %1...").arg(filename), true);
}

void UIBackupManager::internal_unZipFileFinished(QString, bool succes)
{
    log(succes ? okText() : tr("Failed"), false);
}

void UIBackupManager::internal_progressChanged(int current, int total)
{
    // A 'total' of 0 gives the range 0 to 0, which QProgressBar shows as a busy indicator.
    ui->pbProgress->setRange(0, total);
    ui->pbProgress->setValue(current);
    if (ui->pbProgress->isHidden())
        ui->pbProgress->show();
}

// An empty result means that nothing was chosen, and the field keeps its text. The other browse
// slots work the same way; a choice takes effect when start() reads the field.
void UIBackupManager::on_tbZipFolder_clicked()
{
    const QString chosen =
        ModalSeam::existingDirectory(window(), tr("Choose a folder to bakup"),
                                     dialogStartFolder(ui->leZipFolder->text()), QStringLiteral("UIBackupManager"));
    if (!chosen.isEmpty())
        ui->leZipFolder->setText(chosen);
}

void UIBackupManager::on_tbZipFile_clicked()
{
    const QString chosen =
        ModalSeam::saveFileName(window(), tr("Choose a file for your backup"), dialogStartFolder(ui->leZipFile->text()),
                                QString(), QStringLiteral("UIBackupManager"));
    if (!chosen.isEmpty())
        ui->leZipFile->setText(chosen);
}

void UIBackupManager::on_tbUnZipFile_clicked()
{
    const QString chosen =
        ModalSeam::openFileName(window(), tr("Choose the file to restore"), dialogStartFolder(ui->leUnZipFile->text()),
                                QString(), QStringLiteral("UIBackupManager"));
    if (!chosen.isEmpty())
        ui->leUnZipFile->setText(chosen);
}

void UIBackupManager::on_tbUnZipFolder_clicked()
{
    const QString chosen = ModalSeam::existingDirectory(
        window(), tr("Choose a folder to restore your bakup to"), dialogStartFolder(ui->leUnZipFolder->text()),
        QStringLiteral("UIBackupManager"));
    if (!chosen.isEmpty())
        ui->leUnZipFolder->setText(chosen);
}

void UIBackupManager::on_pbAbort_clicked()
{
    m_backupManager->abort();
}

void UIBackupManager::on_pbZip_clicked()
{
    start(true);
}

void UIBackupManager::on_pbUnZip_clicked()
{
    start(false);
}

// Shared by both start buttons. The fields decide what is processed, so edits made since the
// dialog opened replace the constructor's paths.
void UIBackupManager::start(bool backup)
{
    // A second start during a task would change the source and target under it.
    if (m_backupManager->isRunning())
        return;
    ui->lStateLogo->clear();
    ui->lStateLogo->setMovie(loadingMovie);
    ui->lState->clear();
    ui->lState->setText(backup ? tr("Backup in progress...") : tr("Restore in progress..."));
    if (backup) {
        m_backupManager->setSource(ui->leZipFolder->text());
        m_backupManager->setTarget(ui->leZipFile->text());
    } else {
        m_backupManager->setSource(ui->leUnZipFile->text());
        m_backupManager->setTarget(ui->leUnZipFolder->text());
    }
    // The check reads the target from the manager, so it has to follow the setters above.
    if (!checkForbiddenFolders())
        return;
    m_backupManager->start();
    ui->pbAbort->setEnabled(true);
    ui->pbZip->setEnabled(false);
    ui->pbUnZip->setEnabled(false);
    ui->pbClose->setEnabled(false);
}

// Returns true when the task may start. The test for home and root applies to a restore alone; the
// list applies to both modes.
bool UIBackupManager::checkForbiddenFolders()
{
    const QString target = m_backupManager->target();
    // A restore replaces its target folder as a whole: never the disk's root,
    // the home folder or a folder above it, whatever the list says.
    bool refused = m_backupManager->mode() != 0 && isProtectedFolder(target);
    for (int i = 0; !refused && i < m_forbiddenFolders.size(); ++i) {
        const QString &folder = m_forbiddenFolders.at(i);
        // Matches the forbidden path anywhere in the target and without regard to case:
        // "/data/app/" also refuses "/mnt/DATA/App/x". The length test leaves out a bare "/",
        // which would match each absolute path.
        if (folder.size() > 1 && target.contains(folder, Qt::CaseInsensitive))
            refused = true;
    }
    if (!refused)
        return true;
    // In a backup the target is a file, so its folder is named: "/data/app/b.zip" is shown as
    // "/data/app".
    const QString shown = m_backupManager->mode() == 0 ? QFileInfo(target).absolutePath() : target;
    StylizedMessageBox::showMessage(this, QString(), tr("this folder %1 is forbidden").arg(shown),
                                  tr("Please choose a valid folder."), QString(), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return false;
}

// Calls the base reject() directly: the button is disabled while a task runs, so there is none to
// stop.
void UIBackupManager::on_pbClose_clicked()
{
    if (succeeded)
        accept();
    else
        QDialog::reject();
}

void UIBackupManager::reject()
{
    // Escape or the window's close control during a task: stop it first, so
    // that no running thread outlives the dialog.
    if (m_backupManager->isRunning()) {
        // Aborting comes first, as waiting alone would last until the task had run to its end.
        m_backupManager->abort();
        m_backupManager->wait();
    }
    QDialog::reject();
}

#include "moc_UIBackupManager.cpp"
