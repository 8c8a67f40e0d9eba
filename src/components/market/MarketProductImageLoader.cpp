/*
 * Decodes product pictures in a pool thread and hands them back through signals. load() numbers
 * each list, the worker works on its own copy of the requests, and the callback compares numbers
 * before it emits anything. Requests with an empty key and pictures that fail to decode are left
 * out of the result.
 */
#include "components/market/MarketProductImageLoader.h"

#include "core/general/WorkHandOff.h"

#include <QImageReader>
#include <QThreadPool>

#include <utility>

namespace {

struct Decoded
{
    QString key;
    QImage image;
};

// Runs in a worker: values only.
QList<Decoded> decodeAll(const QList<MarketProductImageLoader::Request> &requests)
{
    QList<Decoded> decoded;
    for (const MarketProductImageLoader::Request &request : requests) {
        if (request.key.isEmpty())
            continue;
        QImageReader reader(request.path);
        reader.setAutoTransform(true);
        const QSize source = reader.size();
        // Only shrinks: 4000x3000 asked for at 200x200 is read as 200x150, while a smaller picture
        // keeps its size.
        if (source.isValid() && request.size.width() > 0 && request.size.height() > 0
            && (source.width() > request.size.width() || source.height() > request.size.height()))
            reader.setScaledSize(source.scaled(request.size, Qt::KeepAspectRatio));
        QImage image = reader.read();
        if (!image.isNull())
            decoded.append({request.key, std::move(image)});
    }
    return decoded;
}

} // namespace

MarketProductImageLoader::MarketProductImageLoader(QObject *parent)
    : QObject(parent)
{
}

void MarketProductImageLoader::load(const QList<Request> &requests, QThreadPool *workers)
{
    m_active = true;
    const int generation = ++m_generation;
    // Told only while the loader lives, whatever the worker still does.
    WorkHandOff::runOn(workers ? workers : QThreadPool::globalInstance(), this,
                       [requests] { return decodeAll(requests); },
                       [this, generation](const QList<Decoded> &decoded) {
                           // A newer load() has raised the number; returning here also leaves
                           // m_active set for that newer list.
                           if (generation != m_generation)
                               return;
                           for (const Decoded &picture : decoded)
                               emit loaded(picture.key, picture.image);
                           // Cleared before the signal, so a directly connected slot that calls
                           // load() again finds its own active state kept.
                           m_active = false;
                           emit loadingFinished();
                       });
}

#include "moc_MarketProductImageLoader.cpp"
