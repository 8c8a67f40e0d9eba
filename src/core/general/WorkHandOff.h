// The one way work is handed to a thread and its result brought back: the
// work runs on our pool of long work (joined before the application object
// goes, see LongWorkPool.h), and its result is handed to a receiver on the
// receiver's own thread, from its event loop, as a value. The worker never
// calls into the receiver, never emits its signals, and a receiver gone by
// then is simply not told.
#pragma once

#include "core/general/LongWorkPool.h"
#include "core/general/PoolTask.h"
#include "core/general/ThreadHandOff.h"

#include <QFuture>
#include <QObject>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace WorkHandOff {

// Runs work elsewhere; done(result) runs on the receiver's thread, unless
// the receiver is gone by then. Once the pool is gone (the program is
// ending) the work and done run here, now.
//
// The result travels in a holder of our own, not in the future's: each
// thread marks where it hands over and takes over, so that the sanitizer
// sees the order Qt's queues give (see ThreadHandOff.h).
template <class Work, class Done>
void runOn(QThreadPool *pool, QObject *receiver, Work work, Done done);

template <class Work, class Done>
void run(QObject *receiver, Work work, Done done)
{
    QThreadPool *pool = longWorkPool();
    if (!pool) {
        done(work());
        return;
    }
    runOn(pool, receiver, std::move(work), std::move(done));
}

// The same on a pool of the caller's (a site's own workers).
template <class Work, class Done>
void runOn(QThreadPool *pool, QObject *receiver, Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    auto held = std::make_shared<std::optional<Result>>();
    // A future's continuation with the receiver as its context would call
    // into a receiver destroyed while the work ran: Qt 6.4 keeps the context
    // in a guard, but reads it on the worker's thread and calls it even when
    // empty. A receiver on the interface thread is looked at there only: the
    // result is posted to the application object, which outlives the work,
    // and handed on if the receiver is still there.
    if (receiver && QCoreApplication::instance() && receiver->thread() == QCoreApplication::instance()->thread()) {
        const QPointer<QObject> guard(receiver);
        PoolTask::start(pool, [work = std::move(work), done = std::move(done), held, guard]() mutable {
            held->emplace(work());
            QCoreApplication *application = QCoreApplication::instance();
            if (!application)
                return;
            ThreadHandOff::post(application, [held, guard, done = std::move(done)]() mutable {
                if (!guard)
                    return;
                done(std::move(**held));
            });
        });
        return;
    }
    PoolTask::run(pool,
                  [work = std::move(work), held]() mutable {
                      held->emplace(work());
                  })
        .then(receiver, [held, done = std::move(done)] {
            ThreadHandOff::takeOver();
            done(std::move(**held));
        });
}

} // namespace WorkHandOff
