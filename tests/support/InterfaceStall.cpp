#include "InterfaceStall.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

InterfaceStallRecorder::InterfaceStallRecorder(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(2);
    connect(&m_timer, &QTimer::timeout, this, [this] { internal_tick(); });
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
    m_longestNs = std::max(m_longestNs, now - m_lastTickNs);
    m_lastTickNs = now;
}

double growthExponent(double smallSize, double smallCost, double largeSize, double largeCost)
{
    if (smallSize <= 0 || largeSize <= smallSize || smallCost <= 0 || largeCost <= 0)
        return qQNaN();
    return std::log(largeCost / smallCost) / std::log(largeSize / smallSize);
}
