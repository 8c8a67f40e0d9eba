// The one way work is handed to a thread and its result brought back: the
// work runs on our pool of long work (joined before the application object
// goes, see LongWorkPool.h), and its result is handed to a receiver on the
// receiver's own thread, from its event loop, as a value. The worker never
// calls into the receiver, never emits its signals, and a receiver gone by
// then is simply not told.
#pragma once

#include "core/general/LongWorkPool.h"

#include <QFuture>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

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

} // namespace WorkHandOff
