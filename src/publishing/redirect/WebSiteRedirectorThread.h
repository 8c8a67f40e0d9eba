#pragma once

// The work of the redirection wizard, in its own thread: connect to the
// account's web space, look at its root file, ask before replacing an index
// page the program did not write, and send the redirection page. It reports
// through appendLog and asks through requestUserConfirmation (answered with
// setUserConfirmation); the GUI thread reads its outcome through the guarded
// accessors.

#include "project/publication/PublicationProfile.h"
#include "project/publication/WebSiteEntry.h"

#include <QMutex>
#include <QString>
#include <QThread>

#include <memory>

class VirtualFileSystem;

class WebSiteRedirectorThread : public QThread
{
    Q_OBJECT

public:
    WebSiteRedirectorThread(const WebSiteEntry &site, const PublicationProfile &profile,
                            QObject *parent = nullptr);
    ~WebSiteRedirectorThread() override;

    void setUserConfirmation(bool overwrite);
    // Stops the run, whenever it comes: before start(), right after it, or
    // while it waits. The object serves one run.
    void abort();
    bool isLocked() const;
    bool isSuccessful() const;
    bool isAborted() const;
    QString indexUrl() const;

signals:
    void requestUserConfirmation(QString msg);
    void appendLog(QString msg, bool newline);

protected:
    void run() override;

private:
    bool stopRequested() const;
    // Logs "Task stopped" and disconnects when a stop was asked for.
    bool endIfStopped();
    void finish();

    const WebSiteEntry m_site;
    const PublicationProfile m_profile;
    mutable QMutex m_mutex;
    std::unique_ptr<VirtualFileSystem> m_backEnd; // made and driven by run()
    bool m_waitingForAnswer = false;
    bool m_stopRequested = false;
    bool m_overwriteConfirmed = false;
    bool m_succeeded = false;
    QString m_indexUrl;
};
