#pragma once

// The thumbnails the album's picture lists made of one open site's
// pictures, kept by the site itself: a child of its project object, so that
// they go with it, and emptied when the site is closed.
//
// Two sites often hold pictures of the same name (a camera's IMG_0001.JPG),
// a picture is replaced under its own name, a restore brings an older one
// back: a thumbnail holds only for the very file it was made from. An entry
// is therefore found by the picture's path, its modification time and size
// on disk, and the rotation and size it was drawn at. Kept as images, not
// pixmaps, so that the site may go on any thread.

#include <QCache>
#include <QImage>
#include <QObject>
#include <QString>

class QSize;
class WebProject;

class AlbumThumbnails : public QObject
{
    Q_OBJECT
public:
    // The site's thumbnails, made when missing; called on the site's thread.
    static AlbumThumbnails *of(WebProject &site);

    // The key of the picture at path as the disk holds it now, drawn at
    // that rotation and size; empty when no file is there.
    static QString keyOf(const QString &path, int rotation, const QSize &size);

    // The thumbnail kept under key; a null image when there is none.
    QImage find(const QString &key) const;
    void insert(const QString &key, const QImage &thumbnail);
    int count() const { return int(m_entries.count()); }

private:
    explicit AlbumThumbnails(WebProject &site);

    // Cost in kilobytes.
    QCache<QString, QImage> m_entries;
};
