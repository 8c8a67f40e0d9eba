/*
 * Works through queued requests one at a time in a thread of its own and reports to the copier by
 * queued signals. copy() fills the queue and restart() wakes run(), which hands the lowest id to
 * processRequest(). That builds a new chain of stages for each attempt and, after a failure, can
 * sleep until a call such as skip(), retry() or overwrite() answers. A folder's stage calls
 * processRequest() again for its entries, so m_currentId names the innermost request. One mutex
 * guards the queue, the flags and the remembered answers; it is free while the stages work, as
 * they lock it themselves.
 */
#include "filecopy/copier/QtCopyThread.h"

#include "filecopy/copier/CopyFileOperations.h"
#include "filecopy/copier/CopyStage.h"
#include "core/general/ThreadHandOff.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>

QtCopyThread::QtCopyThread(QtFileCopier *copier)
    : QThread(QCoreApplication::instance())
    , m_copier(copier)
    , m_operations(std::make_shared<CopyFileOperations>())
{
    qRegisterMetaType<QtFileCopier::Error>("QtFileCopier::Error");
    qRegisterMetaType<CopyRequest>("CopyRequest");
    // Queued, so the slots run in the copier's thread. Some signals are emitted with the mutex
    // held, and a direct slot calling back into this object would block on it.
    connect(this, &QtCopyThread::error, copier, &QtFileCopier::copyError, Qt::QueuedConnection);
    connect(this, &QtCopyThread::started, copier, &QtFileCopier::copyStarted, Qt::QueuedConnection);
    connect(this, &QtCopyThread::dataTransferProgress, copier, &QtFileCopier::dataTransferProgress,
            Qt::QueuedConnection);
    connect(this, &QtCopyThread::finished, copier, &QtFileCopier::copyFinished, Qt::QueuedConnection);
    connect(this, &QtCopyThread::canceled, copier, &QtFileCopier::copyCanceled, Qt::QueuedConnection);
    // Direct, so that the stop is requested at once and does not depend on a later turn of an
    // event loop.
    connect(copier, &QObject::destroyed, this, &QtCopyThread::copierDestroyed, Qt::DirectConnection);
}

QtCopyThread::~QtCopyThread()
{
    // Reached while running only when the application object goes first:
    // drop what is left and release any wait, then let the thread end.
    {
        QMutexLocker locker(&m_mutex);
        m_stopRequest = true;
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
            it->canceled = true;
        m_cancelAllRequest = !m_queue.isEmpty();
        m_newCopyCondition.wakeAll();
        m_answerCondition.wakeAll();
    }
    wait();
}

void QtCopyThread::setAutoReset(bool on)
{
    QMutexLocker locker(&m_mutex);
    m_autoReset = on;
}

// Null brings the real operations back. An attempt under way keeps the set it started with through
// its own shared pointer; the next attempt takes the new one.
void QtCopyThread::setFileOperations(std::shared_ptr<CopyFileOperations> operations)
{
    QMutexLocker locker(&m_mutex);
    m_operations = operations ? std::move(operations) : std::make_shared<CopyFileOperations>();
}

QtCopyThread::QueuedRequest QtCopyThread::entry(int id)
{
    QMutexLocker locker(&m_mutex);
    return m_queue.value(id);
}

bool QtCopyThread::isCanceled(int id)
{
    QMutexLocker locker(&m_mutex);
    return m_cancelAllRequest || m_queue.value(id).canceled;
}

void QtCopyThread::setSourceRemovalFailed(int id, bool failed)
{
    QMutexLocker locker(&m_mutex);
    auto it = m_queue.find(id);
    if (it != m_queue.end())
        it->sourceRemovalFailed = failed;
}

// Removes everything below the entry, deepest first, but not the entry itself. The caller must
// hold the mutex.
void QtCopyThread::dropChildren(int id)
{
    const auto it = m_queue.constFind(id);
    if (it == m_queue.constEnd())
        return;
    const QList<int> children = it->request.children;
    for (int child : children) {
        dropChildren(child);
        m_queue.remove(child);
    }
}

// Marks the entry and all below it that are still queued; the caller must hold the mutex.
void QtCopyThread::markCanceled(int id)
{
    auto it = m_queue.find(id);
    if (it == m_queue.end())
        return;
    it->canceled = true;
    const QList<int> children = it->request.children;
    for (int child : children)
        markCanceled(child);
}

void QtCopyThread::markOverwrite(int id)
{
    auto it = m_queue.find(id);
    if (it == m_queue.end())
        return;
    it->overwrite = true;
    const QList<int> children = it->request.children;
    for (int child : children)
        markOverwrite(child);
}

