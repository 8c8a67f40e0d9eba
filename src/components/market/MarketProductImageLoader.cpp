#include "components/market/MarketProductImageLoader.h"

#include <QImageReader>
#include <QTimer>

MarketProductImageLoader::MarketProductImageLoader(QObject *parent)
    : QObject(parent)
{
}

void MarketProductImageLoader::load(const QList<Request> &requests)
{
    m_requests = requests;
    m_active = true;
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &MarketProductImageLoader::work);
}

void MarketProductImageLoader::work()
{
    m_scheduled = false;
    const QList<Request> requests = std::exchange(m_requests, {});
    for (const Request &request : requests) {
        if (request.key.isEmpty())
            continue;
        QImageReader reader(request.path);
        reader.setAutoTransform(true);
        const QSize source = reader.size();
        if (source.isValid() && request.size.width() > 0 && request.size.height() > 0
            && (source.width() > request.size.width() || source.height() > request.size.height()))
            reader.setScaledSize(source.scaled(request.size, Qt::KeepAspectRatio));
        const QImage image = reader.read();
        if (!image.isNull())
            emit loaded(request.key, image);
    }
    m_active = false;
    emit loadingFinished();
}
