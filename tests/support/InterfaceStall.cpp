#include "InterfaceStall.h"

#include <QCoreApplication>
#include <QDebug>
#include <QtGlobal>

#include <time.h>

#include <algorithm>
#include <cmath>

InterfaceStallRecorder::InterfaceStallRecorder(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(2);
    connect(&m_timer, &QTimer::timeout, this, [this] { internal_tick(); });
    const int traceMs = qEnvironmentVariableIntValue("PAVOLINE_STALL_TRACE");
    m_traceAboveNs = qint64(std::max(0, traceMs)) * 1000000;
}

void InterfaceStallRecorder::start()
{
    m_longestNs = 0;
    m_clock.start();
    m_lastTickNs = 0;
    m_running = true;
    m_timer.start();
}

void InterfaceStallRecorder::stop()
{
    if (!m_running)
        return;
    internal_tick();
    m_timer.stop();
    m_running = false;
}

qint64 InterfaceStallRecorder::longestStallMs() const
{
    qint64 longest = m_longestNs;
    if (m_running)
        longest = std::max(longest, m_clock.nsecsElapsed() - m_lastTickNs);
    return longest / 1000000;
}

void InterfaceStallRecorder::internal_tick()
{
    const qint64 now = m_clock.nsecsElapsed();
    if (m_traceAboveNs > 0 && now - m_lastTickNs > m_traceAboveNs) {
        timespec clock{};
        clock_gettime(CLOCK_MONOTONIC, &clock);
        const qint64 end = qint64(clock.tv_sec) * 1000000000 + clock.tv_nsec;
        qInfo().noquote() << QStringLiteral("interface stall %1 ms: monotonic %2 .. %3 ns")
                                 .arg((now - m_lastTickNs) / 1000000).arg(end - (now - m_lastTickNs)).arg(end);
    }
    m_longestNs = std::max(m_longestNs, now - m_lastTickNs);
    m_lastTickNs = now;
}

double growthExponent(double smallSize, double smallCost, double largeSize, double largeCost)
{
    if (smallSize <= 0 || largeSize <= smallSize || smallCost <= 0 || largeCost <= 0)
        return qQNaN();
    return std::log(largeCost / smallCost) / std::log(largeSize / smallSize);
}

void spinInterfaceUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
