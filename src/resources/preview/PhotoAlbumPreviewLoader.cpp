/*
 * Adapts the photo album's loader interface to an AsyncImageLoader: jobs are converted field by
 * field and passed on, and its signals are forwarded unchanged. install() registers this adapter
 * and the image chooser, so the album needs no direct knowledge of either.
 */
#include "resources/preview/PhotoAlbumPreviewLoader.h"

#include "resources/manager/ResourcesManagerDialog.h"
#include "resources/preview/AsyncImageLoader.h"

PhotoAlbumPreviewLoader::PhotoAlbumPreviewLoader(QObject *parent)
    : PhotoAlbumImageLoader(parent)
    , m_loader(new AsyncImageLoader(this))
{
    connect(m_loader, &AsyncImageLoader::loaded, this, &PhotoAlbumImageLoader::loaded);
    connect(m_loader, &AsyncImageLoader::loadingFinished, this, &PhotoAlbumImageLoader::loadingFinished);
}

PhotoAlbumPreviewLoader::~PhotoAlbumPreviewLoader()
{
    m_loader->stop();
}

void PhotoAlbumPreviewLoader::load(const QVector<PhotoAlbumLoadJob> &jobs, bool threaded)
{
    QVector<AsyncImageLoadJob> converted;
    converted.reserve(jobs.size());
    // The job's prepare function stays empty, so nothing makes a missing file before it is
    // decoded.
    for (const PhotoAlbumLoadJob &job : jobs)
        converted.append(AsyncImageLoadJob{job.key, job.path, job.size, job.crop, job.rotation});
    m_loader->load(converted, threaded);
}

void PhotoAlbumPreviewLoader::stop()
{
    m_loader->stop();
}

void PhotoAlbumPreviewLoader::install()
{
    // The parent received here is the new loader's QObject parent, which owns it when it is not
    // null.
    PhotoAlbumUiServices::setLoaderFactory(
        [](QObject *parent) -> PhotoAlbumImageLoader * { return new PhotoAlbumPreviewLoader(parent); });
    PhotoAlbumUiServices::setImagesChooser([](QWidget *parent, const QString &title, const QString &key) {
        return ResourcesManagerDialog::selectImages(parent, title, key);
    });
}

#include "moc_PhotoAlbumPreviewLoader.cpp"
