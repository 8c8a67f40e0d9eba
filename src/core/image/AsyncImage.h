#pragma once

#include "core/image/ImageLoadRequest.h"

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QPixmap>
#include <QPointer>
#include <QThread>

#include <functional>

// Loads one request at a time into a pixmap and tells one receiver through
// loaded(). Asynchronous loads run in the object's own thread, at most one at
// a time in the whole program: a request that finds another load running is
// retried every 100 ms; one that arrives while this object's thread is busy
// becomes its pending request, started when the running load ends.
// Synchronous loads run at once in the caller's thread. The object lives in
// the user-interface thread, where the pixmap is made.
class AsyncImage : public QThread
{
    Q_OBJECT
public:
    explicit AsyncImage(QObject *parent = nullptr);
    // Stops any retry and waits for a running load to end.
    ~AsyncImage() override;

    // The notice, when given with its receiver, runs in the receiver's context
    // each time loaded() is emitted for this request.
    void load(const ImageLoadRequest &request, QObject *receiver, std::function<void()> notice,
              bool asynchronous);
    // Empties the object and cancels a retry and a pending reload.
    void reset();
    void setDeleteWhenDone(bool deleteWhenDone);

    QPixmap pixmap() const;
    // The last successfully loaded image (what the pixmap is made from).
    QImage image() const;
    ImageLoadRequest request() const;

    // Asynchronous and synchronous loads started and not yet finished, program-wide.
    static int runningLoads();

signals:
    void loaded();

private slots:
    void traitementFinished();
    void reload();
    void retry();

protected:
    void run() override;

private:
    void makeCurrent(QObject *receiver, std::function<void()> notice, const ImageLoadRequest &request);
    void scheduleRetry();

    ImageLoadRequest m_current;
    mutable QMutex m_mutex;
    ImageLoadRequest m_pending;
    bool m_hasPending = false;
    QPointer<QObject> m_pendingReceiver;
    std::function<void()> m_pendingNotice;
    QMetaObject::Connection m_receiverConnection; // made by the last load
    bool m_pendingReload = false;
    bool m_retryScheduled = false;
    QPixmap m_pixmap;
    QImage m_image;
    bool m_imageFresh = false;
    bool m_deleteWhenDone = false;
    bool m_closing = false;
    int m_loadsCounted = 0; // this object's loads within runningLoads

    static int s_runningLoads;
};
