#include "publishing/publisher/BatchedReports.h"

#include <QList>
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
        m_waiting.push_back(std::move(report));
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
    bool rest = false;
    {
        const QMutexLocker locker(&m_mutex);
        const qsizetype count = std::min<qsizetype>(qsizetype(m_waiting.size()), reportsPerTurn);
        batch.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            batch.append(std::move(m_waiting.front()));
            m_waiting.pop_front();
        }
        // The delivery of the rest, posted below, stands for an urgent one.
        rest = !m_waiting.empty();
        m_deliveryPosted = rest;
    }
    // The rest goes at the next turn, before what comes since.
    if (rest)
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
