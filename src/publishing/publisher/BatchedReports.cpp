#include "publishing/publisher/BatchedReports.h"

#include <QMutexLocker>

BatchedReports::BatchedReports(QObject *parent, int intervalMs)
    : QObject(parent)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &BatchedReports::deliver);
}

void BatchedReports::add(std::function<void()> report, bool urgent)
{
    bool post = false;
    {
        const QMutexLocker locker(&m_mutex);
        m_waiting.append(std::move(report));
        if (urgent && !m_deliveryPosted) {
            m_deliveryPosted = true;
            post = true;
        }
    }
    // One posted call at most waits at any time; it goes with this object.
    if (post)
        QMetaObject::invokeMethod(this, &BatchedReports::deliver, Qt::QueuedConnection);
}

void BatchedReports::start()
{
    m_timer.start();
}

void BatchedReports::deliver()
{
    if (m_delivering) {
        m_deliverAgain = true;
        return;
    }
    QList<std::function<void()>> batch;
    {
        const QMutexLocker locker(&m_mutex);
        batch.swap(m_waiting);
        m_deliveryPosted = false;
    }
    if (batch.isEmpty())
        return;
    m_delivering = true;
    emit batchStarted();
    for (const std::function<void()> &report : std::as_const(batch))
        report();
    emit batchEnded();
    m_delivering = false;
    if (m_deliverAgain) {
        m_deliverAgain = false;
        QMetaObject::invokeMethod(this, &BatchedReports::deliver, Qt::QueuedConnection);
    }
}

#include "moc_BatchedReports.cpp"
