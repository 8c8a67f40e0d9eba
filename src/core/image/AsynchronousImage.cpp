/*
 * Stores a request and answers it in one of three ways: a null image for a missing file, a place
 * in the loader's queue, or a load on the spot. All three end in deliver(), which sets image and
 * pixmap and then emits the signals; queued results reach it through internal_deliverResult(). The
 * request serial and m_hasResult keep outdated results from getting that far.
 */
#include "core/image/AsynchronousImage.h"

#include "core/image/AsyncImageFactory.h"
#include "core/modal/ModalSeam.h"

#include <QFileInfo>

#include <atomic>

AsynchronousImage::AsynchronousImage(QObject *parent)
    : QObject(parent)
{
}

AsynchronousImage::~AsynchronousImage()
{
    // The queue holds plain pointers, so the object must leave it before it goes; no loader is
    // created just for that.
    if (AsyncImageFactory *factory = AsyncImageFactory::existingInstance())
        factory->withdraw(this);
}

void AsynchronousImage::load(const ImageLoadRequest &request, QObject *receiver,
                             std::function<void(int)> notice, bool asynchronous)
{
    // Rewired before anything is served, because the missing-file and direct paths emit loaded()
    // before load() returns.
    disconnect(m_receiverConnection);
    if (receiver && notice)
        m_receiverConnection = connect(this, &AsynchronousImage::loaded, receiver, std::move(notice));

    AsyncImageFactory *factory = AsyncImageFactory::existingInstance();
    if (factory)
        factory->storeRequest(this, request);
    else {
        m_request = request;
        m_requestSerial = nextRequestSerial();
    }
    // A result for the previous request may be finished but not yet delivered.
    dropResult();

    if (!QFileInfo::exists(request.path())) {
        // The object may still be queued from an earlier call and would otherwise be answered
        // twice.
        if (factory)
            factory->withdraw(this);
        deliver(QImage());
        return;
    }
    if (asynchronous && AsyncImageFactory::isAsynchronousLoading()) {
        AsyncImageFactory::instance()->enqueue(this);
        return;
    }
    if (factory)
        factory->withdraw(this);

    ImageLoadRequest work = request;
    work.setMakePixmap(false); // made once, by the delivery
    QImage image;
    QPixmap unused;
    work.load(image, unused);
    work.setMakePixmap(request.makePixmap());
    m_request = work;
    deliver(image);
}

QImage AsynchronousImage::loadNow(const ImageLoadRequest &request)
{
    ImageLoadRequest work = request;
    work.setMakePixmap(false);
    QImage image;
    QPixmap unused;
    work.load(image, unused);
    work.setMakePixmap(request.makePixmap());
    // Storing gives a new serial, so a load already under way for this object is discarded; if it
    // is queued, it keeps its place and is served with this request.
    if (AsyncImageFactory *factory = AsyncImageFactory::existingInstance())
        factory->storeRequest(this, work);
    else
        m_request = work;
    return image;
}

void AsynchronousImage::clear()
{
    if (AsyncImageFactory *factory = AsyncImageFactory::existingInstance())
        factory->withdraw(this);
    else
        dropResult();
    m_pixmap = QPixmap();
    m_image = QImage();
}

ImageLoadRequest AsynchronousImage::request() const
{
    return m_request;
}

void AsynchronousImage::deliver(const QImage &image)
{
    m_image = image;
    // Emptied first, so a failed load leaves no pixmap of the previous image.
    m_pixmap = QPixmap();
    if (!image.isNull() && m_request.makePixmap() && ModalSeam::onUserInterfaceThread())
        m_pixmap = QPixmap::fromImage(image);
    emit image_loaded(this, image);
    emit image_loaded(image);
    emit loaded(image.isNull() ? 1 : 0);
}

void AsynchronousImage::internal_deliverResult()
{
    QImage image;
    {
        QMutexLocker locker(&m_resultMutex);
        if (!m_hasResult)
            return; // withdrawn or replaced after the loader finished
        m_hasResult = false;
        image = m_resultImage;
        m_request = m_resultRequest;
        m_resultImage = QImage();
    }
    // Called after the lock is released: a slot may call load() or clear(), which take
    // m_resultMutex again through dropResult().
    deliver(image);
}

quint64 AsynchronousImage::nextRequestSerial()
{
    static std::atomic<quint64> counter{0};
    // The first serial is 1, so 0 remains the mark of an object without a stored request.
    return ++counter;
}

void AsynchronousImage::dropResult()
{
    QMutexLocker locker(&m_resultMutex);
    m_hasResult = false;
    m_resultImage = QImage();
}

#include "moc_AsynchronousImage.cpp"
