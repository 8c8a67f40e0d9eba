/*
 * Runs an image load on the object's own thread or in the caller, then finishes it in
 * traitementFinished(), which frees the program-wide slot, makes the pixmap and either starts the
 * pending request or emits loaded(). A request that cannot start is parked in m_pending, where a
 * newer one replaces it; it is taken up by retry() when another load held the slot, or by reload()
 * when this object's thread was busy. m_mutex covers the current request, the image, the pixmap
 * and the closing mark. The load counters have no lock, so load(), the completion slot and the
 * destructor belong on one thread.
 */
#include "core/image/AsyncImage.h"

#include "core/modal/ModalSeam.h"

#include <QTimer>

namespace {

constexpr int RetryDelayMs = 100;

} // namespace

int AsyncImage::s_runningLoads = 0;

AsyncImage::AsyncImage(QObject *parent)
    : QThread(parent)
{
    // finished() is emitted from the worker thread, so the slot is queued to the thread this
    // object lives in.
    connect(this, &QThread::finished, this, &AsyncImage::traitementFinished);
}

AsyncImage::~AsyncImage()
{
    {
        QMutexLocker locker(&m_mutex);
        m_closing = true;
    }
    // A QThread must not be destroyed while its thread runs, and run() still writes to the
    // members.
    wait();
    // A finished load whose notification never came must not block the others.
    s_runningLoads -= m_loadsCounted;
}

int AsyncImage::runningLoads()
{
    return s_runningLoads;
}

void AsyncImage::makeCurrent(QObject *receiver, std::function<void()> notice,
                             const ImageLoadRequest &request)
{
    {
        QMutexLocker locker(&m_mutex);
        m_current = request;
    }
    // Without this, the receiver of an earlier request would also be told about this one.
    disconnect(m_receiverConnection);
    if (receiver && notice)
        m_receiverConnection = connect(this, &AsyncImage::loaded, receiver, std::move(notice));
}

void AsyncImage::load(const ImageLoadRequest &request, QObject *receiver,
                      std::function<void()> notice, bool asynchronous)
{
    if (!asynchronous) {
        {
            QMutexLocker locker(&m_mutex);
            m_closing = false;
        }
        makeCurrent(receiver, std::move(notice), request);
        ++s_runningLoads;
        ++m_loadsCounted;
        // Calling run() directly starts no thread and emits no finished(), so the completion slot
        // is called by hand.
        run();
        traitementFinished();
        return;
    }

    if (!isRunning()) {
        m_pendingReload = false;
        // The count still includes this object's own load until its completion slot has run, so a
        // request arriving in that gap takes the retry path as well.
        if (s_runningLoads <= 0) {
            {
                QMutexLocker locker(&m_mutex);
                m_closing = false;
            }
            m_hasPending = false;
            makeCurrent(receiver, std::move(notice), request);
            ++s_runningLoads;
            ++m_loadsCounted;
            start(QThread::InheritPriority);
        } else {
            // Waits for another object's load. A reset before this request
            // must not drop it, so the closing mark goes too.
            {
                QMutexLocker locker(&m_mutex);
                m_closing = false;
            }
            m_pending = request;
            m_hasPending = true;
            m_pendingReceiver = receiver;
            m_pendingNotice = std::move(notice);
            scheduleRetry();
        }
        return;
    }

    m_pending = request;
    m_hasPending = true;
    m_pendingReceiver = receiver;
    m_pendingNotice = std::move(notice);
    m_pendingReload = true;
}

void AsyncImage::scheduleRetry()
{
    if (m_retryScheduled)
        return; // one retry chain per object
    m_retryScheduled = true;
    QTimer::singleShot(RetryDelayMs, this, &AsyncImage::retry);
}

void AsyncImage::reset()
{
    // m_pending stays stored; the closing mark is what makes retry() give up and the completion
    // slot ignore a reload. Clearing m_imageFresh keeps a load that has ended, but whose slot has
    // not run yet, from making a pixmap.
    QMutexLocker locker(&m_mutex);
    m_pendingReload = false;
    m_closing = true;
    m_pixmap = QPixmap();
    m_image = QImage();
    m_imageFresh = false;
    m_current = ImageLoadRequest();
}

void AsyncImage::setDeleteWhenDone(bool deleteWhenDone)
{
    QMutexLocker locker(&m_mutex);
    m_deleteWhenDone = deleteWhenDone;
}

QPixmap AsyncImage::pixmap() const
{
    QMutexLocker locker(&m_mutex);
    return m_pixmap;
}

QImage AsyncImage::image() const
{
    QMutexLocker locker(&m_mutex);
    return m_image;
}

ImageLoadRequest AsyncImage::request() const
{
    QMutexLocker locker(&m_mutex);
    return m_current;
}

void AsyncImage::run()
{
    // Held for the whole load, so pixmap(), image(), request() and reset() block until it ends.
    QMutexLocker locker(&m_mutex);
    ImageLoadRequest work = m_current;
    const bool wantPixmap = work.makePixmap();
    work.setMakePixmap(false); // the pixmap is made in the user-interface thread
    QImage image;
    QPixmap unused;
    // A failed load leaves the former image in place.
    if (work.load(image, unused)) {
        m_image = image;
        m_imageFresh = wantPixmap;
    }
    work.setMakePixmap(wantPixmap);
    m_current = work;
}

void AsyncImage::traitementFinished()
{
    // Freed before reload() below, otherwise load() would find the slot taken by this very object
    // and fall back to the timer.
    if (m_loadsCounted > 0) {
        --s_runningLoads;
        --m_loadsCounted;
    }
    bool pendingReload = false;
    bool deleteWhenDone = false;
    {
        QMutexLocker locker(&m_mutex);
        if (m_imageFresh && ModalSeam::onUserInterfaceThread())
            m_pixmap = QPixmap::fromImage(m_image);
        m_imageFresh = false;
        pendingReload = m_pendingReload && !m_closing;
        deleteWhenDone = m_deleteWhenDone;
    }
    // A superseded load is not announced, and deletion waits for the load that follows it.
    if (pendingReload) {
        reload();
        return;
    }
    emit loaded();
    if (deleteWhenDone)
        deleteLater();
}

void AsyncImage::reload()
{
    m_pendingReload = false;
    if (!m_hasPending)
        return;
    load(m_pending, m_pendingReceiver.data(), m_pendingNotice, true);
}

void AsyncImage::retry()
{
    // Cleared first, so that scheduleRetry() below can arm the next timer.
    m_retryScheduled = false;
    {
        QMutexLocker locker(&m_mutex);
        if (m_closing)
            return;
    }
    if (!m_hasPending)
        return;
    if (s_runningLoads <= 0)
        load(m_pending, m_pendingReceiver.data(), m_pendingNotice, true);
    else
        scheduleRetry();
}

#include "moc_AsyncImage.cpp"
