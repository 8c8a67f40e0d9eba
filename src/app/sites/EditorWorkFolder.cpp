/*
 * Gives each running editor a work folder of its own under the temporary folder, and clears those
 * left by editors that have ended. A lock file beside each folder tells the two apart: path()
 * takes it before making the folder and holds it until exit, while removeUnheld() deletes only
 * folders whose lock it can take itself. The process's folder and lock are shared state, read and
 * set under one mutex.
 */
#include "app/sites/EditorWorkFolder.h"

#include "core/files/FileSystemUtil.h"
#include "project/settings/ApplicationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <memory>

namespace EditorWorkFolder {

namespace {

const QString prefix = QStringLiteral("editor-");
const QString lockEnd = QStringLiteral(".lock");

QString tempFolder()
{
    return ApplicationSettings::dataFolder() + QStringLiteral("~temp/");
}

// This editor's folder and its lock; the folder goes at a normal exit (a
// killed editor's is the next start's to remove).
struct Held
{
    QString folder;
    std::unique_ptr<QLockFile> lock;
    ~Held()
    {
        // The lock is released last, so another editor's cleanup cannot take this folder while it
        // is still being removed.
        if (lock && !folder.isEmpty()) {
            FileSystemUtil::removeFolder(folder, true);
            lock->unlock();
        }
    }
};

Held &held()
{
    static Held own;
    return own;
}

QMutex &heldMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

QString path(QString *error)
{
    QMutexLocker locker(&heldMutex());
    Held &own = held();
    // Checked on disk each time: if the folder was deleted during the run, the code below makes it
    // again under the same name, with the lock still held.
    if (!own.folder.isEmpty() && QFileInfo(own.folder).isDir())
        return own.folder;
    const QString temp = tempFolder();
    if (!own.lock) {
        if (!QDir().mkpath(temp)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(temp), qt_error_string(errno));
            return QString();
        }
        // The lock first, then the folder: a folder is never without its
        // lock while its editor works in it.
        const QString name = prefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
                             + QString::number(QRandomGenerator::global()->generate(), 36);
        auto lock = std::make_unique<QLockFile>(temp + name + lockEnd);
        // Zero turns off expiry by age, so a lock held through a long session is not taken for
        // stale.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            if (error)
                *error = QDir::toNativeSeparators(temp + name + lockEnd);
            return QString();
        }
        own.lock = std::move(lock);
        own.folder = temp + name + QLatin1Char('/');
    }
    if (!QDir().mkpath(own.folder)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(own.folder), qt_error_string(errno));
        return QString();
    }
    return own.folder;
}

QStringList removeUnheld()
{
    QStringList left;
    const QString temp = tempFolder();
    // Limits the cleanup to names path() can make, such as editor-4711-1z3k and
    // editor-4711-1z3k.lock. It spells out the prefix and ending again, so it must change along
    // with them.
    static const QRegularExpression ours(
        QRegularExpression::anchoredPattern(QStringLiteral("editor-[0-9]+-[0-9a-z]+(\\.lock)?")));
    QString mine;
    {
        QMutexLocker locker(&heldMutex());
        mine = held().lock ? held().lock->fileName() : QString();
    }
    const QFileInfoList entries =
        QDir(temp).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList names;
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !ours.match(entry.fileName()).hasMatch())
            continue;
        QString name = entry.fileName();
        if (name.endsWith(lockEnd))
            name.chop(lockEnd.size());
        // A folder and its lock give the same name and are handled once; either one alone is
        // enough to be listed.
        if (!names.contains(name))
            names << name;
    }
    for (const QString &name : std::as_const(names)) {
        const QString lockPath = temp + name + lockEnd;
        if (lockPath == mine)
            continue;
        // A lock whose editor ended is stale whatever its age, and taken
        // over; one a running editor holds is not.
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        const QString folder = temp + name;
        if (!FileSystemUtil::removeFolder(folder, true)) {
            qWarning("the work folder of an editor that ended could not be removed: %s", qPrintable(folder));
            left << folder;
            continue; // the next start tries again
        }
        // Unlocking also deletes the lock file, so nothing of that editor remains. After a failed
        // removal, the lock's destructor does this instead.
        lock.unlock();
    }
    return left;
}

} // namespace EditorWorkFolder
