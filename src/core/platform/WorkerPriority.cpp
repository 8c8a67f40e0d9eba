#include "core/platform/WorkerPriority.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// About a third of the interface thread's share of a core: enough for the
// window to win its core back at once, not so much that a busy machine
// starves the work the window is showing progress of.
constexpr int nicenessBelowInterface = 5;
constexpr int highestNiceness = 19;

} // namespace

void runBelowInterface()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    // A thread that waits for a pool's task not begun yet runs it itself:
    // the interface thread may run a task of ours and must stay as it is.
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && application->thread() == QThread::currentThread())
        return;
    lowered = true;
#ifdef Q_OS_LINUX
    // PRIO_PROCESS with a thread's own id sets that thread alone.
    const id_t self = id_t(::gettid());
    errno = 0;
    const int niceness = ::getpriority(PRIO_PROCESS, self);
    if (errno != 0)
        return;
    ::setpriority(PRIO_PROCESS, self, std::min(highestNiceness, niceness + nicenessBelowInterface));
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

int currentThreadNiceness()
{
#ifdef Q_OS_LINUX
    errno = 0;
    const int niceness = ::getpriority(PRIO_PROCESS, id_t(::gettid()));
    return errno == 0 ? niceness : 0;
#else
    return 0;
#endif
}
