/*
 * Keeps two replaceable functions, one that makes image loaders and one that lets the user choose
 * images, and answers with an idle loader or an empty list while they are not set. Each call reads
 * the function set at that moment, so a loader made earlier stays an idle one.
 */
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"

#include <QDebug>
#include <QTimer>

namespace {

// Stands in while no resource library is installed: every list finishes at
// once with nothing loaded.
class PhotoAlbumIdleLoader : public PhotoAlbumImageLoader
{
public:
    using PhotoAlbumImageLoader::PhotoAlbumImageLoader;
    void load(const QVector<PhotoAlbumLoadJob> &, bool) override
    {
        // Reported from the event loop, after load() has returned; with this as context, a loader
        // deleted meanwhile reports nothing.
        QTimer::singleShot(0, this, [this] { emit loadingFinished(); });
    }
    void stop() override {}
};

PhotoAlbumUiServices::LoaderFactory &albumLoaderFactory()
{
    // Built on first use, so a setter may run even during static initialisation.
    static PhotoAlbumUiServices::LoaderFactory factory;
    return factory;
}

PhotoAlbumUiServices::ImagesChooser &albumImagesChooser()
{
    static PhotoAlbumUiServices::ImagesChooser chooser;
    return chooser;
}

} // namespace

namespace PhotoAlbumUiServices {

void setLoaderFactory(LoaderFactory factory)
{
    albumLoaderFactory() = std::move(factory);
}

void setImagesChooser(ImagesChooser chooser)
{
    albumImagesChooser() = std::move(chooser);
}

bool installed()
{
    return albumLoaderFactory() && albumImagesChooser();
}

PhotoAlbumImageLoader *createLoader(QObject *parent)
{
    if (albumLoaderFactory()) {
        // A factory that returns null also falls through to the idle loader.
        if (PhotoAlbumImageLoader *loader = albumLoaderFactory()(parent))
            return loader;
    }
    qDebug() << "Photo album: no image loader installed, previews stay empty";
    return new PhotoAlbumIdleLoader(parent);
}

QStringList chooseImages(QWidget *parent, const QString &title, const QString &preselected)
{
    if (!albumImagesChooser()) {
        qDebug() << "Photo album: no image chooser installed";
        return {};
    }
    return albumImagesChooser()(parent, title, preselected);
}

} // namespace PhotoAlbumUiServices

#include "moc_PhotoAlbumUiServices.cpp"
