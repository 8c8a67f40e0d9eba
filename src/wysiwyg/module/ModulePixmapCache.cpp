/*
 * Serves pixmaps from one hash shared by every caller, filled on demand and emptied when the
 * application quits.
 */
#include "wysiwyg/module/ModulePixmapCache.h"

#include <QCoreApplication>
#include <QHash>

namespace {

struct PixmapCacheState
{
    QHash<QString, QPixmap> pixmaps;
    bool releaseConnected = false;
};

PixmapCacheState &cacheState()
{
    static PixmapCacheState state;
    return state;
}

} // namespace

QPixmap ModulePixmapCache::pixmap(const QString &key, const QString &filePath, const QSize &size)
{
    PixmapCacheState &state = cacheState();
    if (!state.releaseConnected && QCoreApplication::instance()) {
        // Released while the application still exists: a pixmap deleted after
        // the GUI has gone down can crash.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         QCoreApplication::instance(), &ModulePixmapCache::clear);
        state.releaseConnected = true;
    }
    // The key alone decides a hit: another filePath or size under the same key still gets the
    // first pixmap.
    const auto found = state.pixmaps.constFind(key);
    if (found != state.pixmaps.constEnd())
        return found.value();
    QPixmap loaded(filePath);
    // A 64x32 picture asked at 16x16 becomes 16x8; a default QSize, -1 by -1, skips scaling.
    if (!loaded.isNull() && size.width() >= 0 && size.height() >= 0)
        loaded = loaded.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Null results go in too, so a failing file is not tried again before clear().
    state.pixmaps.insert(key, loaded);
    return loaded;
}

int ModulePixmapCache::size()
{
    return int(cacheState().pixmaps.size());
}

void ModulePixmapCache::clear()
{
    cacheState().pixmaps.clear();
}
