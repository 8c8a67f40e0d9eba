#include "core/general/LongWorkPool.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace {

// A pool of its own, not Qt's global one; a core is left to the interface
// thread and to Qt's painting helpers.
struct LongWorkers : QThreadPool
{
    LongWorkers()
    {
        setObjectName(QStringLiteral("longWork"));
        setMaxThreadCount(std::max(2, QThread::idealThreadCount() - 1));
    }
};

std::atomic_bool joined{false};

void joinLongWork();

Q_GLOBAL_STATIC(LongWorkers, longWorkers)

// Called as the application object goes (and by whoever ends the program
// earlier): the tasks end first, while what they may touch (Qt's own
// globals, the application) is still there.
void joinLongWork()
{
    joined = true;
    if (QThreadPool *pool = longWorkers())
        pool->waitForDone();
}

} // namespace

QThreadPool *longWorkPool()
{
    if (joined)
        return nullptr;
    // Work handed over outlives no application object.
    static std::atomic_bool tiedToTheApplication{false};
    if (!tiedToTheApplication && QCoreApplication::instance() && !tiedToTheApplication.exchange(true))
        qAddPostRoutine(joinLongWork);
    return longWorkers();
}
