#include "resources/preview/AsyncImageLoader.h"

#include "core/image/ImageLoadRequest.h"

#include <QMutexLocker>
#include <QTimer>

AsyncImageLoader::AsyncImageLoader(QObject *parent)
    : QThread(parent)
{
}

AsyncImageLoader::~AsyncImageLoader()
{
    stop();
}

void AsyncImageLoader::load(const QVector<AsyncImageLoadJob> &jobs, bool threaded)
{
    if (isRunning())
        stop();
    m_threaded = threaded;
    quint64 load;
    {
        QMutexLocker lock(&m_mutex);
        m_jobs = jobs;
        m_stop = false;
        load = ++m_load;
    }
    if (threaded) {
        start(QThread::InheritPriority);
    } else {
        QTimer::singleShot(0, this, [this, load] { loadAll(load); });
    }
}

void AsyncImageLoader::stop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
    }
    wait();
}

void AsyncImageLoader::run()
{
    quint64 load;
    {
        QMutexLocker lock(&m_mutex);
        load = m_load;
    }
    loadAll(load);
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
            QMetaObject::invokeMethod(this, [this, load, key = job.key, image] { deliver(load, key, image); }, Qt::QueuedConnection);
    }
    // Queued after the images, so it arrives after them.
    if (inOwnerThread)
        finish(load);
    else
        QMetaObject::invokeMethod(this, [this, load] { finish(load); }, Qt::QueuedConnection);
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
