#pragma once

// Saves a picture of a publishing window when PAVOLINE_SCREENSHOTS names a
// folder (to look at what a test leaves on screen), with its fold-away
// details open when asked. Header-only: the publishing tests include it by
// path.

#include "widgets/misc/DetailledView.h"

#include <QString>
#include <QTest>
#include <QWidget>

inline void grabIfAsked(QWidget *window, const QString &name, bool openDetails = false)
{
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    window->show();
    if (openDetails) {
        if (auto *details = window->findChild<DetailledView *>())
            QMetaObject::invokeMethod(details, "setDetailled", Q_ARG(bool, true));
    }
    QTest::qWait(openDetails ? 800 : 300);
    window->grab().save(folder + "/" + name + ".png");
}
