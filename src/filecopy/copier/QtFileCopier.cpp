/*
 * Turns copy and move calls into numbered requests, hands them to a worker thread and keeps track
 * of what is still open. Each queueing method builds CopyRequest entries, stores them in the
 * private map, gives the same entries to the worker and schedules its restart. Reports about those
 * ids then arrive in the private slots, which drive the state, keep the stack of running ids and
 * empty the map. When the map runs empty the copier goes back to Idle and emits done(). Answers to
 * errors travel the other way and count only while the state is WaitingForAnswer.
 */
#include "filecopy/copier/QtFileCopier.h"

#include "filecopy/copier/CopyFileOperations.h"
#include "filecopy/copier/CopyRequest.h"
#include "filecopy/copier/QtCopyThread.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStack>
#include <QTimer>

struct QtFileCopier::Private
{
    QtCopyThread *worker = nullptr;
    QTimer *progressTimer = nullptr;
    State state = Idle;
    // Set by a failed request, cleared when a run leaves Idle, and handed out with done().
    bool errorSeen = false;
    // Only ever counts up, also through the reference given to folderRequests(), so ids are not
    // reused between runs.
    int nextId = 0;
    // Ids started but not finished, newest on top: when a nested request ends, currentId() falls
    // back to the one started before it.
    QStack<int> currentIds;
    // Requests not yet finished. An entry stays readable until finished() has been emitted for it.
    QMap<int, CopyRequest> requests;
    bool autoReset = true;
};

namespace {

// Works on the text of the path, so the file need not exist and links are not resolved:
// "/a/b/../c" becomes "/a/c". A trailing slash goes too, which keeps a later fileName() from being
// empty.
QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Builds one request. Links are symbolic links here; on Windows they are
// shortcut files whose names end in ".lnk".
CopyRequest makeRequest(const QString &source, const QString &destinationPath, bool intoFolder,
                        QtFileCopier::CopyFlags flags, bool move, bool folder)
{
    CopyRequest request;
    request.source = source;
    request.destination = absolute(destinationPath);
    const QFileInfo sourceInfo(source);
    // An existing folder as destination receives the file under its own name: "/a/x.txt" to "/b"
    // gives "/b/x.txt". folderRequests() passes false because it has already built the full path.
    if (intoFolder && QFileInfo(request.destination).isDir())
        request.destination = request.destination + QLatin1Char('/') + sourceInfo.fileName();
    // Comes after the destination name is set, so a followed link is copied under the link's name
    // with the target's content.
    if (sourceInfo.isSymLink() && (flags & QtFileCopier::FollowLinks)) {
        request.source = sourceInfo.symLinkTarget();
#ifdef Q_OS_WIN
        // The copy is then a real file, so the four characters of ".lnk" go: "f.txt.lnk" becomes
        // "f.txt".
        if (QFileInfo(request.destination).suffix() == QLatin1String("lnk"))
            request.destination.chop(4);
#endif
    }
#ifdef Q_OS_WIN
    else if (sourceInfo.isSymLink() || (flags & QtFileCopier::MakeLinks)) {
        if (QFileInfo(request.destination).suffix() != QLatin1String("lnk"))
            request.destination += QLatin1String(".lnk");
    }
#endif
    request.move = move;
    request.folder = folder;
    request.flags = flags;
    return request;
}

// Clears the two link flags for a move, with a warning, and keeps the rest: Force with MakeLinks,
// 2 + 4 = 6, comes back as 2.
QtFileCopier::CopyFlags movable(QtFileCopier::CopyFlags flags)
{
    if (flags & QtFileCopier::MakeLinks) {
        qWarning("QtFileCopier: cannot move with MakeLinks option specified, option cleared.");
        flags &= ~QtFileCopier::CopyFlags(QtFileCopier::MakeLinks);
    }
    if (flags & QtFileCopier::FollowLinks) {
        qWarning("QtFileCopier: cannot move with FollowLinks option specified, option cleared.");
        flags &= ~QtFileCopier::CopyFlags(QtFileCopier::FollowLinks);
    }
    return flags;
}

// Collects the requests of a folder tree. 'visited' holds the canonical paths of
// the folders being listed, so that a followed link back into one of them
// cannot make the walk endless.
void folderRequests(const QString &sourcePath, const QString &destinationPath, QtFileCopier::CopyFlags flags,
                    bool move, int &nextId, QMap<int, CopyRequest> &out, QSet<QString> &visited)
{
    const QString source = absolute(sourcePath);
    const QString destination = absolute(destinationPath);
    // The id is taken before descending, so a folder has a lower id than its contents and comes
    // first in the worker's ascending order. A folder holding subfolder B with one file, a link
    // and a plain file gets 0, B 1, B's file 2, the link 3 and the plain file 4.
    const int id = nextId++;
    CopyRequest request = makeRequest(source, destination, false, flags, move, true);
    out.insert(id, request);

    const QFileInfo sourceInfo(source);
    // A link that is not followed, or a tree to be linked, needs just this one request; its
    // contents are not listed.
    if ((sourceInfo.isSymLink() && !(flags & QtFileCopier::FollowLinks)) || (flags & QtFileCopier::MakeLinks))
        return;

    // Taken from request.source, which is the target if a link was followed. The canonical path
    // makes one folder compare equal however it was reached.
    const QString canonical = QFileInfo(request.source).canonicalFilePath();
    visited.insert(canonical);

    // Hidden entries are part of a site (".htaccess", dot-folders): they are copied too.
    const QDir dir(request.source);
    const QFileInfoList linkedFolders = dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                                          QDir::Unsorted);
    QList<int> children;
    for (const QFileInfo &entry : linkedFolders) {
        const bool isLink = entry.isSymLink();
        if (isLink && !(flags & QtFileCopier::FollowLinks))
            continue; // copied as a link with the files below
        // With "/a/loop" pointing to "/a", "/a" is still in the set and the link is dropped. The
        // file passes below skip it as well, so it gets no request at all.
        if (isLink && visited.contains(entry.canonicalFilePath())) {
            qWarning("QtFileCopier: link loop at %s, not followed.", qPrintable(entry.absoluteFilePath()));
            continue;
        }
        // Must come before the recursive call, which takes the present value of nextId as the
        // subfolder's id.
        children.append(nextId);
        folderRequests(entry.absoluteFilePath(), destination + QLatin1Char('/') + entry.fileName(), flags, move,
                       nextId, out, visited);
    }

