#pragma once

// A site opened in the main window as the user's choice opens it, for a test
// that goes on once the opening has ended: the test's event loop turns
// meanwhile, as the window's does.

#include <QString>

class MainWindow;

namespace WindowOpening {

// Opens path and waits (up to a minute, or timeoutMs) until the opening has
// ended; whether the site was opened (false too when it did not end in time).
bool openAndWait(MainWindow &window, const QString &path, bool refresh = false, bool applicationLanguage = false,
                 int timeoutMs = 60000);

} // namespace WindowOpening
