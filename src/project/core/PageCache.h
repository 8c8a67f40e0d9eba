#pragma once

#include <QHash>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <list>
#include <memory>
#include <vector>

class WebPageData;

// The pages a project has read, by id, least recently used first out. Cost 1
// a page. Whoever needs a page beyond the current statement holds its
// shared pointer: a held page is never evicted (so it stays the one object of
// its id), and a page removed while held lives on until it is released.
//
// The site loader's thread fills the cache while the interface thread may
// ask it for pages: every operation holds the cache's lock, and pages that
// leave the cache are destroyed after the lock is released (a page may look
// at its project while it goes).
class PageCache
{
public:
    explicit PageCache(int maxCost = 10000);
    ~PageCache();
    PageCache(const PageCache &) = delete;
    PageCache &operator=(const PageCache &) = delete;

    // The page of an id, now the most recently used; null when not cached.
    std::shared_ptr<WebPageData> object(const QString &id);
    bool contains(const QString &id) const;
    // Replaces an entry of the same id, then evicts the least recently used
    // pages that nobody holds while the cache is over its maximum; a page
    // holding what its file does not (WebPageData::holdsUnwrittenState())
    // stays too.
    void insert(const QString &id, std::shared_ptr<WebPageData> page);
    // The cached page of the id when there is one (now the most recently
    // used), else page, inserted: two readers of one id end with one object.
    std::shared_ptr<WebPageData> insertIfAbsent(const QString &id, std::shared_ptr<WebPageData> page);
    // False when the id is not cached.
    bool remove(const QString &id);
    void clear();

    int count() const;
    int maxCost() const;
    void setMaxCost(int cost);
    // Most recently used first.
    QStringList keys() const;

private:
    struct Entry
    {
        std::shared_ptr<WebPageData> page;
        std::list<QString>::iterator use;
    };
    using Released = std::vector<std::shared_ptr<WebPageData>>;
    // Both with the lock held; what leaves the cache goes into released.
    void removeLocked(const QString &id, Released &released);
    void trimLocked(Released &released);

    mutable QRecursiveMutex m_mutex;

    int m_maxCost;
    std::list<QString> m_uses; // most recently used first
    QHash<QString, Entry> m_entries;
};
