/*
 * Runs a subclass's work in a thread that is asked to end through a flag. start() clears the flag
 * before the thread begins, stopTask() sets it, and run() has to poll isStopRequested() to notice.
 */
#include "core/async/AsyncOperation.h"

#include "core/async/OperationMessageEvent.h"
#include "core/general/ThreadHandOff.h"

#include <QCoreApplication>
#include <QMutexLocker>

AsyncOperation::AsyncOperation(QObject *parent)
    : QThread(parent)
{
    ThreadHandOff::markEnd(this);
}

AsyncOperation::~AsyncOperation()
{
    // The subclass is gone already, so only the flag is set (no hook).
    {
        QMutexLocker lock(&m_mutex);
        m_stopRequested = true;
    }
    requestInterruption();
    ThreadHandOff::waitFor(this);
}

void AsyncOperation::start()
{
    // A stop left from an earlier run would end the new one at once; a stop requested before
    // start() is therefore forgotten.
    clearStop();
    QThread::start(QThread::InheritPriority);
}

void AsyncOperation::clearStop()
{
    QMutexLocker lock(&m_mutex);
    m_stopRequested = false;
}

bool AsyncOperation::isStopRequested()
{
    QMutexLocker lock(&m_mutex);
    return m_stopRequested;
}

void AsyncOperation::stopTask()
{
    QMutexLocker lock(&m_mutex);
    m_stopRequested = true;
    // The lock is recursive, so the hook may call isStopRequested() or stopTask() without a
    // deadlock.
    onStopTask();
}

void AsyncOperation::postMessage(const QString &text, const QString &value, QObject *receiver)
{
    QCoreApplication::postEvent(receiver ? receiver : this, new OperationMessageEvent(text, value));
}

#include "moc_AsyncOperation.cpp"
