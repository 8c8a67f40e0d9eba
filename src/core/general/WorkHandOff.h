// The one way work is handed to a thread and its result brought back: the
// work runs on our pool of long work (joined before the application object
// goes, see LongWorkPool.h), and its result is handed to a receiver on the
// receiver's own thread, from its event loop, as a value. The worker never
// calls into the receiver, never emits its signals, and a receiver gone by
// then is simply not told.
#pragma once

#include "core/general/LongWorkPool.h"

#include <QEventLoop>
#include <QFuture>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
#include <type_traits>
#include <utility>

namespace WorkHandOff {

// Runs work elsewhere; done(result) runs on the receiver's thread. Once the
// pool is gone (the program is ending) the work and done run here, now.
template <class Work, class Done>
void run(QObject *receiver, Work work, Done done)
{
    QThreadPool *pool = longWorkPool();
    if (!pool) {
        done(work());
        return;
    }
    QtConcurrent::run(pool, std::move(work)).then(receiver, std::move(done));
}

// For a caller that must have the result before it returns (a site's
// opening, whose callers go on with the site): the work runs elsewhere and
// this thread's event loop turns meanwhile, user input waiting, so that a
// slow disk never freezes the window. The result comes back through run().
template <class Work>
std::invoke_result_t<Work> result(Work work)
{
    using Result = std::invoke_result_t<Work>;
    QEventLoop waiting;
    std::optional<Result> outcome;
    run(&waiting, std::move(work), [&waiting, &outcome](Result value) {
        outcome = std::move(value);
        waiting.quit();
    });
    if (!outcome)
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    return std::move(*outcome);
}

} // namespace WorkHandOff