// With onlyWhenAsked a report goes out only after progress() was called, and each report uses that
// request up. A long copy thus does not send a signal for every block.
void QtCopyThread::reportProgress(int id, qint64 bytes, bool onlyWhenAsked)
{
    if (onlyWhenAsked && m_progressRequested.loadRelaxed() == 0)
        return;
    QMutexLocker locker(&m_mutex);
    emit dataTransferProgress(id, bytes);
    m_progressRequested.storeRelaxed(0);
}

// Gives an entry that moved along with its renamed folder the signals of a performed one. If
// folder 3 holds file 4, the order is started 3, started 4, the size of 4, finished 4, finished 3.
void QtCopyThread::reportMoved(int id)
{
    int previous;
    QueuedRequest moved;
    {
        QMutexLocker locker(&m_mutex);
        previous = m_currentId;
        m_currentId = id;
        moved = m_queue.value(id);
    }
    emit started(id);
    for (int child : moved.request.children)
        reportMoved(child);
    // The file already lies at its destination, so its size is read there.
    if (!moved.request.folder)
        reportProgress(id, QFileInfo(moved.request.destination).size(), false);
    emit finished(id, false);
    QMutexLocker locker(&m_mutex);
    m_currentId = previous;
    m_queue.remove(id);
}

void QtCopyThread::processRequest(int id)
{
    int previous;
    {
        QMutexLocker locker(&m_mutex);
        // A canceled queue is dropped by the body; an entry no longer queued
        // (its folder failed or was canceled) is not performed.
        if (m_cancelAllRequest || !m_queue.contains(id))
            return;
        // Put back at the end: after its entries a folder may still ask about its own source, and
        // the answer must then reach the folder, not its last entry.
        previous = m_currentId;
        m_currentId = id;
    }
    emit started(id);

    QtFileCopier::Error code = QtFileCopier::NoError;
    for (;;) {
        QueuedRequest queued;
        bool overwriteAll;
        std::shared_ptr<CopyFileOperations> operations;
        {
            QMutexLocker locker(&m_mutex);
            // Read anew for each attempt, so that an answer given meanwhile (canceled, overwrite)
            // takes effect.
            queued = m_queue.value(id);
            overwriteAll = m_overwriteAllAnswer;
            operations = m_operations;
        }
        const CopyRequest &r = queued.request;
        bool handled;
        {
            // Built from the last step to the first; each stage owns the next, so 'first' frees
            // them all. RenameStage stands before RemoveSourceStage because a successful rename
            // leaves no source to remove. A new chain also starts without an error.
            CopyStage *chain = new FileCopyStage(r, this, id, operations);
            chain = new DirectoryStage(chain);
            chain = new RemoveSourceStage(chain);
            chain = new RenameStage(chain);
            chain = new CopyLinkStage(chain);
            chain = new MakeLinkStage(chain);
            chain = new OverwriteStage(chain, queued.overwrite || overwriteAll);
            chain = new SourceCheckStage(chain);
            std::unique_ptr<CopyStage> first(new CancelStage(chain, queued.canceled));
            handled = first->handle();
            code = first->error();
        }

        if (!handled && !(r.flags & QtFileCopier::NoQuestions)) {
            QMutexLocker locker(&m_mutex);
            // Once a stop is requested no answer is waited for; the request ends as failed.
            if (m_stopRequest)
                break;
            if (m_skipAllErrors.contains(code)) {
                emit error(id, code, false);
                break;
            }
            emit error(id, code, true);
            m_waitingForAnswer = true;
            // Loops because a wake alone is no answer: only a cleared flag or a stop ends the
            // wait.
            while (m_waitingForAnswer && !m_stopRequest)
                ThreadHandOff::wait(m_answerCondition, m_mutex);
            if (m_skipAllAnswer) {
                m_skipAllAnswer = false;
                // skipAll() does not know which error was asked about, so it leaves a mark and the
                // code is remembered here. Later failures with the same code end without a
                // question.
                m_skipAllErrors.insert(code);
            }
            m_waitingForAnswer = false;
            continue;
        }
        if (code != QtFileCopier::NoError)
            emit error(id, code, false);
        break;
    }

    emit finished(id, code != QtFileCopier::NoError);
    QMutexLocker locker(&m_mutex);
    m_currentId = previous;
    // A folder that failed takes its entries with it: they cannot land without
    // it, and the copier has forgotten them already.
    if (code != QtFileCopier::NoError)
        dropChildren(id);
    m_queue.remove(id);
}