    // Folders are listed again to catch links to folders that are not followed. System adds links
    // whose target is missing.
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Unsorted);
    // The first pass takes links, the second everything else, so the links of a folder get lower
    // ids than its plain files.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QFileInfo &entry : files) {
            const bool isLink = entry.isSymLink();
            if ((pass == 0) != isLink)
                continue;
            if (entry.isDir() && !(isLink && !(flags & QtFileCopier::FollowLinks)))
                continue; // a real folder, or a followed link to one: listed above
            const int childId = nextId++;
            children.append(childId);
            out.insert(childId, makeRequest(entry.absoluteFilePath(),
                                            destination + QLatin1Char('/') + entry.fileName(), false, flags, move,
                                            false));
        }
    }
    // The entry went into the map before its children were known, so the list is written to the
    // map's copy, not to the local request.
    out[id].children = children;
    // Only folders on the current path stay in the set. Two links to the same folder side by side
    // are therefore both followed.
    visited.remove(canonical);
}

} // namespace

QtFileCopier::QtFileCopier(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    // Queued signals between threads can carry these enums only once they are registered.
    qRegisterMetaType<QtFileCopier::Error>("QtFileCopier::Error");
    qRegisterMetaType<QtFileCopier::State>("QtFileCopier::State");
    d->worker = new QtCopyThread(this);
    d->progressTimer = new QTimer(this);
    d->progressTimer->setInterval(200);
    connect(d->progressTimer, &QTimer::timeout, this, &QtFileCopier::progressRequest);
}

// Private holds the worker as a plain pointer, so destroying it does not delete the thread.
// Defined here because Private is incomplete in the header.
QtFileCopier::~QtFileCopier() = default;

// Goes through the event loop, so the caller has its ids before restart() runs. The worker is the
// context object: if it is gone by then, the call is dropped.
void QtFileCopier::scheduleRestart()
{
    QTimer::singleShot(0, d->worker, &QtCopyThread::restart);
}

