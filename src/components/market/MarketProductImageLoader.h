#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

class QThreadPool;

// Loads the shop's product pictures for the canvas, scaled to fit a size with
// their proportions kept. Reading and decoding the files is done by a worker
// of the site's image pool: a page showing several shops would otherwise
// decode every product picture on the interface thread as it opens. The
// pictures are handed over on the loader's thread; a new list outdates the
// one still being read (its pictures are dropped).
class MarketProductImageLoader : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QString key;
        QString path;
        QSize size;
    };

    explicit MarketProductImageLoader(QObject *parent = nullptr);

    // workers: the pool that reads the pictures (null: the global pool).
    void load(const QList<Request> &requests, QThreadPool *workers);
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }

signals:
    // Only for pictures that decode.
    void loaded(const QString &key, const QImage &image);
    void loadingFinished();

private:
    bool m_active = false;
    // The last list asked for: only its pictures are handed over.
    int m_generation = 0;
};
