#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include <memory>
#include <set>

class WebProject;

// Reads every page and template of the site being opened into the project's
// page cache, showing its progress page by page, rebuilds its references,
// brings it up to date and, when asked, refreshes the whole site with a
// message language. It runs while the interface thread waits in the loader
// dialog, with the project's signals blocked so that no slot of a widget runs
// in this thread; the interface leaves the project alone until it ends.
// Saving (which renders the site's screenshot) is left to the interface
// thread: see needsSave().
//
// A site none of whose pages can be read is left as it is once read: the
// caller does not open it.
//
// Another opening, or Esc, may ask it to stop (QThread::requestInterruption):
// it then stops at the next page of whichever walk of the pages it is on
// (reading them, indexing their references, preparing the site files), and
// leaves the half-read site to be closed without saving. A refresh of a new
// site and a rewrite of the pages, once begun, are carried to their end.
class ProjectLoaderThread : public QThread
{
    Q_OBJECT
public:
    ProjectLoaderThread(QObject *dialog, WebProject *project, bool refresh, const QString &messageLanguage);

    // What the thread found; read once it has finished.
    struct Result
    {
        // The ids of the pages and templates read, in name order.
        QStringList loadedIds;
        // The pages read (templates aside), sorted here rather than by the
        // window when a page is first deleted: the project's page order.
        std::shared_ptr<std::set<QString>> pageOrder;
        // The page files that could not be read, with the reason.
        QList<QPair<QString, QString>> unreadable;
        // The update after loading changed the project: it must be saved.
        bool needsSave = false;
        // Asked to stop, the thread left the site half read.
        bool stopped = false;
    };
    const Result &result() const { return m_result; }
    bool needsSave() const { return m_result.needsSave; }

signals:
    void loadingProgress(int n, int total);
    void messageProgress(const QString &mess);

protected:
    void run() override;

private:
    bool stopRequested() const { return !m_refresh && isInterruptionRequested(); }

    WebProject *m_project;
    QString m_messageLanguage;
    bool m_refresh;
    Result m_result;
};
