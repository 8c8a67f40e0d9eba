#pragma once

// Carries a worker's reports to the interface thread in batches.
//
// A publication reports every file it builds, sends or removes; relayed one
// queued call each, thousands of them wait in the interface thread's queue
// and are all run in one turn of its event loop, which freezes the window
// for as long as they take. Here the worker only adds each report to a list
// under a lock; the interface thread takes the whole list every interval
// (and at once after a report that changes the publication's state), so it
// runs a bounded number of turns per second whatever the site's size. The
// reports keep their order. A batch is framed by batchStarted() and
// batchEnded(), so a receiver can gather what it shows and show it once.
//
// A turn delivers a bounded number of reports: a phase that reports a file
// per step faster than the interval (a large site's removals or copies)
// leaves thousands waiting, and showing them all at once would freeze the
// window for a time that grows with the site. What is left goes at the
// next turns, after whatever else the event loop has to do.

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

class BatchedReports : public QObject
{
    Q_OBJECT

public:
    // intervalMs: the longest time a report waits before it is delivered.
    explicit BatchedReports(QObject *parent = nullptr, int intervalMs = 50);

    // The most reports a turn of the event loop delivers.
    static constexpr int reportsPerTurn = 256;

    // Any thread. The report runs on this object's thread, in order with the
    // others; an urgent one is delivered (with all before it) from the next
    // turn of that thread's event loop on, without waiting for the interval.
    void add(std::function<void()> report, bool urgent = false);
    // On this object's thread: delivery every interval starts (it stops
    // with this object).
    void start();
    // On this object's thread: runs the reports waiting now, at most
    // reportsPerTurn of them; a delivery of the rest is posted.
    void deliver();

signals:
    void batchStarted();
    void batchEnded();

private:
    QMutex m_mutex;
    std::deque<std::function<void()>> m_waiting;
    bool m_deliveryPosted = false;
    // A report that runs an event loop (a question) does not let a later
    // batch overtake the rest of its own.
    bool m_delivering = false;
    bool m_deliverAgain = false;
    QTimer m_timer;
};
