#include "WindowOpening.h"

#include "app/mainwindow/MainWindow.h"

#include <QTest>

#include <memory>
#include <optional>

namespace WindowOpening {

bool openAndWait(MainWindow &window, const QString &path, bool refresh, bool applicationLanguage, int timeoutMs)
{
    // Shared: an opening that outlives the wait still has where to tell.
    auto ended = std::make_shared<std::optional<bool>>();
    window.openSite(path, refresh, applicationLanguage, [ended](bool opened) { *ended = opened; });
    // An opening that did not end in time answers false below.
    (void)QTest::qWaitFor([&ended] { return ended->has_value(); }, timeoutMs);
    return ended->value_or(false);
}

} // namespace WindowOpening
