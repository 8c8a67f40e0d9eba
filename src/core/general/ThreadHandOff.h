// The order Qt's own queues give between two threads, told to
// ThreadSanitizer.
//
// Work handed to a thread through Qt (a task given to a thread pool, a call
// posted to an object's thread) is taken over only after Qt's queue let go
// of it, under Qt's lock: what the giving thread wrote before is there for
// the thread that takes it. Debian's Qt is not built with the sanitizer, so
// it sees neither side of that lock, and every value the work carries over
// reads as a race. The giving thread marks the hand-off, and the taking
// thread marks its taking over before it touches anything handed to it; in
// any other build both are nothing.
//
// There is one mark for every hand-off: the taking thread is ordered after
// what any giving thread did before its own hand-off, a little more than Qt
// promises. A race that only such an order hides is not reported.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <climits>
#include <utility>

class QMutex;
class QThread;
class QWaitCondition;

namespace ThreadHandOff {

// Everything this thread did so far is there for the thread that takes over.
void handOver();
// Called first by the taking thread, before it reads what was handed over.
void takeOver();

// A call handed to another thread's event loop. Qt builds the posted call
// by moving this into it, inside the same call that posts it: the move is
// the last the giving thread writes of it, so the hand-off is marked there,
// and the call takes over before it reads any of what it carries (a call
// dropped unrun, its receiver gone, takes over as it goes).
template <class F>
class PostedCall
{
public:
    explicit PostedCall(F f)
        : m_f(std::move(f))
    {
    }
    PostedCall(PostedCall &&other)
        : m_f(std::move(other.m_f))
    {
        handOver();
    }
    PostedCall(const PostedCall &) = delete;
    PostedCall &operator=(const PostedCall &) = delete;
    PostedCall &operator=(PostedCall &&) = delete;
    ~PostedCall() { takeOver(); }
    void operator()()
    {
        takeOver();
        m_f();
    }

private:
    F m_f;
};

// Calls f on receiver's thread, from its event loop, after what the
// calling thread (a worker) did so far, the values f carries included.
template <class F>
void post(QObject *receiver, F f)
{
    QMetaObject::invokeMethod(receiver, PostedCall<F>(std::move(f)), Qt::QueuedConnection);
}

// A thread's end as Qt tells it (QThread::wait() returning, isRunning()
// turning false) is told inside Qt too: markEnd() makes the thread hand
// over what it did as it ends, and whoever learns of the end takes over.
void markEnd(QThread *thread);
bool waitFor(QThread *thread, unsigned long time = ULONG_MAX);

// condition.wait(&mutex, time), the mutex held: Qt lets the mutex go and
// takes it again inside its library, where the sanitizer does not see it,
// and the woken thread would seem to read what its waker wrote under the
// mutex without holding it. Told here as the lock would tell it.
bool wait(QWaitCondition &condition, QMutex &mutex, unsigned long time = ULONG_MAX);

} // namespace ThreadHandOff
