#pragma once

#include <QImage>
#include <QMutex>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QThread>
#include <QVector>

// One image to load: the key the receiver knows it by, the file, the size it
// is fitted into (never enlarged), a crop in percent and a rotation.
struct AsyncImageLoadJob
{
    QString key;
    QString path;
    QSize size{-1, -1};
    QRectF crop;
    int rotation = 0;
};

// Loads a list of images one at a time in its thread (or from zero-delay
// timers in the calling thread) and hands each finished image to the
// owner's thread through loaded(). Decoding never happens in the owner's
// thread when threaded.
class AsyncImageLoader : public QThread
{
    Q_OBJECT
public:
    explicit AsyncImageLoader(QObject *parent = nullptr);
    // Stops and waits for the image in progress.
    ~AsyncImageLoader() override;

    // Called only while the loader is idle.
    void load(const QVector<AsyncImageLoadJob> &jobs, bool threaded);
    void stop();
    void setActive(bool active) { m_active = active; }

signals:
    void loadingFinished();
    void loaded(const QString &key, const QImage &img);

protected slots:
    void onFinished();
    void onFinished2();
    void startNoThreaded();

protected:
    void run() override;

private:
    QVector<AsyncImageLoadJob> m_jobs;
    bool m_stop = false;
    QMutex m_mutex;
    QImage m_currentImage;
    AsyncImageLoadJob m_currentJob;
    bool m_active = false;
    bool m_threaded = true;
};
