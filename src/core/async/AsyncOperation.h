#pragma once

#include <QRecursiveMutex>
#include <QThread>

#include <atomic>

// Light thread base: a stop request under a (blocking) lock and message events.
// The destructor requests a stop and waits for the thread to end, so an
// operation is never destroyed while it runs.
class AsyncOperation : public QThread
{
    Q_OBJECT
public:
    explicit AsyncOperation(QObject *parent = nullptr);
    ~AsyncOperation() override;

    void start();

    void clearStop();
    bool isStopRequested();

    // Posts an OperationMessageEvent to the receiver, or to the operation
    // itself when none is given.
    virtual void postMessage(const QString &text, const QString &value, QObject *receiver = nullptr);

public slots:
    void stopTask();

protected:
    // Called with the lock held when a stop is requested.
    virtual void onStopTask() {}

    QRecursiveMutex m_mutex;

private:
    // Read by the thread as it works, set by its owner: atomic, the lock
    // being Qt's own, which the thread sanitizer does not see.
    std::atomic<bool> m_stopRequested {false};
};