int QtFileCopier::queueFile(const QString &sourceFile, const QString &destinationPath, CopyFlags flags, bool move)
{
    // Folders are refused with -1. A missing source is no folder and is queued like a file.
    if (QFileInfo(sourceFile).isDir())
        return -1;
    const int id = d->nextId++;
    const CopyRequest request = makeRequest(sourceFile, destinationPath, true, flags, move, false);
    // Recorded before the worker learns of the id, so that a report about it finds its entry.
    d->requests.insert(id, request);
    d->worker->copy(id, request);
    scheduleRestart();
    return id;
}

// Needs an existing destination folder, else nothing is queued. Folders among the sources are left
// out, so three sources with one folder among them return two ids.
QList<int> QtFileCopier::queueFiles(const QStringList &sourceFiles, const QString &destinationDir,
                                    CopyFlags flags, bool move)
{
    if (!QFileInfo(destinationDir).isDir())
        return {};
    QMap<int, CopyRequest> batch;
    for (const QString &source : sourceFiles) {
        if (QFileInfo(source).isDir())
            continue;
        const int id = d->nextId++;
        batch.insert(id, makeRequest(source, destinationDir, true, flags, move, false));
    }
    if (batch.isEmpty())
        return {};
    d->requests.insert(batch);
    d->worker->copy(batch);
    scheduleRestart();
    return batch.keys();
}

QList<int> QtFileCopier::queueDirectory(const QString &sourceDir, const QString &destinationDir, CopyFlags flags,
                                        bool move)
{
    const QFileInfo sourceInfo(sourceDir);
    if (!sourceInfo.exists() || !sourceInfo.isDir())
        return {};
    const QString source = absolute(sourceDir);
    QString destination = absolute(destinationDir);
    // With an existing "/d", the tree "/s/site" goes to "/d/site"; otherwise "/d" itself becomes
    // the copy of "site".
    if (QFileInfo(destination).isDir())
        destination += QLatin1Char('/') + QFileInfo(source).fileName();
    QMap<int, CopyRequest> batch;
    QSet<QString> visited;
    folderRequests(source, destination, flags, move, d->nextId, batch, visited);
    d->requests.insert(batch);
    d->worker->copy(batch);
    scheduleRestart();
    // Keys are ascending, so the first id is that of the top folder.
    return batch.keys();
}

// Returns -1 both while a run is under way and for a source that is a folder.
int QtFileCopier::copy(const QString &sourceFile, const QString &destinationPath, CopyFlags flags)
{
    if (d->state != Idle)
        return -1;
    return queueFile(sourceFile, destinationPath, flags, false);
}

int QtFileCopier::move(const QString &sourceFile, const QString &destinationPath, CopyFlags flags)
{
    return queueFile(sourceFile, destinationPath, movable(flags), true);
}

QList<int> QtFileCopier::copyFiles(const QStringList &sourceFiles, const QString &destinationDir, CopyFlags flags)
{
    if (d->state != Idle)
        return {};
    return queueFiles(sourceFiles, destinationDir, flags, false);
}

QList<int> QtFileCopier::moveFiles(const QStringList &sourceFiles, const QString &destinationDir, CopyFlags flags)
{
    return queueFiles(sourceFiles, destinationDir, movable(flags), true);
}

QList<int> QtFileCopier::copyDirectory(const QString &sourceDir, const QString &destinationDir, CopyFlags flags)
{
    if (d->state != Idle)
        return {};
    return queueDirectory(sourceDir, destinationDir, flags, false);
}

QList<int> QtFileCopier::moveDirectory(const QString &sourceDir, const QString &destinationDir, CopyFlags flags)
{
    return queueDirectory(sourceDir, destinationDir, movable(flags), true);
}

QtFileCopier::State QtFileCopier::state() const { return d->state; }
int QtFileCopier::currentId() const { return d->currentIds.isEmpty() ? -1 : d->currentIds.top(); }
QList<int> QtFileCopier::requestIds() const { return d->requests.keys(); }
// An unknown or already removed id yields a default-constructed request here and in the getters
// below, not an error.
QString QtFileCopier::sourcePath(int id) const { return d->requests.value(id).source; }
QString QtFileCopier::destinationPath(int id) const { return d->requests.value(id).destination; }
bool QtFileCopier::isDir(int id) const { return d->requests.value(id).folder; }
QList<int> QtFileCopier::childIds(int id) const { return d->requests.value(id).children; }
int QtFileCopier::progressInterval() const { return d->progressTimer->interval(); }
void QtFileCopier::setProgressInterval(int ms) { d->progressTimer->setInterval(ms); }
bool QtFileCopier::autoReset() const { return d->autoReset; }

