#include "WindowOpening.h"

#include "app/mainwindow/MainWindow.h"

#include <QEventLoop>
#include <QTimer>

#include <memory>
#include <optional>

namespace WindowOpening {

bool openAndWait(MainWindow &window, const QString &path, bool refresh, bool applicationLanguage, int timeoutMs)
{
    // A loop of its own that turns as the window's does, woken by the
    // opening's end: a wait that polls and sleeps between polls would be
    // measured as the window's stall by a benchmark that times the opening.
    QEventLoop loop;
    // Shared: an opening that outlives the wait still has where to tell,
    // and the loop it would quit is gone by then.
    auto ended = std::make_shared<std::optional<bool>>();
    auto waiting = std::make_shared<QEventLoop *>(&loop);
    window.openSite(path, refresh, applicationLanguage, [ended, waiting](bool opened) {
        *ended = opened;
        if (*waiting)
            (*waiting)->quit();
    });
    if (!ended->has_value()) {
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(timeoutMs);
        loop.exec();
    }
    *waiting = nullptr;
    // An opening that did not end in time answers false.
    return ended->value_or(false);
}

} // namespace WindowOpening
