// The half of a page's save that costs what the page holds: its fonts and
// search words collected and its file made and written, from copies of the
// page and of the pages its template and footer lead to, taken when the save
// began. Nothing here touches the site's own pages, so it runs on any thread
// (the page writer's) while the window goes on; the page takes the outcome
// back on its own thread (WebPageData::endSave).
#pragma once

#include <QHash>
#include <QString>

#include <memory>

class WebPageData;

class PageSaveWork
{
public:
    // Collects and writes; false with error set when the file was not written
    // (the previous file stays as it was).
    bool run(QString *error);
    QString path() const { return m_path; }
    QString pageId() const;
    // A work is running on this thread: whoever would wait here for the
    // page writes would wait for itself.
    static bool runsOnThisThread();

private:
    friend class WebPageData;

    std::shared_ptr<const QHash<QString, std::shared_ptr<WebPageData>>> m_copies;
    std::shared_ptr<WebPageData> m_copy;
    QString m_path;
    bool m_isNew = false;
    QString m_customName;
};
