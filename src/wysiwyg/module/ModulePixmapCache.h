#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The pictures modules draw again and again (icons, markers), loaded once per
// key for the whole run. Pixmaps belong to the user-interface thread and must
// go before the application object: the cache empties itself when the
// application is about to quit.
namespace ModulePixmapCache {

// The pixmap of the key, loaded from filePath on first use; a file that does
// not load is kept as a null pixmap. Scaled into size keeping its ratio when
// both sides are 0 or more.
QPixmap pixmap(const QString &key, const QString &filePath, const QSize &size);
// How many keys are held (for tests).
int size();
void clear();

} // namespace ModulePixmapCache
