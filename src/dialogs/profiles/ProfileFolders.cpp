#include "dialogs/profiles/ProfileFolders.h"

#include "core/files/HeldLockFiles.h"
#include "core/general/TextFunctions.h"

#include "project/settings/UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace {

QDate &fixedToday()
{
    static QDate date;
    return date;
}

} // namespace

namespace ProfileFolders {

QDate today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void setToday(const QDate &date)
{
    fixedToday() = date;
}

QString removedName(const QString &login, const QDate &date)
{
    return QStringLiteral("~removed_") + login + date.toString(QStringLiteral("_yyyy-MM-dd"));
}

QString freeName(const QString &folder, const QString &base)
{
    const QStringList taken =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return uniqueFileName(taken, base, QString());
}

QString asideName(const QString &folder, const QDate &date)
{
    const QFileInfo info(QDir::cleanPath(folder));
    return freeName(info.absolutePath(),
                    QStringLiteral("~") + info.fileName() + date.toString(QStringLiteral("_yyyy-MM-dd")));
}

QString lockFilePath(const QString &login)
{
    return UserSettings::userFolder(login) + QStringLiteral(".profile.lock");
}

bool openElsewhere(const QString &login, qint64 *pid, QString *host)
{
    const QString path = lockFilePath(login);
    // This process's own window: the chooser closes that window's site
    // itself. Known by the lock file it made and holds, never by the pid a
    // file names, which another editor may have too.
    if (HeldLockFiles::madeHere(path))
        return false;
    QLockFile lock(path);
    // Only a lock whose process ended is stale by itself, however old.
    lock.setStaleLockTime(0);
    // Free, or left by an editor that ended (taken over, then let go).
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    qint64 holder = 0;
    QString machine;
    QString application;
    if (lock.error() != QLockFile::LockFailedError || !lock.getLockInfo(&holder, &machine, &application))
        return false;
    // A file naming this process that nothing holds (left by an editor that
    // had this number before) is left: removed, it counts for nothing. Held,
    // it is another editor's that shares the number.
    if (holder == QCoreApplication::applicationPid() && machine == QSysInfo::machineHostName()
        && lock.removeStaleLockFile())
        return false;
    if (pid)
        *pid = holder;
    if (host)
        *host = machine;
    return true;
}

} // namespace ProfileFolders
