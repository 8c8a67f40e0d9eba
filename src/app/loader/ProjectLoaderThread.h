#pragma once

#include <QPointer>
#include <QThread>

class WebProject;

// Loads every page and template of the open site into the project's page
// cache, rebuilds its references, brings it up to date and, when asked,
// refreshes the whole site with a message language. It runs while the main
// thread waits in the loader dialog, with the project's signals blocked so
// that no slot of a widget runs in this thread. Saving (which renders the
// site's screenshot) is left to the main thread: see needsSave().
class ProjectLoaderThread : public QThread
{
    Q_OBJECT
public:
    ProjectLoaderThread(QObject *dialog, WebProject *project, bool refresh, const QString &messageLanguage);

    // The update after loading changed the project: it must be saved.
    bool needsSave() const { return m_needsSave; }

signals:
    void loadingProgress(int n, int total);
    void messageProgress(const QString &mess);

protected:
    void run() override;

private:
    WebProject *m_project;
    QString m_messageLanguage;
    bool m_refresh;
    bool m_needsSave = false;
};
