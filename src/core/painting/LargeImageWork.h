// A component's image made off the interface thread when it is first drawn
// or large.
//
// A component's picture, blurred edge and shadow cost in proportion to its
// area: a page of large components (a stored size at its range's end, a file
// from elsewhere) would hold the canvas for seconds while it opens, and a
// page of hundreds of small ones as long, each drawn once as the page opens.
// An owner's first image, and any image past largeImagePixels, is made in a
// worker and handed to its owner on the owner's thread; the later small ones
// (an edit's) are made at once, so that what the canvas shows changes with
// the edit that changed it. A later request outdates one still running: only
// the last one is shown. Until it is, the canvas draws paintPendingImage
// where the image goes.
//
// The workers are a pool of the open site's own (imageWorkers), at the
// lowest priority: Qt's painting and image conversions split their work over
// the application's global pool and wait for it on the interface thread, so
// a few seconds of image work queued there would hold every repaint for as
// long.
#pragma once

#include "core/general/WorkHandOff.h"

#include <QObject>
#include <QSize>

#include <type_traits>
#include <utility>

class QPainter;
class QRect;
class QThreadPool;

// Past this many pixels a component's image is made in a worker.
constexpr qint64 largeImagePixels = 1000 * 1000;

inline bool isLargeImage(const QSize &size)
{
    return qint64(size.width()) * size.height() > largeImagePixels;
}

// The pool that makes the large images of the site whose object is given
// (its project): a child of it, made at the first call, so that it goes
// with the site. With no site, the application's global pool. Called on the
// site's thread.
QThreadPool *imageWorkers(QObject *site);

// What the canvas shows where an image being made will go: a light veil
// with its outline, so the component is seen and can be picked meanwhile.
void paintPendingImage(QPainter &painter, const QRect &area);

// The requests of one owner for one image (a module's background, a
// button's face). Kept by value in its owner, which outlives the watchers
// it parents.
class ImageRequests
{
public:
    // Gives make()'s result to show(): at once when madeAtOnce(size), else
    // from a worker, on owner's thread, when no later request came
    // meanwhile. make must work on values only: it runs in one of workers'
    // threads.
    template <typename Make, typename Show>
    void run(QObject *owner, QThreadPool *workers, const QSize &size, Make make, Show show)
    {
        using Result = std::invoke_result_t<Make>;
        const int request = ++m_last;
        if (madeAtOnce(size)) {
            m_pending = false;
            show(make());
            return;
        }
        m_pending = true;
        WorkHandOff::runOn(workers, owner, std::move(make), [this, request, show](const Result &made) {
            if (request != m_last)
                return;
            m_pending = false;
            m_shown = true;
            show(made);
        });
    }

    // Whether run() would make an image of that size at once: one shown
    // already, and small.
    bool madeAtOnce(const QSize &size) const { return m_shown && !isLargeImage(size); }

    // Outdates whatever is running (the image is dropped or made otherwise).
    void cancel()
    {
        ++m_last;
        m_pending = false;
    }

    // An image is being made in a worker.
    bool pending() const { return m_pending; }

private:
    int m_last = 0;
    bool m_pending = false;
    bool m_shown = false;   // an image of the owner's was shown
};
