#include "InterfaceStall.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QDebug>
#include <QtGlobal>

#include <QFile>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

qint64 monotonicNs()
{
    timespec clock{};
    clock_gettime(CLOCK_MONOTONIC, &clock);
    return qint64(clock.tv_sec) * 1000000000 + clock.tv_nsec;
}

// Set by the watcher when it asks for a stack, cleared once it is printed.
// The signal is a real-time one, so requests queue: on a loaded machine,
// where a stack takes longer to print than the watcher's period, asking
// again before the last one is printed would keep the interface thread
// printing stacks, a stall of the watcher's own making that never ends.
std::atomic<bool> stackAsked{false};

// Runs on the interrupted interface thread: its own stack, as the unwinder
// sees it, straight to the standard error.
void printOwnStack(int)
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    static const char end[] = "-- end of stack\n";
    (void)!write(STDERR_FILENO, end, sizeof end - 1);
    stackAsked = false;
}

const int stackSignal = SIGRTMIN + 5;

// The scheduler state letter of a thread of this process (R, S, D...).
char threadState(pid_t tid)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : '?';
}

} // namespace

InterfaceStallRecorder::InterfaceStallRecorder(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(2);
    connect(&m_timer, &QTimer::timeout, this, [this] { internal_tick(); });
    const int traceMs = qEnvironmentVariableIntValue("PAVOLINE_STALL_TRACE");
    m_traceAboveNs = qint64(std::max(0, traceMs)) * 1000000;
    const int stacksMs = qEnvironmentVariableIntValue("PAVOLINE_STALL_STACKS");
    m_stacksAboveNs = qint64(std::max(0, stacksMs)) * 1000000;
}

InterfaceStallRecorder::~InterfaceStallRecorder()
{
    stop();
}

void InterfaceStallRecorder::start()
{
    m_longestNs = 0;
    m_clock.start();
    m_lastTickNs = 0;
    m_running = true;
    m_timer.start();
    m_lastTickMonotonicNs = monotonicNs();
    if (m_stacksAboveNs > 0 && !m_watcher.joinable()) {
        // Unwinding once here loads the unwinder: a signal handler must not.
        void *frame[1];
        backtrace(frame, 1);
        struct sigaction action{};
        action.sa_handler = printOwnStack;
        action.sa_flags = SA_RESTART;
        sigaction(stackSignal, &action, nullptr);
        m_watching = true;
        const pthread_t interface = pthread_self();
        const pid_t tid = gettid();
        m_watcher = std::thread([this, interface, tid] {
            while (m_watching) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                const qint64 last = m_lastTickMonotonicNs;
                const qint64 gap = monotonicNs() - last;
                if (gap < m_stacksAboveNs || stackAsked)
                    continue;
                char header[160];
                const int length = std::snprintf(header, sizeof header,
                                                 "-- interface stall of %lld ms so far (began at monotonic %lld ns), "
                                                 "interface thread state %c\n",
                                                 (long long)(gap / 1000000), (long long)last, threadState(tid));
                (void)!write(STDERR_FILENO, header, size_t(length));
                stackAsked = true;
                pthread_kill(interface, stackSignal);
            }
        });
    }
}

void InterfaceStallRecorder::stop()
{
    if (!m_running)
        return;
    internal_tick();
    m_timer.stop();
    m_running = false;
    if (m_watcher.joinable()) {
        m_watching = false;
        m_watcher.join();
    }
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
    if (m_stacksAboveNs > 0)
        m_lastTickMonotonicNs = monotonicNs();
}

double growthExponent(double smallSize, double smallCost, double largeSize, double largeCost)
{
    if (smallSize <= 0 || largeSize <= smallSize || smallCost <= 0 || largeCost <= 0)
        return qQNaN();
    return std::log(largeCost / smallCost) / std::log(largeSize / smallSize);
}

void spinInterfaceUntil(const std::function<bool()> &done, int limitMs)
{
    if (done())
        return;
    // An event loop that sleeps until something comes: polling with
    // processEvents kept the interface thread busy while it waited, and that
    // busy wait counted in the interface thread's processor time as if the
    // program had done it.
    QEventLoop loop;
    QElapsedTimer limit;
    limit.start();
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || limit.elapsed() >= limitMs)
            loop.quit();
    });
    check.start();
    loop.exec();
}
