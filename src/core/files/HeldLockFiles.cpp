/*
 * Keeps one table for the whole process, from a lock file's absolute path to the stat values seen
 * when it was recorded. remember() fills an entry and madeHere() compares it with a fresh stat;
 * both read the disk before they take the mutex that guards the table.
 */
#include "core/files/HeldLockFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <sys/stat.h>

namespace {

struct LockIdentity
{
    dev_t device = 0;
    ino_t node = 0;
    // A node number can be given to a new file once the old one is deleted; the change time tells
    // them apart. Writing to the file after remember() moves this time too and ends the match.
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;
    bool operator==(const LockIdentity &other) const = default;
};

bool identityOf(const QString &lockFile, LockIdentity &identity)
{
    struct stat status;
    if (::stat(QFile::encodeName(lockFile).constData(), &status) != 0)
        return false;
    identity.device = status.st_dev;
    identity.node = status.st_ino;
    identity.changedSeconds = status.st_ctim.tv_sec;
    identity.changedNanoseconds = status.st_ctim.tv_nsec;
    return true;
}

QMutex heldLocksMutex;
std::map<QString, LockIdentity> &heldLocks()
{
    static std::map<QString, LockIdentity> locks;
    return locks;
}

QString lockKey(const QString &lockFile)
{
    return QFileInfo(lockFile).absoluteFilePath();
}

} // namespace

namespace HeldLockFiles {

void remember(const QString &lockFile)
{
    LockIdentity identity;
    if (!identityOf(lockFile, identity))
        return;
    const QMutexLocker locker(&heldLocksMutex);
    heldLocks()[lockKey(lockFile)] = identity;
}

bool madeHere(const QString &lockFile)
{
    LockIdentity identity;
    const bool exists = identityOf(lockFile, identity);
    const QMutexLocker locker(&heldLocksMutex);
    const auto found = heldLocks().find(lockKey(lockFile));
    if (found == heldLocks().end())
        return false;
    if (exists && found->second == identity)
        return true;
    // A missing file lands here too.
    heldLocks().erase(found);
    return false;
}

} // namespace HeldLockFiles
