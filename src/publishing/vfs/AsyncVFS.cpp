/*
 * Runs queued file-system commands one after another in a worker thread and reports each by
 * signals. The public calls append to m_queue; run() connects the back-end, takes the head of the
 * queue, executes it with the mutex free and removes it afterwards. m_runActive tells whether a
 * run will still look at the queue: when it is false after a first run, enqueue() or the finished
 * handler has revive() swap in a new back-end and start the thread again. The first start() is
 * left to the owner.
 */
#include "publishing/vfs/AsyncVFS.h"

#include "publishing/vfs/VirtualFileSystem.h"
#include "core/general/ThreadHandOff.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

// How long an idle worker sleeps before it looks at the queue again when
// nothing wakes it.
constexpr int idleWaitMs = 250;

} // namespace

AsyncVFS::AsyncVFS(const VFSConnectionParameters &parameters, int accessKind, QObject *parent)
    : QThread(parent)
    , m_parameters(parameters)
    , m_accessKind(accessKind)
{
    // Signals that cross from the worker to another thread are queued, and Qt can only copy their
    // arguments if the types are registered.
    VirtualFile::registerMetaTypes();
    qRegisterMetaType<VFSInformations>("VFSInformations");
    m_backEnd = VirtualFileSystem::create(accessKind, this);
    if (!m_backEnd)
        qWarning() << "Warning: using null wrapper in AsyncVFS.";
    // Commands queued while the thread was ending wait for it, then revive it.
    QObject::connect(this, &QThread::finished, this, [this] {
        QMutexLocker locker(&m_mutex);
        // Catches a command queued after the loop was left but before m_runActive was cleared:
        // enqueue() still saw a live run then and did not revive it.
        const bool pending = !m_queue.isEmpty() && !m_runActive && !m_shutdown && m_backEnd;
        locker.unlock();
        if (pending)
            revive();
    });
}

// The back-end is a child object, deleted only after this body, so wait() makes sure that run()
// has let go of it and of the members.
AsyncVFS::~AsyncVFS()
{
    shutdown();
    wait();
}

void AsyncVFS::getInformations() { enqueue(QStringLiteral("getInformations"), QString()); }
void AsyncVFS::list(const QString &path) { enqueue(QStringLiteral("list"), path); }
void AsyncVFS::listRemote(const QString &path) { enqueue(QStringLiteral("listRemote"), path); }
void AsyncVFS::removeResource(const QString &path) { enqueue(QStringLiteral("removeResource"), path); }

void AsyncVFS::enqueue(const QString &word, const QString &argument)
{
    bool ended = false;
    {
        QMutexLocker locker(&m_mutex);
        // The id lets run() recognise its command afterwards. If stop() empties the queue while 7
        // runs and 8 is then added, the head is no longer 7, so 8 stays.
        m_queue.append(Command{word, argument, m_nextId++});
        m_wake.wakeAll();
        // Before the first run has begun this stays false and the command just waits in the queue
        // for it. revive() takes the mutex itself, hence the call outside the lock.
        ended = m_everStarted && !m_runActive && !m_shutdown && m_backEnd;
    }
    if (ended)
        revive();
}

// Has to run in the thread this object lives in, because the new back-end is created as its child.
void AsyncVFS::revive()
{
    QMutexLocker locker(&m_mutex);
    // A live run serves the queue itself; a run that is ending comes back here
    // through the finished handler.
    if (m_runActive || m_shutdown || !m_backEnd)
        return;
    // Claims the restart before the mutex is released, so that a second caller returns at the test
    // above instead of starting another one.
    m_runActive = true;
    locker.unlock();
    // The last run has returned: let its thread end.
    wait();
    locker.relock();
    // The old back-end is aborted or was refused and no thread uses it now.
    VirtualFileSystem *old = m_backEnd;
    m_backEnd = VirtualFileSystem::create(m_accessKind, this);
    m_stop = false;
    locker.unlock();
    // The accessors use the pointer only under the mutex, so after the swap none of them can still
    // reach the old object.
    delete old;
    start();
}

// The mutex is held during the abort so that revive() cannot swap the back-end away. The worker
// executes commands without it, so a long transfer does not block this call.
void AsyncVFS::stop()
{
    QMutexLocker locker(&m_mutex);
    m_queue.clear();
    m_stop = true;
    m_wake.wakeAll();
    if (m_backEnd)
        m_backEnd->abort();
}

void AsyncVFS::shutdown()
{
    {
        QMutexLocker locker(&m_mutex);
        // Set before stop(), so that the end of the run it brings about cannot lead to a revival.
        m_shutdown = true;
    }
    stop();
    QMutexLocker locker(&m_mutex);
    if (m_backEnd)
        m_backEnd->disconnect();
}

