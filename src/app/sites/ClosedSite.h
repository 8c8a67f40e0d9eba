#pragma once

// The pages of a site the main window has just closed, let go a few at a
// time on the interface thread. Destroying the page cache of a large site in
// one go (every page with all its components) froze the window for longer
// than an opening may; held here, the pages are released between two turns
// of the event loop, within a small time budget each. Only the interface
// thread uses it; the pages no longer belong to any open site.

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class WebPageData;
class WebProject;

class ClosedSitePages : public QObject
{
public:
    explicit ClosedSitePages(QObject *parent = nullptr);
    ~ClosedSitePages() override;

    // Takes a hold on every page in the project's cache, before the site is
    // closed: clearing the cache then destroys nothing.
    void holdPagesOf(WebProject *project);
    int heldCount() const { return int(m_pages.size()); }

private:
    void internal_releaseSome();

    std::vector<std::shared_ptr<WebPageData>> m_pages;
    QTimer m_timer;
};