void QtFileCopier::setAutoReset(bool on)
{
    d->autoReset = on;
    d->worker->setAutoReset(on);
}

void QtFileCopier::setFileOperations(std::shared_ptr<CopyFileOperations> operations)
{
    d->worker->setFileOperations(std::move(operations));
}

// Only passes the wish on; the state and the map change when the report reaches copyCanceled().
void QtFileCopier::cancelAll() { d->worker->cancel(); }
void QtFileCopier::cancel(int id) { d->worker->cancel(id); }

// Like the other answers, ignored unless a question is open. The first answer sets Busy, so a
// second one to the same question has no effect.
void QtFileCopier::skip()
{
    if (d->state != WaitingForAnswer)
        return;
    d->worker->skip();
    setState(Busy);
}

void QtFileCopier::skipAll()
{
    if (d->state != WaitingForAnswer)
        return;
    d->worker->skipAll();
    setState(Busy);
}

void QtFileCopier::retry()
{
    if (d->state != WaitingForAnswer)
        return;
    d->worker->retry();
    setState(Busy);
}

void QtFileCopier::overwrite()
{
    if (d->state != WaitingForAnswer)
        return;
    d->worker->overwrite();
    setState(Busy);
}

void QtFileCopier::overwriteAll()
{
    if (d->state != WaitingForAnswer)
        return;
    d->worker->overwriteAll();
    setState(Busy);
}

void QtFileCopier::reset()
{
    resetSkip();
    resetOverwrite();
}

void QtFileCopier::resetSkip() { d->worker->resetSkip(); }
void QtFileCopier::resetOverwrite() { d->worker->resetOverwrite(); }

void QtFileCopier::setState(State newState)
{
    if (newState == d->state)
        return;
    if (newState == Busy) {
        d->progressTimer->start();
        // Returning to Busy after an answer continues the same run, so errors seen before are
        // kept.
        if (d->state == Idle)
            d->errorSeen = false;
    } else {
        d->progressTimer->stop();
    }
    // Receivers still read the old state while they handle the change.
    emit stateChanged(newState);
    // Must stay below the emit: QtCopyDialog recognises a new run by state() still being Idle.
    d->state = newState;
}

void QtFileCopier::copyStarted(int id)
{
    setState(Busy);
    d->currentIds.push(id);
    emit started(id);
}

void QtFileCopier::copyFinished(int id, bool error)
{
    // Popped before the signal, so that receivers asking for currentId() get the enclosing request
    // or -1. The map entry stays until later, because they also ask for isDir() and childIds().
    if (!d->currentIds.isEmpty())
        d->currentIds.pop();
    emit finished(id, error);
    if (error) {
        d->errorSeen = true;
        // A failed folder takes its whole subtree along; descendants left in the map would hold
        // back done(). Each child's own children are read before it is removed.
        QList<int> pending = d->requests.value(id).children;
        while (!pending.isEmpty()) {
            const int child = pending.takeLast();
            pending += d->requests.value(child).children;
            d->requests.remove(child);
        }
    }
    d->requests.remove(id);
    if (d->requests.isEmpty()) {
        // Idle is set before done() is emitted, so a slot of done() can start the next copy.
        setState(Idle);
        emit done(d->errorSeen);
    }
}

// Emits canceled() before going Idle, so that receivers can correct their totals first. The run
// ends with done(false) whatever errorSeen holds.
void QtFileCopier::copyCanceled()
{
    d->requests.clear();
    emit canceled();
    setState(Idle);
    emit done(false);
}

void QtFileCopier::copyError(int id, QtFileCopier::Error error, bool stopped)
{
    // The state must be set before the signal: a receiver may answer from within its slot, and
    // answers are dropped in other states. An error that did not stop the worker is just relayed.
    if (stopped)
        setState(WaitingForAnswer);
    emit this->error(id, error, stopped);
}

void QtFileCopier::progressRequest()
{
    if (d->state == Busy)
        d->worker->progress();
}

#include "moc_QtFileCopier.cpp"
