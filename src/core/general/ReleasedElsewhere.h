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
#include "core/general/ThreadHandOff.h"

#include <QRunnable>
#include <QThreadPool>

#include <memory>

template <class T>
void releaseElsewhere(std::unique_ptr<T> value)
{
    if (!value)
        return;
    class Release : public QRunnable
    {
    public:
        explicit Release(std::unique_ptr<T> held)
            : m_held(std::move(held))
        {
            ThreadHandOff::handOver();
        }
        void run() override
        {
            ThreadHandOff::takeOver();
            m_held.reset();
        }

    private:
        std::unique_ptr<T> m_held;
    };
    // The pool owns the task (auto-delete) and deletes it on its thread.
    // Once the program's statics are going, nothing runs any more but this
    // thread: the value goes here.
    QThreadPool *pool = longWorkPool();
    if (!pool) {
        value.reset();
        return;
    }
    pool->start(new Release(std::move(value)));
}
