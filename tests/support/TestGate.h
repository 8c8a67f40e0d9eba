#pragma once

// A point where a worker thread stops until the test lets it go.
//
// The worker calls the gate's passer (copied into whatever the worker runs:
// it shares the gate's state, so it stays valid whatever the test does); the
// test waits until the worker has arrived, does what it must do while the
// worker is held, then opens the gate. An open gate lets every later arrival
// through at once.
//
// A test that fails between the worker's arrival and open() returns early:
// the gate then opens itself when it goes out of scope. Declare it after the
// object whose destructor waits for the worker (a copier, a thread), so that
// it opens first and no failed test leaves a thread waiting for ever, nor the
// process unable to exit.
#include "TestWaits.h"
#include "core/general/ThreadHandOff.h"

#include <QMutex>
#include <QWaitCondition>

#include <memory>

class TestGate
{
    struct State
    {
        QMutex mutex;
        QWaitCondition changed;
        int arrivals = 0;
        bool open = false;
    };

public:
    TestGate() : m_state(std::make_shared<State>()) {}
    ~TestGate() { open(); }
    TestGate(const TestGate &) = delete;
    TestGate &operator=(const TestGate &) = delete;

    // What the worker calls: says it arrived, then waits until the gate opens.
    class Passer
    {
    public:
        void operator()() const
        {
            if (!m_state)
                return;
            QMutexLocker lock(&m_state->mutex);
            ++m_state->arrivals;
            m_state->changed.wakeAll();
            // Told as a wait to the sanitizer too, so that two workers
            // passing the gate one after the other are seen to hold the
            // lock in turn.
            while (!m_state->open)
                ThreadHandOff::wait(m_state->changed, m_state->mutex);
        }
        explicit operator bool() const { return bool(m_state); }

    private:
        friend class TestGate;
        std::shared_ptr<State> m_state;
    };
    Passer passer() const
    {
        Passer p;
        p.m_state = m_state;
        return p;
    }

    // True once `count` arrivals in all have happened; false after the limit.
    // The event loop of the calling thread keeps running meanwhile, so that
    // queued reports of the worker are delivered.
    bool waitArrived(int count = 1, int ms = PAVOLINE_TEST_WAIT_MS)
    {
        return QTest::qWaitFor([&] { return arrivals() >= count; }, ms);
    }
    int arrivals() const
    {
        QMutexLocker lock(&m_state->mutex);
        return m_state->arrivals;
    }
    void open()
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->open = true;
        m_state->changed.wakeAll();
    }

private:
    std::shared_ptr<State> m_state;
};
