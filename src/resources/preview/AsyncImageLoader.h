#pragma once

#include <QImage>
#include <QMutex>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QThread>
#include <QVector>

#include <functional>

// One image to load: the key the receiver knows it by, the file, the size it
// is fitted into (never enlarged), a crop in percent and a rotation; and
// what makes the file first, when it may be missing (run in the loader's
// thread before the decoding, it must hold its values itself).
struct AsyncImageLoadJob
{
    QString key;
    QString path;
    QSize size{-1, -1};
    QRectF crop;
    int rotation = 0;
    std::function<void()> prepare = {};
};

// Loads a list of images one at a time in its thread (or from zero-delay
// timers in the calling thread) and hands each finished image to the
// owner's thread through loaded(), then says loadingFinished(). Decoding never
// happens in the owner's thread when threaded.
//
// Each load() starts a new load: what the previous one (stopped, or replaced)
// still had queued for the owner's thread is dropped when it arrives, so its
// pictures and its end never reach the new load's receiver. A stopped load
// that no other followed still says loadingFinished().
//
// Stopping never makes the owner's thread wait for the image being decoded
// (a large picture can take long, and a site closing would freeze the
// window for it): the thread finishes that image on its own and drops it.
// A load asked meanwhile is taken up by the same thread once it has.
class AsyncImageLoader : public QThread
{
    Q_OBJECT
public:
    explicit AsyncImageLoader(QObject *parent = nullptr);
    // Stops and waits for the image in progress: a thread is never destroyed
    // while it runs.
    ~AsyncImageLoader() override;

    // Stops a load still running, then starts loading the jobs.
    void load(const QVector<AsyncImageLoadJob> &jobs, bool threaded);
    // Stops after the image in progress, without waiting for it.
    void stop();
    // Whether a load is under way: started, neither stopped nor finished.
    bool isLoading() const;
    void setActive(bool active) { m_active = active; }

signals:
    void loadingFinished();
    void loaded(const QString &key, const QImage &img);

protected:
    void run() override;
    // Decodes one job's image; called once per job, in the loader's thread
    // when threaded.
    virtual QImage decode(const AsyncImageLoadJob &job);

private:
    // Loads the jobs of the load numbered `load` until none is left or it is
    // stopped, handing each image to the owner's thread.
    void loadAll(quint64 load);
    void deliver(quint64 load, const QString &key, const QImage &image);
    void finish(quint64 load);

    mutable QMutex m_mutex;
    // Guarded by m_mutex.
    QVector<AsyncImageLoadJob> m_jobs;
    bool m_stop = false;
    quint64 m_load = 0; // the current load's number
    bool m_loadThreaded = false; // whether the current load is the thread's
    bool m_loadDone = true; // the current load has taken its last job
    bool m_threadBusy = false; // the thread is inside its loop of loads
    // Owner's thread only.
    bool m_active = false;
};
