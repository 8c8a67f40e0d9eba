// Records how long the interface thread went without answering its event loop.
//
// A user feels a frozen window as the longest time between two turns of the
// interface thread's event loop. The recorder runs a fine timer on the thread it
// was started on and keeps the longest gap between two of its ticks; the time
// from the last tick to stop() counts too, so work called directly (not through
// the event loop) between start() and stop() is measured as the stall it is.
// Benchmarks print it beside their wall times; no test's verdict is a duration.
//
// To find what a stall was made of: with PAVOLINE_STALL_TRACE=<ms> set, every
// gap longer than that is printed with its start and end on the monotonic
// clock (the clock `perf record -k CLOCK_MONOTONIC` stamps its samples with),
// so that a profile of the interface thread can be cut to the stalls.
//
// To see what the interface thread was doing (or waiting on) inside a
// stall: with PAVOLINE_STALL_STACKS=<ms> set, a watcher thread interrupts the
// interface thread every 10 ms once it has gone that long without a tick
// (never before the last stack is printed), and the interface thread prints
// its own call stack and its scheduler state
// (R running, S or D waiting) to the standard error. A thread waiting on a
// lock shows the lock's call site at the top of its stack.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <thread>

class InterfaceStallRecorder : public QObject
{
public:
    explicit InterfaceStallRecorder(QObject *parent = nullptr);
    ~InterfaceStallRecorder() override;

    // Starts (again) from no stall; must be called on the interface thread.
    void start();
    // Stops the timer; the time since the last tick counts as a stall.
    void stop();
    // The longest gap seen so far, in milliseconds (also while running).
    qint64 longestStallMs() const;

private:
    void internal_tick();

    void internal_watch();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTickNs = 0;
    qint64 m_longestNs = 0;
    bool m_running = false;
    qint64 m_traceAboveNs = 0; // 0: stalls are not printed

    // The stack watcher (PAVOLINE_STALL_STACKS): the time of the last tick on
    // the monotonic clock, read by the watcher thread.
    qint64 m_stacksAboveNs = 0;
    std::atomic<qint64> m_lastTickMonotonicNs{0};
    std::atomic<bool> m_watching{false};
    std::thread m_watcher;
};

// Growth of a measured cost between two sizes, as the exponent k of cost ~ size^k:
// 1 is linear, 2 quadratic. Benchmarks print it between consecutive sizes.
double growthExponent(double smallSize, double smallCost, double largeSize, double largeCost);

// Runs the interface thread's event loop until done() holds (checked every
// few milliseconds) or limitMs passed, so that work the interface thread does
// shows as a stall and waiting for other threads does not. The loop sleeps
// between events: the wait adds nothing to the thread's processor time.
void spinInterfaceUntil(const std::function<bool()> &done, int limitMs);
