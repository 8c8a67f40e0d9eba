/*
 * Waits for the syncs handed to LaterSync, then names the files that failed in one message box.
 */
#include "app/mainwindow/ClosingWrites.h"

#include "core/files/LaterSync.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>

// Needs a live QApplication for the box, so main calls it before app.reset(); the window is
// already destroyed by then.
bool finishClosingWrites()
{
    QStringList unsynced = LaterSync::waitForAll();
    if (unsynced.isEmpty())
        return true;
    // By reference, so the paths joined below are the converted ones.
    for (QString &file : unsynced)
        file = QDir::toNativeSeparators(file);
    // The window's own words for a write it refused.
    StylizedMessageBox::showMessage(
        nullptr, QApplication::applicationName(),
        QCoreApplication::translate("MainWindow", "Your preferences could not be written, so what changed in them "
                                                  "since they were last written is lost: %1.")
            .arg(unsynced.join(QStringLiteral(", "))),
        QCoreApplication::translate("MainWindow",
                                    "Make room on the disk that holds your data folder (or make it writable again)."),
        QString(), QDialogButtonBox::Ok);
    // main ignores this result: the exit code stays the event loop's.
    return false;
}
