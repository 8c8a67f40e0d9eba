#include "core/painting/LargeImageWork.h"

#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

// Going with its site, the pool drops what has not started: only the images
// being made are waited for.
class SiteImageWorkers : public QThreadPool
{
public:
    using QThreadPool::QThreadPool;
    ~SiteImageWorkers() override { clear(); }
};

} // namespace

QThreadPool *imageWorkers(QObject *site)
{
    if (!site)
        return QThreadPool::globalInstance();
    auto *pool = site->findChild<QThreadPool *>(QStringLiteral("imageWorkers"), Qt::FindDirectChildrenOnly);
    if (!pool) {
        pool = new SiteImageWorkers(site);
        pool->setObjectName(QStringLiteral("imageWorkers"));
        // Below the interface thread and Qt's own helpers, and leaving
        // one core to them.
        pool->setThreadPriority(QThread::LowestPriority);
        pool->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    }
    return pool;
}

void paintPendingImage(QPainter &painter, const QRect &area)
{
    if (area.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(QColor(128, 128, 128, 40));
    painter.setPen(QPen(QColor(128, 128, 128, 160), 1, Qt::DashLine));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}
