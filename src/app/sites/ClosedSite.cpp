#include "app/sites/ClosedSitePages.h"

#include "project/core/PageCache.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QElapsedTimer>

namespace {

// Time given to releasing pages at each turn of the event loop.
constexpr qint64 budgetMs = 10;

} // namespace

ClosedSitePages::ClosedSitePages(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { internal_releaseSome(); });
}

ClosedSitePages::~ClosedSitePages() = default;

void ClosedSitePages::holdPagesOf(WebProject *project)
{
    if (!project)
        return;
    PageCache &cache = project->pageCache();
    const QStringList ids = cache.keys();
    m_pages.reserve(m_pages.size() + size_t(ids.size()));
    for (const QString &id : ids)
        if (std::shared_ptr<WebPageData> page = cache.object(id))
            m_pages.push_back(std::move(page));
    if (!m_pages.empty())
        m_timer.start();
}

void ClosedSitePages::internal_releaseSome()
{
    QElapsedTimer clock;
    clock.start();
    while (!m_pages.empty() && clock.elapsed() < budgetMs)
        m_pages.pop_back();
    if (m_pages.empty())
        m_timer.stop();
}
