// Our background workers run below the interface thread.
//
// Opening, rewriting or building a large site keeps several workers of ours
// busy (the loader, the page rewriter, the pools that read pages and
// pictures, lay out texts and free what a closed site held). At the same
// scheduling weight as the interface thread they share the cores with it
// evenly: a window with events to handle then waited its turn behind them
// for more than 100 ms. Lowered, they still take every core the window
// leaves idle, and the window gets its core first when it wakes.
//
// The system's thread priorities do nothing under its ordinary time-sharing
// policy; on Linux the nice value is kept per thread, so that is what is
// raised, for the calling thread alone.
#pragma once

#include <utility>

// Puts the calling thread below the interface thread, once: further calls
// on the same thread change nothing. Called first thing by every worker
// thread and pool task of ours; never on a thread of Qt's global pool,
// whose threads fill areas for the window's paints and must keep pace with
// it. On the interface thread (which runs a pool's task itself when it
// waits for one not begun) it changes nothing.
void runBelowInterface();

// The nice value the calling thread has (0 where the system has none).
int currentThreadNiceness();

// A task that first puts the thread it runs on below the interface thread:
// for work handed to one of our own pools.
template <class Task>
auto belowInterface(Task task)
{
    return [task = std::move(task)]() mutable {
        runBelowInterface();
        return task();
    };
}
