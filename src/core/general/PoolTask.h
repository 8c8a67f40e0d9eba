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
#include <QFutureInterface>
#include <QRunnable>
#include <QThreadPool>

#include <type_traits>
#include <utility>

namespace PoolTask {

template <class F>
class Task : public QRunnable
{
public:
    explicit Task(F &&work)
        : m_work(std::move(work))
    {
    }
    // Called once the task is whole, just before it is queued.
    void markHandedOver() { ThreadHandOff::handOver(); }
    void run() override
    {
        ThreadHandOff::takeOver();
        m_work();
    }

private:
    F m_work;
};

// Runs f on one of pool's threads. The pool owns the task and deletes it
// once run, on its thread; a task the pool drops unrun (cleared, or the
// pool going) is deleted where that happens.
template <class F>
void start(QThreadPool *pool, F f)
{
    auto *task = new Task<F>(std::move(f));
    task->markHandedOver();
    pool->start(task);
}

// The same, with f's result in the returned future. The worker marks its
// hand-off after the result is stored, before the future finishes: whoever
// reads the result, or drops the last copy of the future (which destroys
// the result), calls ThreadHandOff::takeOver() first, once the future has
// finished. As with QtConcurrent::run, a thread waiting for the future runs
// the task itself when no worker has taken it yet.
template <class F>
auto run(QThreadPool *pool, F f) -> QFuture<std::invoke_result_t<F &>>
{
    using Result = std::invoke_result_t<F &>;
    QFutureInterface<Result> promise;
    promise.reportStarted();
    QFuture<Result> future = promise.future();
    auto work = [work = std::move(f), promise]() mutable {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            promise.reportResult(work());
        ThreadHandOff::handOver();
        promise.reportFinished();
    };
    auto *task = new Task<decltype(work)>(std::move(work));
    promise.setThreadPool(pool);
    promise.setRunnable(task);
    task->markHandedOver();
    pool->start(task);
    return future;
}

} // namespace PoolTask
