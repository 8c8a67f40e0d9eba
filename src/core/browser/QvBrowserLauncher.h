#pragma once

#include "core/browser/BrowserSettings.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QProcess;

// Opens a web address or a local file in the browser chosen in the
// preferences, else in the system's default browser, else through the
// desktop's URL handler. A launcher keeps the browser process of its last
// attached opening and ends it when it opens the next address (the site
// preview), so one preview browser runs at a time.
class QvBrowserLauncher : public QObject
{
    Q_OBJECT
public:
    explicit QvBrowserLauncher(QObject *parent = nullptr);

    // The browser program of the preferences (trimmed; blanks mean none).
    static void setBrowserPath(const QString &path);
    // The configured browser, else the system default one; empty when neither.
    static BrowserSettings currentBrowserSettings();
    // A one-shot launcher with the configured browser; it deletes itself.
    static bool open(const QString &address, bool detached);

    // Address or local file path; browser empty for the configured one. True
    // when a browser was started or the desktop opened the address; false when
    // nothing could open it.
    bool openUrl(const QString &address, const QString &browser = QString(), bool detached = false);
    void closeProcess();

    // The arguments given to the browser program for the address; browserPath
    // tells the browser's kind by its name.
    static QStringList browserArguments(const QString &address, const QString &browserPath);

private:
    static bool openWithDesktop(const QString &address);

    QPointer<QProcess> m_process;
    QString m_browserPath;
    bool m_detached = false;
};
