#pragma once

#include <QImage>
#include <QObject>
#include <QRunnable>
#include <QSize>
#include <QString>

// Reads one picture file in Qt's global thread pool and hands the image over
// by value through a queued signal; it owns nothing but its path. The pool
// deletes it once it ran.
//
// The picture is decoded at the size the caller will show it at (when one is
// given), so that a large photograph costs neither a full-size decode nor a
// full-size scaling in the user-interface thread. A missing or undecodable
// file gives a null image, delivered the same way.
class AsynchrounousImageLoader : public QObject, public QRunnable
{
    Q_OBJECT
public:
    explicit AsynchrounousImageLoader(const QString &path, const QSize &decodedSize = QSize());

    void run() override;

    // Reads the file at once (the work of run()).
    static QImage readImage(const QString &path, const QSize &decodedSize);

signals:
    // The size argument is always -1 x -1.
    void completedFinal(const QImage &image, const QSize &size);

private:
    QString m_path;
    QSize m_decodedSize;
};
