// A worker's turn with the open site: while it lasts (the loader reading the
// site's pages, a rewrite of many pages), a worker thread reads and saves the
// site's pages and fills its indexes, and the interface thread leaves them
// alone. The site's signals are blocked (no widget's slot runs on the
// worker), and what comes back to the interface thread meanwhile and would
// act on the site (a page read for opening, which closes the page shown and
// opens another) waits for the turn's end: the pages the worker is saving
// are not the ones the interface thread closes, copies or opens.
//
// Begun and ended on the interface thread. The site owns the turn (its
// child), so a turn never outlives its site; whoever began it ends it.
// Turns are counted, not saved and restored: two turns (an opening's loader
// and a publication) may end in any order, and the site gets its signals
// back when the last one ends, never stays deaf with no turn left.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class SiteWorkerTurn : public QObject
{
    Q_OBJECT
public:
    // The site's signals are blocked until the last of its turns ends.
    static QPointer<SiteWorkerTurn> begin(QObject &site);
    // The turn goes; the last one gives the site its signals back. What
    // waited for it is told (from the event loop).
    static void end(QPointer<SiteWorkerTurn> &turn);
    // The turn under way on the site; null when none.
    static SiteWorkerTurn *of(const QObject &site);

    // While a worker has the site, act waits for the turn's end and runs
    // then, from the event loop, unless context is gone by then (or another
    // turn began: it waits again); true is returned. False, with act not
    // run, when no worker has the site: the caller acts now.
    static bool actAfter(QObject &site, QObject *context, const std::function<void()> &act);

    ~SiteWorkerTurn() override;

private:
    explicit SiteWorkerTurn(QObject &site);
};