bool AsyncVFS::hasBackEnd() const
{
    QMutexLocker locker(&m_mutex);
    return m_backEnd != nullptr;
}

VFSConnectionParameters AsyncVFS::connectionParameters() const
{
    return m_parameters;
}

// These may differ from connectionParameters(): the FTP back-end's listRemote("/") can replace the
// path "/" by the login folder, say "/home/web", while m_parameters keeps "/".
VFSConnectionParameters AsyncVFS::backendConnectionParameters() const
{
    QMutexLocker locker(&m_mutex);
    return m_backEnd ? m_backEnd->connectionParameters() : m_parameters;
}

bool AsyncVFS::isAborted() const
{
    QMutexLocker locker(&m_mutex);
    return m_backEnd && m_backEnd->isAborted();
}

bool AsyncVFS::isLocked() const
{
    QMutexLocker locker(&m_mutex);
    return m_backEnd && m_backEnd->isLocked();
}

QString AsyncVFS::errorString() const
{
    QMutexLocker locker(&m_mutex);
    return m_backEnd ? m_backEnd->errorString() : QString();
}

// Includes the command being executed, which leaves the queue only when done: one running and two
// waiting give 3.
int AsyncVFS::queuedCount() const
{
    QMutexLocker locker(&m_mutex);
    return int(m_queue.size());
}

void AsyncVFS::run()
{
    VirtualFileSystem *fs = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        m_everStarted = true;
        m_runActive = true;
        fs = m_backEnd;
        if (fs)
            m_stop = false;
    }
    if (!fs) {
        emit commandFinished(QStringLiteral("invalid"), false, tr("No file system for this account."));
        QMutexLocker locker(&m_mutex);
        m_runActive = false;
        return;
    }

    emit commandBegin(QStringLiteral("connect"));
    bool connected = false;
    {
        QMutexLocker locker(&m_mutex);
        // Connecting under the mutex makes a concurrent stop() fall either before it, and then no
        // connection is made, or after it, and then the loop below sees the flag.
        connected = !m_stop && fs->connect(m_parameters);
    }
    if (!connected) {
        emit commandFinished(QStringLiteral("connect"), false, fs->errorString());
        QMutexLocker locker(&m_mutex);
        m_stop = true;
        m_runActive = false;
        return;
    }
    emit commandFinished(QStringLiteral("connect"), true, QString());

    for (;;) {
        Command command;
        bool haveCommand = false;
        {
            QMutexLocker locker(&m_mutex);
            // A lost connection also ends the run. Commands still queued are then picked up by the
            // finished handler, with a new back-end.
            if (m_stop || !fs->isConnected())
                break;
            if (m_queue.isEmpty()) {
                ThreadHandOff::wait(m_wake, m_mutex, idleWaitMs);
                continue;
            }
            command = m_queue.first();
            haveCommand = true;
        }
        if (haveCommand) {
            const QString &word = command.word;
            emit commandBegin(word);
            if (word == QLatin1String("getInformations")) {
                const VFSInformations infos = fs->getInformations();
                if (infos.Valid)
                    emit infosReceived(infos);
            } else if (word == QLatin1String("list") || word == QLatin1String("listRemote")) {
                const VirtualFileList files =
                    word == QLatin1String("list") ? fs->list(command.argument) : fs->listRemote(command.argument);
                // The FTP back-end returns its last listing even when the new one failed; without
                // this test the receiver would take old entries for the answer.
                if (fs->errorString().isEmpty())
                    emit listReceived(files);
            } else if (word == QLatin1String("removeResource")) {
                QString refused;
                // A refusal is stored as the back-end's error, so it reaches commandFinished by
                // the same way as a failed removal.
                if (m_removalGate && !m_removalGate(command.argument, &refused))
                    fs->setError(VirtualFileSystem::GeneralError, refused);
                else if (fs->removeResource(command.argument))
                    emit resourceRemoved(command.argument);
            }
            const QString error = fs->errorString();
            emit commandFinished(word, error.isEmpty(), error);
            QMutexLocker locker(&m_mutex);
            // stop() may have emptied the queue meanwhile, and a command
            // queued after it must not go in its place.
            if (!m_queue.isEmpty() && m_queue.first().id == command.id)
                m_queue.removeFirst();
        }
    }
    QMutexLocker locker(&m_mutex);
    // From here on enqueue() revives the worker itself.
    m_stop = true;
    m_runActive = false;
}

#include "moc_AsyncVFS.cpp"
