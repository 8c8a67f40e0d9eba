// Lets go of a large value on a pool thread instead of the thread that
// drops it. Destroying what a closed site held (an index with an entry per
// page and picture) costs in proportion to the site; on the interface
// thread that is a pause of the window between two sites. The value must
// be plain data nobody else reaches any more: once handed over it belongs
// to the pool's task alone, which only destroys it; the thread that hands
// it over keeps no share of it, so it never ends up destroying it there.
// The pool is ours, not Qt's global one, which the window's painting needs.
#pragma once

#include "core/general/LongWorkPool.h"
#include "core/general/PoolTask.h"

#include <QThreadPool>

#include <memory>

template <class T>
void releaseElsewhere(std::unique_ptr<T> value)
{
    if (!value)
        return;
    // The pool owns the task (auto-delete) and deletes it on its thread.
    // Once the program's statics are going, nothing runs any more but this
    // thread: the value goes here.
    QThreadPool *pool = longWorkPool();
    if (!pool) {
        value.reset();
        return;
    }
    PoolTask::start(pool, [held = std::move(value)]() mutable { held.reset(); });
}
