#pragma once

#include "components/photoalbum/ui/PhotoAlbumUiServices.h"

class AsyncImageLoader;

// The photo album's preview loader, done by the resource library's
// AsyncImageLoader.
class PhotoAlbumPreviewLoader : public PhotoAlbumImageLoader
{
    Q_OBJECT
public:
    explicit PhotoAlbumPreviewLoader(QObject *parent = nullptr);
    ~PhotoAlbumPreviewLoader() override;

    void load(const QVector<PhotoAlbumLoadJob> &jobs, bool threaded) override;
    void stop() override;

    // Offers this loader and the image chooser to the album.
    static void install();

private:
    AsyncImageLoader *m_loader;
};
