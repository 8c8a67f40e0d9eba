#include "publishing/publisher/BatchedReports.h"

#include <QMutexLocker>

#include <algorithm>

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
    {
        const QMutexLocker locker(&m_mutex);
        for (std::function<void()> &report : m_waiting)
            m_taken.push_back(std::move(report));
        m_waiting.clear();
        // The delivery of the rest, posted below, stands for an urgent one.
        m_deliveryPosted = qsizetype(m_taken.size()) > reportsPerTurn;
    }
    QList<std::function<void()>> batch;
    const qsizetype count = std::min<qsizetype>(qsizetype(m_taken.size()), reportsPerTurn);
    batch.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        batch.append(std::move(m_taken.front()));
        m_taken.pop_front();
    }
    // The rest goes at the next turn, before what came since.
    if (!m_taken.empty())
        QMetaObject::invokeMethod(this, &BatchedReports::deliver, Qt::QueuedConnection);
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
