#pragma once

#include "components/photoalbum/PhotoAlbumImage.h"

#include <QHash>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPointer>
#include <QSize>
#include <QTimer>

class PhotoAlbumImageCollection;
class PhotoAlbumImageLoader;
class WebProject;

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
// in list order, and kept with the site they were made of (AlbumThumbnails),
// so a rebuilt list shows them at once while their files stay as they were.
// A thumbnail that arrives after the list was rebuilt or reloaded is dropped.
class PhotoAlbumImagesView : public QListWidget
{
    Q_OBJECT
public:
    explicit PhotoAlbumImagesView(QWidget *parent = nullptr);
    ~PhotoAlbumImagesView() override;

    // The site whose pictures the list shows (the site of the page whose
    // album the sheet edits); without one, the open site.
    void setSite(WebProject *site);
    WebProject *site() const;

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
    QPointer<WebProject> m_site;
    // The thumbnail keys of the pass's jobs by picture name, taken when the
    // job was made: a thumbnail is kept only when its file still answers to
    // it once decoded, so a file replaced meanwhile is not kept for another.
    QHash<QString, QString> m_jobKeys;
};
