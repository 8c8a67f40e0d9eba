#include "app/sites/ClosedSite.h"

#include "core/general/ReleasedElsewhere.h"
#include "project/core/PageCache.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

namespace {

// What the pool's task owns: the pages go first, as in the project's own
// destructor (a page may look at its project while it goes).
struct Remains
{
    std::unique_ptr<WebProject> project;
    std::unique_ptr<ClosedSite> pages;
    ~Remains() { pages.reset(); }
};

} // namespace

ClosedSite::ClosedSite(WebProject &project)
{
    PageCache &cache = project.pageCache();
    const QStringList ids = cache.keys();
    m_pages.reserve(size_t(ids.size()));
    for (const QString &id : ids)
        if (std::shared_ptr<WebPageData> page = cache.object(id))
            m_pages.push_back(std::move(page));
}

ClosedSite::~ClosedSite() = default;

void ClosedSite::letGo(std::unique_ptr<ClosedSite> held, std::unique_ptr<WebProject> project)
{
    if (project) {
        // Nothing the interface does reaches it from now on: no signal of
        // its own goes out (its page history's neither), and an event posted
        // to it is never delivered on this thread.
        project->disconnect();
        project->pageHistory().disconnect();
        project->moveToThread(nullptr);
        project->pageHistory().moveToThread(nullptr);
    }
    if (!held && !project)
        return;
    auto remains = std::make_unique<Remains>();
    remains->project = std::move(project);
    remains->pages = std::move(held);
    releaseElsewhere(std::move(remains));
}
