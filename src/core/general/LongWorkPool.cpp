#include "core/general/LongWorkPool.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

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

} // namespace

Q_GLOBAL_STATIC(LongWorkers, longWorkers)

QThreadPool *longWorkPool()
{
    return longWorkers();
}
