/*
 * Keeps one low-priority thread that takes the first queued object, copies its request, loads it
 * unlocked and posts the result to the object's own thread. m_mutex guards the queue, the wake and
 * quit flags and each object's request with its serial; m_resultMutex guards the finished result.
 * Where both are needed, m_mutex is taken first, and that order must be kept to avoid a deadlock.
 */
#include "core/image/AsyncImageFactory.h"

#include "core/image/AsynchronousImage.h"
#include "core/image/ImageLoadRequest.h"
#include "core/general/ThreadHandOff.h"

#include <QCoreApplication>

// Becomes null by itself when the loader is deleted, which lets instance() make a new one.
QPointer<AsyncImageFactory> AsyncImageFactory::s_instance;
bool AsyncImageFactory::s_cleanupRegistered = false;
std::atomic<bool> AsyncImageFactory::s_asynchronousLoading{true};

AsyncImageFactory *AsyncImageFactory::instance()
{
    if (!s_instance) {
        s_instance = new AsyncImageFactory;
        if (!s_cleanupRegistered) {
            qAddPostRoutine(&AsyncImageFactory::destroyAtExit);
            s_cleanupRegistered = true;
        }
    }
    return s_instance.data();
}

AsyncImageFactory *AsyncImageFactory::existingInstance()
{
    return s_instance.data();
}

void AsyncImageFactory::destroyInstance()
{
    // Until the event loop carries out the deletion, instance() still returns this loader.
    if (s_instance)
        s_instance->deleteLater();
}

void AsyncImageFactory::destroyAtExit()
{
    // No event loop runs any more: delete now, which waits for the thread.
    delete s_instance.data();
}

void AsyncImageFactory::setAsynchronousLoading(bool enabled)
{
    s_asynchronousLoading = enabled;
}

bool AsyncImageFactory::isAsynchronousLoading()
{
    return s_asynchronousLoading;
}

AsyncImageFactory::~AsyncImageFactory()
{
    {
        // run() tests m_quit under this lock before it waits, so the wake-up cannot fall between
        // test and wait. Objects still queued are not loaded.
        QMutexLocker locker(&m_mutex);
        m_quit = true;
        m_condition.wakeOne();
    }
    // A load in progress is finished first; loads are bounded in size.
    wait();
}

void AsyncImageFactory::enqueue(AsynchronousImage *object)
{
    QMutexLocker locker(&m_mutex);
    // An object already queued keeps its place; its new request was stored beforehand.
    if (!m_queue.contains(object))
        m_queue.append(object);
    if (isRunning()) {
        // Remembers a wake-up that comes while the thread is loading, since a condition wakes only
        // a thread already waiting.
        m_wakePending = true;
        m_condition.wakeOne();
    } else {
        start(QThread::LowPriority);
    }
}

void AsyncImageFactory::withdraw(AsynchronousImage *object)
{
    QMutexLocker locker(&m_mutex);
    m_queue.removeAll(object);
    // Done under the loader's lock, so no result can be stored between leaving the queue and
    // dropping the old one.
    object->dropResult();
}

void AsyncImageFactory::storeRequest(AsynchronousImage *object, const ImageLoadRequest &request)
{
    QMutexLocker locker(&m_mutex);
    object->m_request = request;
    object->m_requestSerial = AsynchronousImage::nextRequestSerial();
}

void AsyncImageFactory::run()
{
    for (;;) {
        QMutexLocker locker(&m_mutex);
        if (m_quit)
            return;
        // The object stays queued during its load so that withdraw() can still remove it.
        // Afterwards the pointer is used only if the queue still holds it, as the object may have
        // been destroyed meanwhile.
        AsynchronousImage *current = m_queue.isEmpty() ? nullptr : m_queue.first();
        ImageLoadRequest work;
        quint64 serial = 0;
        if (current) {
            work = current->m_request;
            serial = current->m_requestSerial;
        }
        locker.unlock();

        if (current) {
            QImage image;
            // An empty path is still answered, with a null image.
            if (!work.path().isEmpty()) {
                const bool wantPixmap = work.makePixmap();
                work.setMakePixmap(false); // pixmaps belong to the user-interface thread
                QPixmap unused;
                work.load(image, unused);
                work.setMakePixmap(wantPixmap);
            }
            locker.relock();
            // Delivered only when still queued with the request that was
            // loaded; a newer request keeps the object in its place.
            if (m_queue.contains(current) && current->m_requestSerial == serial) {
                m_queue.removeAll(current);
                {
                    QMutexLocker result(&current->m_resultMutex);
                    current->m_hasResult = true;
                    current->m_resultImage = image;
                    current->m_resultRequest = work;
                }
                ThreadHandOff::post(current, [current] { current->internal_deliverResult(); });
            }
            locker.unlock();
        }

        locker.relock();
        // Also serves again an object whose request changed during its load.
        if (!m_queue.isEmpty())
            continue;
        if (m_quit)
            return;
        if (!m_wakePending)
            ThreadHandOff::wait(m_condition, m_mutex);
        m_wakePending = false;
    }
}

#include "moc_AsyncImageFactory.cpp"
