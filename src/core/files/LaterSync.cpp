/*
 * Queues sync batches on a pool of one thread and gathers the failed paths under a mutex until
 * waitForAll() takes them.
 */
#include "core/files/LaterSync.h"

#include "core/files/CheckedSave.h"
#include "core/general/PoolTask.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>

#include <cerrno>
#include <utility>

namespace LaterSync {

namespace {

struct Syncs
{
    QThreadPool pool;
    QMutex mutex;
    QStringList failed;

    Syncs() { pool.setMaxThreadCount(1); }
};

// Made on first use, gone with the program's statics: its pool waits for
// what is left then.
Syncs &syncs()
{
    static Syncs held;
    return held;
}

void syncNow(const QStringList &files)
{
    for (const QString &file : files) {
        // The folder is synced only after its file was; a failure of either lists the file, and
        // the loop goes on.
        if (CheckedSave::syncFile(file) && CheckedSave::syncFolder(QFileInfo(file).absolutePath()))
            continue;
        qWarning() << "written but not synced:" << file << qt_error_string(errno);
        const QMutexLocker lock(&syncs().mutex);
        syncs().failed << file;
    }
}

} // namespace

void syncFiles(const QStringList &files)
{
    if (!files.isEmpty())
        PoolTask::start(&syncs().pool, [files] { syncNow(files); });
}

QStringList waitForAll()
{
    // Waits before locking, because a worker needs the mutex to record a failure and would
    // otherwise never end.
    syncs().pool.waitForDone();
    const QMutexLocker lock(&syncs().mutex);
    return std::exchange(syncs().failed, QStringList());
}

} // namespace LaterSync
