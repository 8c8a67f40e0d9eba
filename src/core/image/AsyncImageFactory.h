#pragma once

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class AsynchronousImage;

// The single background loader of previews: serves queued AsynchronousImage
// objects one at a time, first come first served, at low priority. Decoding
// runs outside the lock; the result goes back to the object's thread.
class AsyncImageFactory : public QThread
{
    Q_OBJECT
public:
    // Created (not started) on the first call; destroyed with the application
    // at the latest.
    static AsyncImageFactory *instance();
    // The loader if there is one, without creating it.
    static AsyncImageFactory *existingInstance();
    // Deferred deletion; a later instance() makes a new loader. Objects still
    // queued receive nothing until loaded again.
    static void destroyInstance();

    static void setAsynchronousLoading(bool enabled);
    static bool isAsynchronousLoading();

    void enqueue(AsynchronousImage *object);
    void withdraw(AsynchronousImage *object);

    // Stores a new request into an object that may be queued.
    void storeRequest(AsynchronousImage *object, const class ImageLoadRequest &request);

    ~AsyncImageFactory() override;

protected:
    void run() override;

private:
    AsyncImageFactory() = default;
    static void destroyAtExit();

    bool m_wakePending = false;
    bool m_quit = false;
    QMutex m_mutex;
    QWaitCondition m_condition;
    QList<AsynchronousImage *> m_queue;

    static QPointer<AsyncImageFactory> s_instance;
    static bool s_cleanupRegistered;
    static std::atomic<bool> s_asynchronousLoading;
};
