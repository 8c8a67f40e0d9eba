/*
 * Keeps finished thumbnails in a cost-limited cache that hangs on the site's project object. The
 * intended path is of() for the cache, keyOf() for the key, then find(), and when that gives a
 * null image, insert() of a new thumbnail under the same key. An empty key finds and stores
 * nothing.
 */
#include "components/photoalbum/ui/AlbumThumbnails.h"

#include "project/core/WebProject.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSize>

#include <algorithm>

namespace {

// A few hundred thumbnails of the largest size the sheet shows.
constexpr qsizetype keptKilobytes = 16 * 1024;

} // namespace

AlbumThumbnails::AlbumThumbnails(WebProject &site)
    : QObject(&site)
    , m_entries(keptKilobytes)
{
    setObjectName(QStringLiteral("AlbumThumbnails"));
    connect(&site, &WebProject::sig_project_closed, this, [this] { m_entries.clear(); });
}

AlbumThumbnails *AlbumThumbnails::of(WebProject &site)
{
    auto *kept = site.findChild<AlbumThumbnails *>(QString(), Qt::FindDirectChildrenOnly);
    if (!kept)
        kept = new AlbumThumbnails(site);
    return kept;
}

QString AlbumThumbnails::keyOf(const QString &path, int rotation, const QSize &size)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return QString();
    return QStringLiteral("%1\n%2\n%3\n%4\n%5x%6")
        .arg(file.absoluteFilePath())
        .arg(file.lastModified().toMSecsSinceEpoch())
        .arg(file.size())
        .arg(rotation)
        .arg(size.width())
        .arg(size.height());
}

QImage AlbumThumbnails::find(const QString &key) const
{
    const QImage *kept = key.isEmpty() ? nullptr : m_entries.object(key);
    return kept ? *kept : QImage();
}

void AlbumThumbnails::insert(const QString &key, const QImage &thumbnail)
{
    if (key.isEmpty() || thumbnail.isNull())
        return;
    // A 100x100 image at 4 bytes a pixel is 40000 bytes and costs 39; the floor of 1 keeps tiny
    // images from counting as free.
    const qsizetype cost = std::max<qsizetype>(1, thumbnail.sizeInBytes() / 1024);
    // The cache owns this copy and deletes it when it is evicted.
    m_entries.insert(key, new QImage(thumbnail), cost);
}

#include "moc_AlbumThumbnails.cpp"
