#include "resources/preview/AsyncImageLoader.h"

#include "core/image/ImageLoadRequest.h"

#include <QMutexLocker>
#include <QTimer>

AsyncImageLoader::AsyncImageLoader(QObject *parent)
    : QThread(parent)
{
    connect(this, &QThread::finished, this, &AsyncImageLoader::onFinished);
}

AsyncImageLoader::~AsyncImageLoader()
{
    stop();
}

void AsyncImageLoader::load(const QVector<AsyncImageLoadJob> &jobs, bool threaded)
{
    m_threaded = threaded;
    {
        QMutexLocker lock(&m_mutex);
        m_currentImage = QImage();
        m_jobs = jobs;
        m_stop = false;
    }
    if (threaded)
        start(QThread::InheritPriority);
    else
        QTimer::singleShot(0, this, &AsyncImageLoader::startNoThreaded);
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
    // The job list is replaced only while the thread is idle.
    if (m_jobs.isEmpty())
        return;
    m_currentJob = m_jobs.takeFirst();
    ImageLoadRequest request(m_currentJob.path);
    request.setSize(m_currentJob.size);
    request.setKeepAspectRatio(true);
    request.setOutputFlag(true);
    request.setMakePixmap(false);
    ImageProcessingRequest &processing = request.processing();
    processing.cropLeft = m_currentJob.crop.left();
    processing.cropTop = m_currentJob.crop.top();
    processing.cropWidth = m_currentJob.crop.width();
    processing.cropHeight = m_currentJob.crop.height();
    processing.rotation = m_currentJob.rotation;
    QImage image;
    QPixmap unused;
    request.load(image, unused);
    QMutexLocker lock(&m_mutex);
    if (!m_stop)
        m_currentImage = image;
}

void AsyncImageLoader::onFinished()
{
    QTimer::singleShot(0, this, &AsyncImageLoader::onFinished2);
}

void AsyncImageLoader::onFinished2()
{
    QMutexLocker lock(&m_mutex);
    if (m_stop) {
        lock.unlock();
        emit loadingFinished();
        return;
    }
    if (!m_currentImage.isNull())
        emit loaded(m_currentJob.key, m_currentImage);
    if (!m_jobs.isEmpty()) {
        m_currentImage = QImage();
        lock.unlock();
        if (m_threaded)
            start(QThread::InheritPriority);
        return;
    }
    lock.unlock();
    emit loadingFinished();
}

void AsyncImageLoader::startNoThreaded()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_stop) {
            lock.unlock();
            emit loadingFinished();
            return;
        }
    }
    while (!m_jobs.isEmpty()) {
        run();
        onFinished2();
    }
}
