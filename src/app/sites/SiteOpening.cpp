#include "app/sites/SiteOpening.h"

#include "core/files/CheckedSave.h"
#include "core/files/FolderSwap.h"
#include "core/files/HeldLockFiles.h"
#include "core/xml/DamagedFiles.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

namespace SiteOpening {

namespace {

QString siteFolderPath(QString path)
{
    path = QDir::cleanPath(path);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The texts of this form, kept in the catalogue under the form's context.
struct SiteOpeningTexts
{
    Q_DECLARE_TR_FUNCTIONS(SiteOpening)
};

// A lock taken is known from then on as this process's own.
LockTaking taken(LockTaking taking, const QString &lockFile)
{
    if (taking.lock && taking.lock->isLocked())
        HeldLockFiles::remember(lockFile);
    return taking;
}

} // namespace

QString siteFolderOf(const QString &path)
{
    // As the project reads it: a path ending with "/" names a folder, even a missing one.
    const QFileInfo info(path);
    if (info.isDir() || path.endsWith(QLatin1Char('/')))
        return siteFolderPath(info.absoluteFilePath());
    return siteFolderPath(info.absolutePath());
}

QString lockFilePath(const QString &siteFolder)
{
    const QFileInfo site(siteFolderPath(siteFolder));
    return site.absolutePath() + QLatin1String("/.") + site.fileName() + QLatin1String(".lock");
}

bool recover(const QString &siteFolder, QWidget *parent)
{
    const QString folder = siteFolderPath(siteFolder);
    const FolderSwap::Recovery recovery = FolderSwap::recoverInterrupted(folder);
    if (recovery == FolderSwap::Unsettled) {
        // Half of a swap stands under the site's name, or nothing: opening
        // it would make a new site there, which the journal would then take
        // for the old one.
        StylizedMessageBox::showMessage(parent, QApplication::applicationName(),
                                        SiteOpeningTexts::tr("msg_site_replacement_unsettled %1")
                                            .arg(QDir::toNativeSeparators(folder)),
                                        QString(), QString(), QDialogButtonBox::Ok);
        return false;
    }
    if (recovery == FolderSwap::OldCopyLeft) {
        // The site stands; only the copy it replaced is still there, named
        // by the journal, which the next opening settles.
        const QString oldCopies = QFileInfo(folder).absolutePath();
        StylizedMessageBox::showMessage(parent, QApplication::applicationName(),
                                        SiteOpeningTexts::tr("msg_site_old_copy_left %1 %2")
                                            .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(oldCopies)),
                                        QString(), QString(), QDialogButtonBox::Ok);
    } else if (recovery != FolderSwap::NothingToDo) {
        const QString text = recovery == FolderSwap::Finished
                                 ? SiteOpeningTexts::tr("msg_site_replacement_finished %1")
                                 : SiteOpeningTexts::tr("msg_site_replacement_undone %1");
        StylizedMessageBox::showMessage(parent, QApplication::applicationName(),
                                        text.arg(QDir::toNativeSeparators(folder)), QString(), QString(),
                                        QDialogButtonBox::Ok);
    }
    // The pages folder, as large as the site, is cleaned by the loader's
    // thread before it reads the pages.
    const QStringList extensions{QStringLiteral(".xml"), QStringLiteral(".wpml"), QStringLiteral(".wtml")};
    CheckedSave::removeStaleTemporaries(folder, extensions);
    // The trees of the site's files and pictures are written beside them.
    for (const char *resources : {"/resources/tamsorel_files/", "/resources/images/"})
        CheckedSave::removeStaleTemporaries(folder + QLatin1String(resources), extensions);
    // The site's screenshot, made again when missing (the pages' pictures,
    // one a page, are the loader's).
    CheckedSave::removeStaleTemporaries(folder + QStringLiteral("/screenshot/"), {QStringLiteral(".jpg")});
    // The records of what the site's targets hold have no extension: only
    // our temporaries of them carry one.
    CheckedSave::removeStaleTemporaries(folder + QStringLiteral("/$synchro/"), {QString()});
    FolderSwap::removeLeftovers(folder);
    return true;
}

namespace {

LockTaking takeUnrecorded(const QString &lockFile)
{
    LockTaking taking;
    // The folder the lock goes into may not exist yet (a first start).
    QDir().mkpath(QFileInfo(lockFile).absolutePath());
    taking.lock = std::make_unique<QLockFile>(lockFile);
    // Only a lock whose process ended is stale by itself, however old.
    taking.lock->setStaleLockTime(0);
    if (taking.lock->tryLock(0))
        return taking;
    if (taking.lock->error() != QLockFile::LockFailedError) {
        // A folder where no lock can be made (read-only): nobody can edit it
        // at the same time through us either; the saves tell what fails.
        qWarning("lock not made: %s", qPrintable(lockFile));
        return taking;
    }
    bool named = taking.lock->getLockInfo(&taking.pid, &taking.host, nullptr);
    // A lock that names no editor: its editor was stopped, or its disk
    // refused, while writing it (an editor writes it the moment it makes
    // it, so one being written is read whole a moment later). Such a lock
    // would keep the site closed for good: it is taken as left.
    for (int tries = 0; !named && tries < 5; ++tries) {
        QThread::msleep(100);
        named = taking.lock->getLockInfo(&taking.pid, &taking.host, nullptr);
    }
    if (!named) {
        qWarning("lock naming no editor taken as left: %s", qPrintable(lockFile));
        taking.lock->removeStaleLockFile();
        if (taking.lock->tryLock(0))
            return taking;
        // Not left: a running editor holds it (the system's lock on it
        // refused its removal) and its disk is slow to take what it
        // writes. It is read until it names that editor, within a bound:
        // read empty, it would name "process 0".
        named = taking.lock->getLockInfo(&taking.pid, &taking.host, nullptr);
        for (int tries = 0; !named && tries < 100; ++tries) {
            QThread::msleep(100);
            named = taking.lock->getLockInfo(&taking.pid, &taking.host, nullptr);
        }
    }
    // A file naming this process that nothing holds any more (an object
    // that was not closed, a pid reused after a crash) is left: taken.
    const bool namesThisProcess =
        taking.pid == QCoreApplication::applicationPid() && taking.host == QSysInfo::machineHostName();
    if (namesThisProcess && taking.lock->removeStaleLockFile() && taking.lock->tryLock(0))
        return taking;
    // Held: it is this process's own only when it is a lock file this
    // process made and still has; the pid it names is no proof, as
    // another editor may share it (in tests) or have been given it anew.
    if (!HeldLockFiles::madeHere(lockFile)) {
        taking.heldElsewhere = true;
        return taking;
    }
    // Still held by this process: an opening of the same site that another
    // pick superseded, letting it go now. It is never another editor's, so
    // nobody is asked: it is taken once let go, and if it is not let go in
    // time the site opens unlocked rather than locked out by itself.
    for (int tries = 0; tries < 50; ++tries) {
        QThread::msleep(20);
        if (taking.lock->tryLock(0))
            return taking;
        // Let go and made again by another editor meanwhile.
        qint64 pid = 0;
        QString host;
        if (taking.lock->getLockInfo(&pid, &host, nullptr) && !HeldLockFiles::madeHere(lockFile)) {
            taking.pid = pid;
            taking.host = host;
            taking.heldElsewhere = true;
            return taking;
        }
        if (taking.lock->removeStaleLockFile() && taking.lock->tryLock(0))
            return taking;
    }
    qWarning("lock still held by this editor, site opened without it: %s", qPrintable(lockFile));
    return taking;
}

} // namespace

LockTaking takeLock(const QString &lockFile)
{
    return taken(takeUnrecorded(lockFile), lockFile);
}

std::unique_ptr<QLockFile> lock(const QString &siteFolder, QWidget *parent)
{
    return settleLock(takeLock(lockFilePath(siteFolder)), siteFolder, parent);
}

std::unique_ptr<QLockFile> settleLock(LockTaking taking, const QString &siteFolder, QWidget *parent)
{
    if (!taking.heldElsewhere)
        return std::move(taking.lock);
    std::unique_ptr<QLockFile> lock = std::move(taking.lock);
    const qint64 pid = taking.pid;
    const QString host = taking.host;
    const int answer = StylizedMessageBox::showMessage(
        parent, QApplication::applicationName(),
        SiteOpeningTexts::tr("msg_site_open_in_another_editor %1 %2 %3")
            .arg(QDir::toNativeSeparators(siteFolderPath(siteFolder)), QString::number(pid), host.toHtmlEscaped()),
        SiteOpeningTexts::tr("msg_site_lock_take_over"), QString(), QDialogButtonBox::Yes | QDialogButtonBox::No,
        QDialogButtonBox::No);
    if (answer != QDialogButtonBox::Yes)
        return nullptr;
    // The user knows that editor to be gone (another machine, a hung
    // process): its file goes, whatever holds it.
    if (!lock->removeStaleLockFile())
        QFile::remove(lockFilePath(siteFolder));
    if (lock->tryLock(0)) {
        HeldLockFiles::remember(lockFilePath(siteFolder));
        return lock;
    }
    return nullptr;
}

void showDamagedFileNotes(QWidget *parent)
{
    for (const QString &note : DamagedFiles::takeNotes())
        StylizedMessageBox::showMessage(parent, QApplication::applicationName(), note, QString(), QString(),
                                        QDialogButtonBox::Ok);
}

} // namespace SiteOpening
