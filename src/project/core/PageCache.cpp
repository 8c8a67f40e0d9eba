#include "project/core/PageCache.h"

#include "project/core/WebPageData.h"

PageCache::PageCache(int maxCost)
    : m_maxCost(maxCost)
{
}

PageCache::~PageCache() = default;

std::shared_ptr<WebPageData> PageCache::object(const QString &id)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return nullptr;
    m_uses.splice(m_uses.begin(), m_uses, it->use);
    return it->page;
}

void PageCache::insert(const QString &id, std::shared_ptr<WebPageData> page)
{
    if (!page)
        return;
    remove(id);
    m_uses.push_front(id);
    m_entries.insert(id, Entry{std::move(page), m_uses.begin()});
    trim();
}

bool PageCache::remove(const QString &id)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    m_uses.erase(it->use);
    m_entries.erase(it); // deletes the page unless someone holds it
    return true;
}

void PageCache::clear()
{
    m_entries.clear();
    m_uses.clear();
}

void PageCache::setMaxCost(int cost)
{
    m_maxCost = cost;
    trim();
}

QStringList PageCache::keys() const
{
    return QStringList(m_uses.begin(), m_uses.end());
}

void PageCache::trim()
{
    // The most recently used page stays whatever happens: it was just asked for.
    auto use = m_uses.end();
    while (count() > m_maxCost && use != m_uses.begin()) {
        --use;
        if (use == m_uses.begin())
            break;
        const auto it = m_entries.find(*use);
        if (it->page.use_count() > 1)
            continue; // held: it stays, and stays the one object of its id
        m_entries.erase(it);
        use = m_uses.erase(use);
    }
}
