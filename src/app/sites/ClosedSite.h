#pragma once

// A site the main window has closed, destroyed in one piece on a pool
// thread. Destroying a large site (its page cache with every component, its
// reference index, its virtual folders) costs in proportion to the site; on
// the interface thread it paused the window between two sites.
//
// Closing stays on the interface thread: the questions, the saves, the
// widgets letting go of the site's pages and items. What is left is then
// owned by one thread at a time: the interface thread until letGo(), the
// pool's task after it, which only destroys it. Nothing of the interface
// reaches it any more: the project's signals are cut, it leaves the
// interface thread's event loop (nothing posted to it is delivered there),
// and its pages, held here, are reached through it alone.

#include <memory>
#include <vector>

class WebPageData;
class WebProject;

class ClosedSite
{
public:
    // Takes a hold on every page in the project's cache, before the site is
    // closed: closing empties the cache, and the pages would die there, on
    // this thread.
    explicit ClosedSite(WebProject &project);
    ~ClosedSite();
    ClosedSite(const ClosedSite &) = delete;
    ClosedSite &operator=(const ClosedSite &) = delete;

    int heldCount() const { return int(m_pages.size()); }

    // Hands the closed project and the pages held from it to a pool thread,
    // which destroys the pages, then the project. Either may be null.
    static void letGo(std::unique_ptr<ClosedSite> held, std::unique_ptr<WebProject> project);

private:
    std::vector<std::shared_ptr<WebPageData>> m_pages;
};
