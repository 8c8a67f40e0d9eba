// A set of ids (page ids, source names) that also remembers the order they
// came in. Indexes of a site hold one per picture and per page: membership,
// insertion and removal take constant time, so saving every page of a large
// site costs in proportion to the pages; the listing in arrival order is
// what reports and the index's callers read.
//
// Most sets hold a page or two (a picture used once): those stay a short
// list, searched in a few steps; a set that grows past it is kept in a hash
// with each id's arrival number. An album of 100,000 pictures makes 100,000
// sets, so the small ones must cost no more than a list.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

class OrderedIdSet
{
public:
    bool contains(const QString &id) const
    {
        return m_isLarge ? m_order.contains(id) : m_small.contains(id);
    }
    qsizetype size() const { return m_isLarge ? m_order.size() : m_small.size(); }
    bool isEmpty() const { return size() == 0; }

    // False when the id was there already (it keeps its place).
    bool insert(const QString &id)
    {
        if (contains(id))
            return false;
        if (!m_isLarge && m_small.size() < smallLimit) {
            m_small.append(id);
            return true;
        }
        if (!m_isLarge) {
            for (const QString &known : std::as_const(m_small))
                m_order.insert(known, m_next++);
            m_small.clear();
            m_isLarge = true;
        }
        m_order.insert(id, m_next++);
        return true;
    }
    // False when the id was not there.
    bool remove(const QString &id) { return m_isLarge ? m_order.remove(id) : m_small.removeOne(id); }
    void clear()
    {
        m_small.clear();
        m_order.clear();
        m_next = 0;
        m_isLarge = false;
    }

    // The ids in the order they were inserted.
    QStringList toList() const
    {
        if (!m_isLarge)
            return m_small;
        std::vector<std::pair<quint64, QString>> entries;
        entries.reserve(size_t(m_order.size()));
        for (auto it = m_order.cbegin(); it != m_order.cend(); ++it)
            entries.emplace_back(it.value(), it.key());
        std::sort(entries.begin(), entries.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList ids;
        ids.reserve(qsizetype(entries.size()));
        for (auto &entry : entries)
            ids.append(std::move(entry.second));
        return ids;
    }

    // Visits the ids in no particular order (for work that needs none).
    template<typename Function>
    void forEach(Function function) const
    {
        if (!m_isLarge) {
            for (const QString &id : m_small)
                function(id);
            return;
        }
        for (auto it = m_order.cbegin(); it != m_order.cend(); ++it)
            function(it.key());
    }

private:
    static constexpr qsizetype smallLimit = 8;

    QStringList m_small;
    QHash<QString, quint64> m_order;
    quint64 m_next = 0;
    bool m_isLarge = false;
};
