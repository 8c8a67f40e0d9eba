#pragma once

#include "components/photoalbum/PhotoAlbumImage.h"

#include <QListWidget>
#include <QListWidgetItem>
#include <QSize>
#include <QTimer>

class PhotoAlbumImageCollection;
class PhotoAlbumImageLoader;

// One row of the album's image list: the row's own copy of an album image
// with its per-language texts. The list is the working order of the album;
// the general sheet rebuilds the album from the rows.
class PhotoAlbumImagesItem : public QListWidgetItem
{
public:
    PhotoAlbumImagesItem(QListWidget *view, const PhotoAlbumImage &image);

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    PhotoAlbumImage &image() { return m_image; }
    const PhotoAlbumImage &image() const { return m_image; }
    // Takes every field of the record; name, text and icon stay.
    void setImage(const PhotoAlbumImage &image) { m_image = image; }

private:
    QString m_name;
    PhotoAlbumImage m_image;
};

// The album's images in the general sheet, one row per image with a small
// thumbnail. Thumbnails are decoded off the interface thread, one at a time
// in list order, and kept in the process-wide pixmap cache under
// "photo_alb_<name>-<rotation>", so a rebuilt list shows them at once.
// A thumbnail that arrives after the list was rebuilt or reloaded is dropped.
class PhotoAlbumImagesView : public QListWidget
{
    Q_OBJECT
public:
    explicit PhotoAlbumImagesView(QWidget *parent = nullptr);
    ~PhotoAlbumImagesView() override;

    void setImages(const PhotoAlbumImageCollection &images);
    void clearImages();
    PhotoAlbumImagesItem *itemByName(const QString &name) const;
    PhotoAlbumImagesItem *imageItem(int row) const;
    QStringList selectedImageNames() const;
    void selectImages(const QStringList &names);
    void moveSelectionUp();
    void moveSelectionDown();
    // Drops the rows' cached thumbnails, sets the row side (icons are two
    // pixels lower) and loads them again at that size.
    void setThumbnailSize(int side);

    static QString thumbnailCacheKey(const QString &name, int rotation);
    static int thumbnailRotation(const PhotoAlbumImage &image);

    QSize thumbnailIconSize{-1, -1};
    QSize thumbnailItemSize{-1, -1};

signals:
    void virtualItemSelectionChanged();
    void sig_keyDoubleClic();
    void sig_keyDelete();
    void sig_keyReturn();

public slots:
    void startLoading();
    void loaded(const QString &key, const QImage &image);
    void finishLoading();
    void onItemDoubleClicked(QListWidgetItem *item);
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void onPreviewImagesSelectionChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    PhotoAlbumImageLoader *m_loader;
    QTimer m_loadingTimer;
    // Numbers each loading pass; jobs carry it so late results of an
    // earlier pass are recognised.
    int m_pass = 0;
};
