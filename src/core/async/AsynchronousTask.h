#pragma once

#include <QRecursiveMutex>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>

class QEvent;

// Base of work that runs in its own thread and reports back to the thread that
// owns the task (the user-interface thread). Adds a stop request, an optional
// time-out and taskFinished(), emitted in the owning thread at most about
// 100 ms after run() has returned. The caller is never blocked by a busy
// worker: the stop request is a flag both threads reach without the lock, so
// it is never lost, whoever holds the lock when it is made (a dropped stop
// would let the work run on after the user stopped it). The other settings
// and the hooks go through a try-lock, and a setting made while the lock is
// busy is dropped. The lock is recursive, so the hooks (which run with it
// held) may call stopTask() themselves.
//
// A task is never destroyed while its thread runs: the destructor requests a
// stop (one that cannot be dropped) and waits for run() to return. Subclasses
// whose run() uses their own members call stopAndWait() in their own
// destructor, before those members go.
class AsynchronousTask : public QThread
{
    Q_OBJECT
public:
    // With a parent and a notice, taskFinished() runs the notice in the
    // parent's context.
    explicit AsynchronousTask(QObject *parent = nullptr, std::function<void()> onFinished = {});
    ~AsynchronousTask() override;

    void start();

    void setTimeOut(int milliseconds);
    void restartTimeOut();
    bool isStopRequested();
    bool timedOut() const { return m_timedOut; }

    void setDeleteWhenFinished(bool on) { m_deleteWhenFinished = on; }
    bool deleteWhenFinished() const { return m_deleteWhenFinished; }

    QObject *receiver() const { return m_receiver; }
    void setReceiver(QObject *receiver) { m_receiver = receiver; }

    // Posts the event to the receiver (which takes it); without a receiver the
    // event is deleted and nothing is posted.
    void postEvent(QEvent *event);
    virtual void postMessage(const QString &text, const QString &value);

    // Runs the body in the calling thread, then finishes as a started task would.
    void runAndFinish();

signals:
    void taskFinished();

public slots:
    void stopTask();

protected slots:
    virtual void onStopTask() {}
    virtual void onTimeOut() {}
    void onInternalTimeOut();

protected:
    void timerEvent(QTimerEvent *event) override;
    // Requests a stop that is never dropped and waits for the thread to end.
    void stopAndWait();

    QRecursiveMutex m_mutex;

private:
    void finish();

    QPointer<QObject> m_receiver;
    std::atomic<bool> m_stopRequested {false};
    int m_pollTimerId = -1;
    QTimer m_timeOutTimer;
    int m_timeOutMs = -1;
    bool m_timedOut = false;
    bool m_deleteWhenFinished = true;
    std::atomic<bool> m_destroying {false};
};
