/*
 * Performs one copy, move or link request as a chain of stages, each of which settles the request
 * or calls CopyStage::handle() to pass it on. The request, its id, the thread and the file
 * operations are asked for down the chain and come from FileCopyStage at its end, which also holds
 * the error. A false result means the request failed and may be asked about; true with an error
 * set, as after a cancel, means it is over without a question. Stages that need a result from
 * further down, such as RemoveSourceStage, act after the passed-on call returns.
 */
#include "filecopy/copier/CopyStage.h"

#include "filecopy/copier/CopyFileOperations.h"
#include "filecopy/copier/QtCopyThread.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>

namespace {

// exists() follows a link, so a link whose target is gone counts as missing; the second test
// catches it, since its name is still taken.
bool existsOrIsLink(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

CopyStage *CopyStage::last()
{
    CopyStage *stage = this;
    while (stage->m_next)
        stage = stage->m_next.get();
    return stage;
}

const CopyStage *CopyStage::last() const
{
    const CopyStage *stage = this;
    while (stage->m_next)
        stage = stage->m_next.get();
    return stage;
}

QtFileCopier::Error CopyStage::error() const
{
    return last()->m_error;
}

void CopyStage::setError(QtFileCopier::Error code)
{
    last()->m_error = code;
}

bool placeLink(CopyFileOperations &operations, const QString &target, const QString &path)
{
    if (!existsOrIsLink(path))
        return operations.makeLink(target, path);
    // Something stands there and may be replaced: make the link beside it, then swap.
    const QFileInfo info(path);
    // The random name lies in the same folder, because a rename is atomic only within one file
    // system. For /a/b it is /a/.b.X.link, with X a random number in base 36.
    const QString temporary = info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.')
        + QString::number(QRandomGenerator::global()->generate(), 36) + QLatin1String(".link");
    if (!operations.makeLink(target, temporary))
        return false;
    if (operations.replace(temporary, path))
        return true;
    // The swap failed and the old entry still stands, so only the unused link has to go.
    operations.removeFile(temporary);
    return false;
}

bool CancelStage::handle()
{
    if (!m_canceled)
        return CopyStage::handle();
    // The entries of a canceled folder leave the queue with it, or run() would later take them up
    // on their own. dropChildren() does not lock, so the lock is held here.
    if (request().folder) {
        QMutexLocker locker(&thread()->lock());
        thread()->dropChildren(id());
    }
    setError(QtFileCopier::Canceled);
    return true;
}

bool SourceCheckStage::handle()
{
    if (existsOrIsLink(request().source))
        return CopyStage::handle();
    setError(QtFileCopier::SourceMissing);
    return false;
}

bool OverwriteStage::handle()
{
    const CopyRequest r = request();
    // With NoQuestions nobody can be asked, so an existing destination counts as released.
    // Otherwise the permission comes from an earlier answer, for this entry or for all.
    const bool allowed = (r.flags & QtFileCopier::NoQuestions) || m_overwriteAllowed;
    if (existsOrIsLink(r.destination) && !allowed) {
        setError(QtFileCopier::DestinationExists);
        return false;
    }
    return CopyStage::handle();
}

bool MakeLinkStage::handle()
{
    const CopyRequest r = request();
    if (!(r.flags & QtFileCopier::MakeLinks))
        return CopyStage::handle();
    // The target is made absolute, as a relative one would be looked up from the link's folder and
    // not from the current one.
    if (placeLink(*operations(), QFileInfo(r.source).absoluteFilePath(), r.destination))
        return true;
    setError(QtFileCopier::CannotCreateLink);
    return false;
}

bool CopyLinkStage::handle()
{
    const CopyRequest r = request();
    const QFileInfo source(r.source);
    if (!source.isSymLink() || (r.flags & QtFileCopier::FollowLinks))
        return CopyStage::handle();
    if (!placeLink(*operations(), source.symLinkTarget(), r.destination)) {
        setError(QtFileCopier::CannotCreateLink);
        return false;
    }
    // A moved link is a link moved: the old one goes once the new one stands.
    if (r.move && !operations()->removeFile(r.source)) {
        setError(QtFileCopier::CannotRemoveSource);
        return false;
    }
    return true;
}

bool RenameStage::handle()
{
    const CopyRequest r = request();
    const QFileInfo source(r.source);
    const bool followLinks = r.flags & QtFileCopier::FollowLinks;
    // A rename moves links as they are. When links are to be followed, their contents must be
    // copied instead, and a folder may hold links further down, so it is not renamed either.
    if (!r.move || (followLinks && (r.folder || source.isSymLink())))
        return CopyStage::handle();

    // A file may replace its (allowed) destination in one step; a folder is
    // never renamed over an existing one, it is merged entry by entry instead.
    const bool renamed = r.folder ? operations()->rename(r.source, r.destination)
                                  : (QFileInfo(r.destination).isDir() ? false
                                                                      : operations()->replace(r.source, r.destination));
    // A failed rename is no error yet. It fails between two file systems, for example, and the
    // later stages then copy and remove the source.
    if (!renamed)
        return CopyStage::handle();

    // The entries went along with their folder. Reporting them gives each its signals and takes it
    // off the queue, so that it is not performed again.
    if (r.folder) {
        for (int child : r.children)
            thread()->reportMoved(child);
    } else {
        thread()->reportProgress(id(), QFileInfo(r.destination).size(), false);
    }
    return true;
}

bool RemoveSourceStage::handle()
{
    const QtCopyThread::QueuedRequest entry = thread()->entry(id());
    // Set when an earlier attempt copied everything but could not remove the source. A retry then
    // repeats only the removal, not the copy.
    if (!entry.sourceRemovalFailed) {
        if (!CopyStage::handle())
            return false;
    }
    const CopyRequest r = request();
    // An error can stand here although the call above returned true: a cancel ends that way, and
    // the source must then stay.
    if (error() != QtFileCopier::NoError || !r.move)
        return true;
    const QFileInfo source(r.source);
    // A link to a folder is removed as a file, which leaves its target alone. A real folder goes
    // only when empty, so the source of a skipped entry makes this fail instead of being lost.
    const bool removed = (source.isDir() && !source.isSymLink()) ? operations()->removeFolder(r.source)
                                                                 : operations()->removeFile(r.source);
    // Kept in the queue entry, because the next attempt builds a new chain and this stage is gone
    // by then.
    thread()->setSourceRemovalFailed(id(), !removed);
    if (!removed) {
        setError(QtFileCopier::CannotRemoveSource);
        return false;
    }
    return true;
}

bool DirectoryStage::handle()
{
    const CopyRequest r = request();
    if (!r.folder)
        return CopyStage::handle();
    const QFileInfo source(r.source);
    if (!source.isDir()) {
        setError(QtFileCopier::SourceIsFile);
        return false;
    }
    const QFileInfo destination(r.destination);
    // Even a link to a folder is refused, as the entries would otherwise be written through it to
    // another place.
    if (destination.isSymLink() || (destination.exists() && !destination.isDir())) {
        setError(QtFileCopier::CannotCreateFolder);
        return false;
    }
    if (!destination.exists()) {
        // mkdir() makes one level only, so a missing parent is told apart from a folder that
        // cannot be made.
        if (!QFileInfo(destination.absolutePath()).isDir()) {
            setError(QtFileCopier::DestinationPathMissing);
            return false;
        }
        if (!operations()->makeFolder(r.destination)) {
            setError(QtFileCopier::CannotCreateFolder);
            return false;
        }
    }
    // Each entry runs through its own chain, with its own questions, before this call returns. Its
    // failure does not become the folder's error.
    for (int child : r.children)
        thread()->processRequest(child);
    // A cancel may have come while the entries ran. The error keeps RemoveSourceStage from
    // touching the source.
    if (thread()->isCanceled(id()))
        setError(QtFileCopier::Canceled);
    return true;
}

bool FileCopyStage::handle()
{
    if (m_request.folder) {
        setError(QtFileCopier::SourceIsFolder);
        return false;
    }
    CopyFileOperations &ops = *m_operations;
    std::unique_ptr<QFileDevice> source = ops.openSource(m_request.source);
    if (!source) {
        setError(QtFileCopier::CannotOpenSource);
        return false;
    }
    const QFileInfo destination(m_request.destination);
    const bool force = m_request.flags & QtFileCopier::Force;
    // Replacing by rename needs no write permission on the old file itself, so a write-protected
    // destination is respected only through this test, unless Force is set.
    if (destination.exists() && !destination.isSymLink() && !destination.isWritable() && !force) {
        setError(QtFileCopier::CannotOpenDestination);
        return false;
    }
    std::unique_ptr<QFileDevice> target = ops.createTemporary(m_request.destination);
    if (!target) {
        setError(QtFileCopier::CannotOpenDestination);
        return false;
    }
    const QString temporaryPath = target->fileName();

    char buffer[4096];
    qint64 total = 0;
    for (;;) {
        if (m_thread->isCanceled(m_id)) {
            setError(QtFileCopier::Canceled);
            break;
        }
        const qint64 got = ops.read(*source, buffer, sizeof buffer);
        if (got == 0) {
            // The final size is reported unasked. With full reads, 10000 bytes arrive as 4096,
            // 4096 and 1808, so total is 10000 when the next read gives 0; an empty file reports
            // 0.
            m_thread->reportProgress(m_id, total, false);
            break;
        }
        if (got < 0) {
            setError(QtFileCopier::CannotReadSource);
            break;
        }
        if (ops.write(*target, buffer, got) != got) {
            setError(QtFileCopier::CannotWriteDestination);
            break;
        }
        total += got;
        m_thread->reportProgress(m_id, total, true);
    }

    source->close();
    // Syncing needs the open handle and so comes before close(). After an error it is skipped,
    // since the file is thrown away.
    const bool flushed = error() != QtFileCopier::NoError || ops.syncFile(*target);
    target->close();
    if (error() == QtFileCopier::NoError && (!flushed || target->error() != QFileDevice::NoError))
        setError(QtFileCopier::CannotWriteDestination);
    if (error() != QtFileCopier::NoError) {
        ops.removeFile(temporaryPath);
        // A cancel counts as settled and returns true, so no question follows; the other errors
        // return false.
        return error() == QtFileCopier::Canceled;
    }
    // Set before the rename, so that the file does not appear under its final name with the
    // temporary file's narrow permissions.
    ops.setPermissions(temporaryPath, QFileInfo(m_request.source).permissions());
    if (!ops.replace(temporaryPath, m_request.destination)) {
        ops.removeFile(temporaryPath);
        setError(force ? QtFileCopier::CannotRemoveDestination : QtFileCopier::CannotOpenDestination);
        return false;
    }
    // The rename is the copy: a folder not synced may still lack the name.
    if (!ops.syncFolder(QFileInfo(m_request.destination).absolutePath())) {
        setError(QtFileCopier::CannotWriteDestination);
        return false;
    }
    return true;
}
