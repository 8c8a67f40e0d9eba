#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"

#include <QImage>
#include <QMap>
#include <QRectF>
#include <QSize>

class PhotoAlbumImageLoader;
class TmsrlDataPhotoAlbum;

// One loaded preview of the album's canvas item: the image as it is drawn
// and what it was made for (crop in percent of the turned picture, side,
// rotation), so a changed picture is known to be stale.
struct PhotoAlbumCachedImage
{
    QImage image;
    QRectF crop;
    QSize size;
    int rotation = 0;
};

// The photo album on the canvas: a live preview of the album as the page
// shows it (thumbnail selector, large preview of the first picture, comment
// zone) in its layout and colours. The pictures are decoded off the
// interface thread; a result that arrives after a newer load began is
// dropped.
class TmsrlModulePhotoAlbum : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModulePhotoAlbum();
    ~TmsrlModulePhotoAlbum() override;

    void reload(bool newComponent) override;
    void onDataChanged(const QString &previous) override;
    bool readsPreviousDump() const override { return false; }
    void paint(QPainter *painter) override;
    void updateBackground() override;
    QStringList sheetNames() const override;
    QString title() const override;
    int borderWidth(const WysiwygComponentData *data) const override;

    void loadImages();
    QSize minimumItemSize() const;

    int visibleThumbnailCount() const { return m_visibleThumbnails; }
    const QMap<QString, PhotoAlbumCachedImage> &previewCache() const { return m_cache; }
    PhotoAlbumImageLoader *loader() const { return m_loader; }

public slots:
    void onFinishImagesLoading();
    void photoLoaded(const QString &key, const QImage &image);

private:
    TmsrlDataPhotoAlbum *album() const;

    int m_visibleThumbnails = 0;
    QMap<QString, PhotoAlbumCachedImage> m_cache;
    QString m_firstImageName;
    PhotoAlbumImageLoader *m_loader;
    // Numbers each load; jobs carry it, so results of an earlier one are
    // recognised and dropped.
    int m_pass = 0;
    // What the current load computed its jobs for.
    int m_thumbnailSide = 0;
    int m_previewSide = 0;
};
