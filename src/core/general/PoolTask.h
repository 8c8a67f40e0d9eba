// Work started on a thread pool, its hand-off told to ThreadSanitizer once
// the task holds everything it carries.
//
// QtConcurrent::run builds its task (the functor, its captures copied or
// moved into it) inside the same call that queues it: a hand-off marked
// before the call does not cover what the task copies, and one marked after
// it comes too late, the pool's thread may be reading already. Every value
// handed over would then read as a race, and a real one among them would
// be lost in the noise. Here the task is built first, the hand-off marked,
// and only then is it queued (see ThreadHandOff.h).
#pragma once

#include "core/general/ThreadHandOff.h"

#include <QFuture>
#include <QPromise>
#include <QRunnable>
#include <QThreadPool>

#include <type_traits>
#include <utility>

namespace PoolTask {

// Runs f on one of pool's threads. The pool owns the task and deletes it
// once run, on its thread; a task the pool drops unrun (cleared, or the
// pool going) is deleted where that happens.
template <class F>
void start(QThreadPool *pool, F f)
{
    class Task : public QRunnable
    {
    public:
        explicit Task(F &&work)
            : m_work(std::move(work))
        {
        }
        void run() override
        {
            ThreadHandOff::takeOver();
            m_work();
        }

    private:
        F m_work;
    };
    auto *task = new Task(std::move(f));
    ThreadHandOff::handOver();
    pool->start(task);
}

// The same, with f's result in the returned future. The worker marks its
// hand-off after the result is stored, before the future finishes: whoever
// reads the result calls ThreadHandOff::takeOver() once the future has
// finished, before reading it. A task the pool drops unrun leaves its
// future finished and cancelled, so nothing waits for it for ever.
template <class F>
auto run(QThreadPool *pool, F f) -> QFuture<std::invoke_result_t<F &>>
{
    using Result = std::invoke_result_t<F &>;
    QPromise<Result> promise;
    QFuture<Result> future = promise.future();
    promise.start();
    start(pool, [work = std::move(f), promise = std::move(promise)]() mutable {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            promise.addResult(work());
        ThreadHandOff::handOver();
        promise.finish();
    });
    return future;
}

} // namespace PoolTask
