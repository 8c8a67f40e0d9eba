#include "project/core/PageCache.h"

#include "project/core/WebPageData.h"

#include "core/general/ReleasedElsewhere.h"

#include <utility>

PageCache::PageCache(int maxCost)
    : m_maxCost(maxCost)
{
}

PageCache::~PageCache() = default;

std::shared_ptr<WebPageData> PageCache::object(const QString &id)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return nullptr;
    m_uses.splice(m_uses.begin(), m_uses, it->use);
    return it->page;
}

bool PageCache::contains(const QString &id) const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.contains(id);
}

int PageCache::count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}

int PageCache::maxCost() const
{
    QMutexLocker lock(&m_mutex);
    return m_maxCost;
}

void PageCache::insert(const QString &id, std::shared_ptr<WebPageData> page)
{
    if (!page)
        return;
    Released released;
    QMutexLocker lock(&m_mutex);
    removeLocked(id, released);
    m_uses.push_front(id);
    m_entries.insert(id, Entry{std::move(page), m_uses.begin()});
    trimLocked(released);
    lock.unlock();
}

std::shared_ptr<WebPageData> PageCache::insertIfAbsent(const QString &id, std::shared_ptr<WebPageData> page)
{
    if (!page)
        return nullptr;
    Released released;
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.find(id);
    if (it != m_entries.end()) {
        m_uses.splice(m_uses.begin(), m_uses, it->use);
        return it->page;
    }
    m_uses.push_front(id);
    m_entries.insert(id, Entry{page, m_uses.begin()});
    trimLocked(released);
    lock.unlock();
    return page;
}

bool PageCache::remove(const QString &id)
{
    Released released;
    QMutexLocker lock(&m_mutex);
    removeLocked(id, released);
    lock.unlock();
    return !released.empty();
}

void PageCache::removeLocked(const QString &id, Released &released)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    released.push_back(std::move(it->page));
    m_uses.erase(it->use);
    m_entries.erase(it);
}

void PageCache::clear()
{
    // Emptied when a site closes or the program quits, on the interface
    // thread. The entries, the order of use and the pages nobody else holds
    // (every component of every page read) go whole to a worker, swapped out
    // without a walk: destroying them here, or even visiting each, paused the
    // window in proportion to the site. A page is plain data once out of the
    // cache, which only that worker reaches; a page someone still holds goes
    // when its last holder lets it go.
    struct Storage
    {
        std::list<QString> uses;
        QHash<QString, Entry> entries;
    };
    auto storage = std::make_unique<Storage>();
    QMutexLocker lock(&m_mutex);
    storage->uses.swap(m_uses);
    storage->entries.swap(m_entries);
    lock.unlock();
    releaseElsewhere(std::move(storage));
}

void PageCache::setMaxCost(int cost)
{
    Released released;
    QMutexLocker lock(&m_mutex);
    m_maxCost = cost;
    trimLocked(released);
    lock.unlock();
}

QStringList PageCache::keys() const
{
    QMutexLocker lock(&m_mutex);
    return QStringList(m_uses.begin(), m_uses.end());
}

void PageCache::trimLocked(Released &released)
{
    // The most recently used page stays whatever happens: it was just asked for.
    auto use = m_uses.end();
    while (int(m_entries.size()) > m_maxCost && use != m_uses.begin()) {
        --use;
        if (use == m_uses.begin())
            break;
        const auto it = m_entries.find(*use);
        if (it->page.use_count() > 1)
            continue; // held: it stays, and stays the one object of its id
        if (it->page->holdsUnwrittenState())
            continue; // read again, it would come back without what it holds
        released.push_back(std::move(it->page));
        m_entries.erase(it);
        use = m_uses.erase(use);
    }
}
