/*
 * Runs work in a thread and notices its end by polling from the owner's event loop. start() sets
 * up the poll timer and the time-out, then launches the thread; timerEvent() sees it has ended and
 * calls finish(), which emits the signal and may schedule deletion. Stop flags are atomic, while
 * the time-out settings and hooks need the try-lock.
 */
#include "core/async/AsynchronousTask.h"

#include "core/async/TaskMessageEvent.h"
#include "core/general/ThreadHandOff.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimerEvent>

namespace {
constexpr int PollIntervalMs = 100;
constexpr int StopWarningMs = 5000;
}

AsynchronousTask::AsynchronousTask(QObject *parent, std::function<void()> onFinished)
    : QThread(parent)
{
    // With the parent as context, the connection ends when the parent is destroyed, so the notice
    // cannot run on a dead object.
    if (parent && onFinished)
        connect(this, &AsynchronousTask::taskFinished, parent, std::move(onFinished));
    ThreadHandOff::markEnd(this);
    m_timeOutTimer.setSingleShot(true);
    connect(&m_timeOutTimer, &QTimer::timeout, this, &AsynchronousTask::onInternalTimeOut);
}

AsynchronousTask::~AsynchronousTask()
{
    stopAndWait();
}

void AsynchronousTask::stopAndWait()
{
    if (!isRunning()) {
        // Its end is learned here (whoever waited for it before): what the
        // thread did, its start included, comes before what follows.
        ThreadHandOff::takeOver();
        return;
    }
    // Unlike m_stopRequested, this flag is not cleared by start(), so the stop request stays in
    // force.
    m_destroying = true;
    requestInterruption();
    // The first wait is limited to 5 seconds only so that a stuck task gets logged; the second has
    // no such limit.
    if (!ThreadHandOff::waitFor(this, StopWarningMs)) {
        qWarning() << "AsynchronousTask: waiting for a task that ignores its stop request";
        ThreadHandOff::waitFor(this);
    }
}

void AsynchronousTask::start()
{
    m_stopRequested = false;
    // An id of -1 means no poll is active; calling start() again during a run keeps the existing
    // timer.
    if (m_pollTimerId == -1)
        m_pollTimerId = startTimer(PollIntervalMs);
    if (m_timeOutMs > 0)
        restartTimeOut();
    QThread::start(QThread::InheritPriority);
}

void AsynchronousTask::setTimeOut(int milliseconds)
{
    if (m_mutex.tryLock()) {
        m_timeOutMs = milliseconds;
        m_mutex.unlock();
    }
    restartTimeOut();
}

void AsynchronousTask::restartTimeOut()
{
    if (!m_mutex.tryLock())
        return;
    m_timedOut = false;
    m_timeOutTimer.stop();
    // Zero or a negative time, such as the initial -1, means no time-out.
    if (m_timeOutMs > 0)
        m_timeOutTimer.start(m_timeOutMs);
    m_mutex.unlock();
}

void AsynchronousTask::stopTask()
{
    // Set before trying the lock: when a busy lock makes this return early, only the hook is
    // skipped, not the stop.
    m_stopRequested = true;
    if (!m_mutex.tryLock())
        return;
    onStopTask();
    m_mutex.unlock();
}

bool AsynchronousTask::isStopRequested()
{
    return m_destroying || m_stopRequested;
}

void AsynchronousTask::onInternalTimeOut()
{
    if (!m_mutex.tryLock())
        return;
    // A time-out does not stop the work by itself; a subclass that wants that calls stopTask()
    // from the hook.
    m_timedOut = true;
    onTimeOut();
    m_mutex.unlock();
}

void AsynchronousTask::postEvent(QEvent *event)
{
    QObject *target = m_receiver.data();
    if (target)
        QCoreApplication::postEvent(target, event);
    else
        delete event;
}

void AsynchronousTask::postMessage(const QString &text, const QString &value)
{
    if (m_receiver)
        postEvent(new TaskMessageEvent(text, value));
}

void AsynchronousTask::runAndFinish()
{
    // The body runs in the caller's thread, so this call blocks until it is done and
    // taskFinished() is emitted from that same thread.
    run();
    finish();
}

void AsynchronousTask::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_pollTimerId) {
        QThread::timerEvent(event);
        return;
    }
    if (isRunning())
        return;
    // What the ended thread did is read from here on.
    ThreadHandOff::takeOver();
    // The timer is cleared before finish(), whose slots may delete the task or start it again; a
    // new start() then finds -1 and sets up its own poll.
    killTimer(m_pollTimerId);
    m_pollTimerId = -1;
    finish();
}

void AsynchronousTask::finish()
{
    m_timeOutTimer.stop();
    // The owner's slot may delete the task itself.
    const QPointer<AsynchronousTask> self(this);
    emit taskFinished();
    if (self && m_deleteWhenFinished)
        deleteLater();
}

#include "moc_AsynchronousTask.cpp"
