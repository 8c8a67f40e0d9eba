#include "resources/preview/AsyncImageLoader.h"

#include "core/image/ImageLoadRequest.h"
#include "core/general/ThreadHandOff.h"

#include <QMutexLocker>
#include <QTimer>

AsyncImageLoader::AsyncImageLoader(QObject *parent)
    : QThread(parent)
{
}

AsyncImageLoader::~AsyncImageLoader()
{
    stop();
    wait();
}

void AsyncImageLoader::load(const QVector<AsyncImageLoadJob> &jobs, bool threaded)
{
    quint64 load;
    bool startThread = false;
    {
        QMutexLocker lock(&m_mutex);
        m_jobs = jobs;
        m_stop = false;
        m_loadThreaded = threaded;
        m_loadDone = false;
        load = ++m_load;
        // A thread still finishing a stopped load's image takes this load
        // up after it: nothing here waits for that image.
        if (threaded && !m_threadBusy) {
            m_threadBusy = true;
            startThread = true;
        }
    }
    if (startThread) {
        // The thread, if it runs, has left its loop: this wait is only for
        // its return, never for an image.
        wait();
        start(QThread::InheritPriority);
    } else if (!threaded) {
        QTimer::singleShot(0, this, [this, load] { loadAll(load); });
    }
}

void AsyncImageLoader::stop()
{
    QMutexLocker lock(&m_mutex);
    m_stop = true;
}

bool AsyncImageLoader::isLoading() const
{
    QMutexLocker lock(&m_mutex);
    return !m_stop && !m_loadDone;
}

void AsyncImageLoader::run()
{
    quint64 load;
    {
        QMutexLocker lock(&m_mutex);
        load = m_load;
    }
    for (;;) {
        loadAll(load);
        QMutexLocker lock(&m_mutex);
        // A load asked for this thread while it finished the previous one.
        if (m_load != load && m_loadThreaded && !m_stop) {
            load = m_load;
            continue;
        }
        m_threadBusy = false;
        // That load was stopped before the thread took it up: it never runs,
        // yet its receiver is still told that it ended.
        if (m_load != load && m_loadThreaded) {
            m_loadDone = true;
            const quint64 stopped = m_load;
            ThreadHandOff::post(this, [this, stopped] { finish(stopped); });
        }
        return;
    }
}

void AsyncImageLoader::loadAll(quint64 load)
{
    const bool inOwnerThread = QThread::currentThread() == thread();
    for (;;) {
        AsyncImageLoadJob job;
        {
            QMutexLocker lock(&m_mutex);
            if (m_load != load || m_stop || m_jobs.isEmpty())
                break;
            job = m_jobs.takeFirst();
        }
        if (job.prepare)
            job.prepare();
        const QImage image = decode(job);
        {
            QMutexLocker lock(&m_mutex);
            if (m_load != load || m_stop)
                break;
        }
        if (image.isNull())
            continue;
        if (inOwnerThread)
            deliver(load, job.key, image);
        else
            ThreadHandOff::post(this, [this, load, key = job.key, image] { deliver(load, key, image); });
    }
    {
        QMutexLocker lock(&m_mutex);
        if (m_load == load)
            m_loadDone = true;
    }
    // Queued after the images, so it arrives after them.
    if (inOwnerThread)
        finish(load);
    else
        ThreadHandOff::post(this, [this, load] { finish(load); });
}

QImage AsyncImageLoader::decode(const AsyncImageLoadJob &job)
{
    ImageLoadRequest request(job.path);
    request.setSize(job.size);
    request.setKeepAspectRatio(true);
    request.setOutputFlag(true);
    request.setMakePixmap(false);
    ImageProcessingRequest &processing = request.processing();
    processing.cropLeft = job.crop.left();
    processing.cropTop = job.crop.top();
    processing.cropWidth = job.crop.width();
    processing.cropHeight = job.crop.height();
    processing.rotation = job.rotation;
    QImage image;
    QPixmap unused;
    request.load(image, unused);
    return image;
}

void AsyncImageLoader::deliver(quint64 load, const QString &key, const QImage &image)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_load != load || m_stop)
            return;
    }
    emit loaded(key, image);
}

void AsyncImageLoader::finish(quint64 load)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_load != load)
            return;
    }
    emit loadingFinished();
}

#include "moc_AsyncImageLoader.cpp"
