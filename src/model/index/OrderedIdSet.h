// A set of ids (page ids, source names) that also remembers the order they
// came in. Indexes of a site hold one per picture and per page: membership,
// insertion and removal take constant time, so saving every page of a large
// site costs in proportion to the pages; the listing in arrival order is
// what reports and the index's callers read.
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
    bool contains(const QString &id) const { return m_order.contains(id); }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }

    // False when the id was there already (it keeps its place).
    bool insert(const QString &id)
    {
        if (m_order.contains(id))
            return false;
        m_order.insert(id, m_next++);
        return true;
    }
    // False when the id was not there.
    bool remove(const QString &id) { return m_order.remove(id); }
    void clear()
    {
        m_order.clear();
        m_next = 0;
    }

    // The ids in the order they were inserted.
    QStringList toList() const
    {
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
        for (auto it = m_order.cbegin(); it != m_order.cend(); ++it)
            function(it.key());
    }

private:
    QHash<QString, quint64> m_order;
    quint64 m_next = 0;
};
