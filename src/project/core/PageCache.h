#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <list>
#include <memory>

class WebPageData;

// The pages a project has read, by id, least recently used first out. Cost 1
// a page. Whoever needs a page beyond the current statement holds its
// shared pointer: a held page is never evicted (so it stays the one object of
// its id), and a page removed while held lives on until it is released.
class PageCache
{
public:
    explicit PageCache(int maxCost = 10000);
    ~PageCache();
    PageCache(const PageCache &) = delete;
    PageCache &operator=(const PageCache &) = delete;

    // The page of an id, now the most recently used; null when not cached.
    std::shared_ptr<WebPageData> object(const QString &id);
    bool contains(const QString &id) const { return m_entries.contains(id); }
    // Replaces an entry of the same id, then evicts the least recently used
    // pages that nobody holds while the cache is over its maximum.
    void insert(const QString &id, std::shared_ptr<WebPageData> page);
    // False when the id is not cached.
    bool remove(const QString &id);
    void clear();

    int count() const { return int(m_entries.size()); }
    int maxCost() const { return m_maxCost; }
    void setMaxCost(int cost);
    // Most recently used first.
    QStringList keys() const;

private:
    struct Entry
    {
        std::shared_ptr<WebPageData> page;
        std::list<QString>::iterator use;
    };
    void trim();

    int m_maxCost;
    std::list<QString> m_uses; // most recently used first
    QHash<QString, Entry> m_entries;
};
