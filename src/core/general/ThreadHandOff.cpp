/*
 * Tells ThreadSanitizer about hand-offs between threads through releases and acquires of one
 * shared mark. In other builds the marks compile to nothing, and the waiting functions only do
 * their Qt wait.
 */
#include "core/general/ThreadHandOff.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#if defined(__SANITIZE_THREAD__)
#define PAVOLINE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
// Tested in a nested #if, since a compiler without __has_feature could not parse the call even
// behind a defined() check.
#define PAVOLINE_THREAD_SANITIZER 1
#endif
#endif

#ifdef PAVOLINE_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>

namespace {
// Only its address is used, as the sanitizer's mark of a hand-off.
char handOffMark;
} // namespace
#endif

namespace ThreadHandOff {

void handOver()
{
#ifdef PAVOLINE_THREAD_SANITIZER
    __tsan_release(&handOffMark);
#endif
}

void takeOver()
{
#ifdef PAVOLINE_THREAD_SANITIZER
    __tsan_acquire(&handOffMark);
#endif
}

// The direct connection runs the mark on the ending thread; a queued one would run it on the
// thread the QThread object lives in.
void markEnd(QThread *thread)
{
    // Emitted by the thread itself, after its run().
    QObject::connect(thread, &QThread::finished, thread, [] { handOver(); }, Qt::DirectConnection);
}

bool waitFor(QThread *thread, unsigned long time)
{
    const bool ended = thread->wait(time);
    // After a timeout the thread is still running, so nothing is taken over.
    if (ended)
        takeOver();
    return ended;
}

bool wait(QWaitCondition &condition, QMutex &mutex, unsigned long time)
{
#ifdef PAVOLINE_THREAD_SANITIZER
    __tsan_mutex_pre_unlock(&mutex, 0);
    __tsan_mutex_post_unlock(&mutex, 0);
#endif
    const bool woken = condition.wait(&mutex, time);
#ifdef PAVOLINE_THREAD_SANITIZER
    __tsan_mutex_pre_lock(&mutex, 0);
    __tsan_mutex_post_lock(&mutex, 0, 0);
#endif
    return woken;
}

} // namespace ThreadHandOff
