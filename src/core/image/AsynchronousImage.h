#pragma once

#include "core/image/ImageLoadRequest.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QVariant>

#include <functional>

class AsyncImageFactory;

// Holds one image request and receives its result (image, pixmap) with a
// notification. Served at once in the caller's thread, or queued on the
// process-wide loader thread (AsyncImageFactory). A withdrawn object never
// receives a result. Lives in the user-interface thread: results are handed
// over there and the pixmap is made there.
class AsynchronousImage : public QObject
{
    Q_OBJECT
public:
    explicit AsynchronousImage(QObject *parent = nullptr);
    ~AsynchronousImage() override;

    // Rewires loaded(int) to the notice, run in the receiver's context (when
    // both are given), stores the request and serves it: a missing file is
    // answered at once with a null result; otherwise queued when asynchronous,
    // else loaded now.
    void load(const ImageLoadRequest &request, QObject *receiver, std::function<void(int)> notice,
              bool asynchronous);

    // Loads in the caller's thread and returns the processed image; image(),
    // pixmap() and the signals are left alone, request() gets the source size
    // and checksum.
    QImage loadNow(const ImageLoadRequest &request);

    // Withdraws the object from the loader and empties image and pixmap.
    void clear();

    QPixmap pixmap() const { return m_pixmap; }
    QImage image() const { return m_image; }
    ImageLoadRequest request() const;
    QVariant userData() const { return m_userData; }
    void setUserData(const QVariant &data) { m_userData = data; }

signals:
    // status 1 when the delivered image is null, else 0.
    void loaded(int status);
    void image_loaded(QImage img);
    void image_loaded(const AsynchronousImage *obj, QImage img);

private:
    friend class AsyncImageFactory;

    void deliver(const QImage &image);
    void internal_deliverResult();
    void dropResult();
    // Unique across the process, so that an object made at the address of a
    // withdrawn one is never taken for it.
    static quint64 nextRequestSerial();

    QMetaObject::Connection m_receiverConnection; // made by the last load
    QVariant m_userData;
    QPixmap m_pixmap;
    QImage m_image;
    ImageLoadRequest m_request;

    // Shared with the loader thread, under the loader's lock: every stored
    // request gets a new serial so that a result for an older one is never
    // delivered.
    quint64 m_requestSerial = 0;

    // A result waiting for delivery in this object's thread.
    QMutex m_resultMutex;
    bool m_hasResult = false;
    QImage m_resultImage;
    ImageLoadRequest m_resultRequest;
};