void QtCopyThread::run()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        if (!m_queue.isEmpty() && !m_cancelAllRequest) {
            // The lowest id comes first, so a folder needs a lower id than its entries, or they
            // would run before it.
            const int id = m_queue.firstKey();
            locker.unlock();
            processRequest(id);
            locker.relock();
            continue;
        }
        // Entries still queued at this point mean that everything was canceled. They are dropped
        // together, with one signal for all.
        if (!m_queue.isEmpty()) {
            m_queue.clear();
            m_cancelAllRequest = false;
            emit canceled();
            continue;
        }
        // Reached only with an empty queue: after the copier is gone, the entries left are still
        // worked through.
        if (m_stopRequest) {
            locker.unlock();
            // The object lives in the copier's thread: it is deleted there.
            QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
            return;
        }
        m_progressRequested.storeRelaxed(0);
        // A cancel can arrive during the last entry, which then leaves the queue empty. Left set,
        // the flag would drop the next batch.
        m_cancelAllRequest = false;
        ThreadHandOff::wait(m_newCopyCondition, m_mutex);
        // Runs after each idle wait, so with auto reset the "all" answers last only until the
        // queue has run dry.
        if (m_autoReset) {
            m_overwriteAllAnswer = false;
            m_skipAllErrors.clear();
        }
    }
}

// Call it after copy(): a thread woken before the entries are queued finds nothing and goes back
// to sleep.
void QtCopyThread::restart()
{
    if (!isRunning())
        start();
    m_newCopyCondition.wakeAll();
}

void QtCopyThread::copy(int id, const CopyRequest &request)
{
    QMutexLocker locker(&m_mutex);
    QueuedRequest queued;
    queued.request = request;
    m_queue.insert(id, queued);
}

void QtCopyThread::copy(const QMap<int, CopyRequest> &requests)
{
    QMutexLocker locker(&m_mutex);
    for (auto it = requests.constBegin(); it != requests.constEnd(); ++it) {
        QueuedRequest queued;
        queued.request = it.value();
        m_queue.insert(it.key(), queued);
    }
}

void QtCopyThread::cancel()
{
    QMutexLocker locker(&m_mutex);
    // A cancel that finds nothing queued is forgotten: it must not drop the next batch.
    if (m_queue.isEmpty())
        return;
    // Each entry is marked as well, so a new attempt at the current one ends in CancelStage.
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
        it->canceled = true;
    m_cancelAllRequest = true;
}

void QtCopyThread::cancel(int id)
{
    QMutexLocker locker(&m_mutex);
    markCanceled(id);
}

// The caller must hold the mutex; the sleeping worker then sees the cleared flag when it gets the
// lock back.
void QtCopyThread::wakeAnswer()
{
    m_answerCondition.wakeAll();
    m_waitingForAnswer = false;
}

void QtCopyThread::skip()
{
    QMutexLocker locker(&m_mutex);
    // Without an open question the answer is ignored, or it would hit whichever request happens to
    // be running.
    if (!m_waitingForAnswer)
        return;
    markCanceled(m_currentId);
    wakeAnswer();
}

void QtCopyThread::skipAll()
{
    QMutexLocker locker(&m_mutex);
    if (!m_waitingForAnswer)
        return;
    markCanceled(m_currentId);
    m_skipAllAnswer = true;
    wakeAnswer();
}

void QtCopyThread::retry()
{
    QMutexLocker locker(&m_mutex);
    if (m_waitingForAnswer)
        wakeAnswer();
}

void QtCopyThread::overwrite()
{
    QMutexLocker locker(&m_mutex);
    if (!m_waitingForAnswer)
        return;
    // The answer for a folder covers everything below it, so its entries do not ask again.
    markOverwrite(m_currentId);
    wakeAnswer();
}

void QtCopyThread::overwriteAll()
{
    QMutexLocker locker(&m_mutex);
    if (!m_waitingForAnswer)
        return;
    m_overwriteAllAnswer = true;
    wakeAnswer();
}

void QtCopyThread::resetOverwrite()
{
    QMutexLocker locker(&m_mutex);
    m_overwriteAllAnswer = false;
}

void QtCopyThread::resetSkip()
{
    QMutexLocker locker(&m_mutex);
    m_skipAllErrors.clear();
}

void QtCopyThread::progress()
{
    m_progressRequested.storeRelaxed(1);
}

void QtCopyThread::copierDestroyed()
{
    QMutexLocker locker(&m_mutex);
    m_stopRequest = true;
    m_newCopyCondition.wakeAll();
    m_answerCondition.wakeAll();
    // run() posts the deletion itself when it ends. A thread that is not running never gets there,
    // so with nothing queued it is done here.
    if (!isRunning() && m_queue.isEmpty()) {
        locker.unlock();
        deleteLater();
    }
}

#include "moc_QtCopyThread.cpp"
