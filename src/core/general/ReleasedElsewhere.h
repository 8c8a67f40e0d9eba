// Lets go of a large value on a pool thread instead of the thread that
// drops it. Destroying what a closed site held (an index with an entry per
// page and picture) costs in proportion to the site; on the interface
// thread that is a pause of the window between two sites. The value must
// be plain data nobody else reaches any more: once handed over it belongs
// to the pool's task, which only destroys it.
#pragma once

#include <QThreadPool>

#include <memory>

template <class T>
void releaseElsewhere(std::unique_ptr<T> value)
{
    if (!value)
        return;
    // QThreadPool takes a copyable callable: the one owner is shared with it.
    std::shared_ptr<T> held(std::move(value));
    QThreadPool::globalInstance()->start([held]() mutable { held.reset(); });
}
