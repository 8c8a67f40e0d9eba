// The pages of an open site in name order, so that the page shown after a
// delete (the first page in name order besides the deleted one) is found
// without walking every page: a delete in a site of 5,000 pages costs what
// it costs in a site of 200.
//
// It is learnt once, from what the site knows of its pages: handed over
// ready by whoever read the pages (the opening sorts them off the interface
// thread), or else on first need; then kept as pages come and go. It is a
// guide, not the truth: a page it names whose file is gone is dropped when
// met, so a page removed by other means never comes back as the one shown.
//
// The order belongs to one open site: it is a child of the site's project
// (of(project) finds or makes it, on the project's thread), goes with it,
// and is forgotten when the project opens or closes a site. A project may
// open its site on another thread: forgetting never makes an order. An
// order forgotten is let go of on a worker: a site's thousands of names are
// not freed by the window.
#pragma once

#include "core/general/ReleasedElsewhere.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>

class PageOrder : public QObject
{
public:
    using Ids = std::set<QString>;

    // The order of these ids (in any order, repeats allowed), made on any
    // thread, for adopt().
    static std::shared_ptr<Ids> sorted(const QStringList &ids)
    {
        return std::make_shared<Ids>(ids.cbegin(), ids.cend());
    }

    // The order kept for this project, if any.
    static PageOrder *find(QObject &project)
    {
        for (QObject *child : project.children()) {
            if (auto *order = dynamic_cast<PageOrder *>(child))
                return order;
        }
        return nullptr;
    }
    // The order kept for this project, made (unknown) on first need.
    static PageOrder &of(QObject &project)
    {
        PageOrder *order = find(project);
        return order ? *order : *new PageOrder(&project);
    }
    // The site changed under the project's order (opened, closed).
    static void forget(QObject &project)
    {
        if (PageOrder *order = find(project))
            order->reset();
    }

    bool isKnown() const { return m_known; }
    // Learnt from these ids (in any order, repeats allowed).
    void fill(const QStringList &ids)
    {
        reset();
        m_ids.insert(ids.cbegin(), ids.cend());
        m_known = true;
    }
    // Learnt from an order made elsewhere (sorted()), taken whole: the
    // caller keeps an empty one.
    void adopt(Ids &ids)
    {
        reset();
        m_ids.swap(ids);
        m_known = true;
    }
    // The site changed under it (opened, closed): learnt again on next need.
    void reset()
    {
        if (!m_ids.empty())
            releaseElsewhere(std::make_unique<Ids>(std::move(m_ids)));
        m_ids.clear();
        m_known = false;
    }
    // Kept only once learnt: until then the next fill finds the page.
    void add(const QString &id)
    {
        if (m_known)
            m_ids.insert(id);
    }
    void remove(const QString &id) { m_ids.erase(id); }

    // The first id in name order, besides this one, that usable accepts;
    // those it refuses are dropped. Empty when none is left.
    QString firstBesides(const QString &id, const std::function<bool(const QString &)> &usable)
    {
        for (auto it = m_ids.begin(); it != m_ids.end();) {
            if (*it == id) {
                ++it;
                continue;
            }
            if (usable(*it))
                return *it;
            it = m_ids.erase(it);
        }
        return QString();
    }

private:
    explicit PageOrder(QObject *project)
        : QObject(project)
    {
    }

    Ids m_ids;
    bool m_known = false;
};
