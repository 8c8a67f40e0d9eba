#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

// What the album's canvas item, image list and general sheet take from the
// resource library, which lives on a higher floor: the background preview
// loader and the chooser of several images. The resource library installs
// both at start-up (ResourcesManagerDialog::registerServices). Until then the
// loader loads nothing and the chooser chooses nothing.

// One preview to load: scaled to fit the size (keeping the ratio, never
// enlarged), turned by the rotation, then cut to the crop (percent; an empty
// crop cuts nothing).
struct PhotoAlbumLoadJob
{
    QString key;
    QString path;
    QSize size{-1, -1};
    QRectF crop;
    int rotation = 0;
};

// Loads a job list one image at a time, in a worker thread when threaded,
// and reports each decoded image through loaded() in the owner's thread.
// load() replaces a running list only after stop(); stop() drops the image
// in progress without waiting for it.
class PhotoAlbumImageLoader : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void load(const QVector<PhotoAlbumLoadJob> &jobs, bool threaded) = 0;
    virtual void stop() = 0;

signals:
    void loaded(const QString &key, const QImage &image);
    void loadingFinished();
};

namespace PhotoAlbumUiServices {

using LoaderFactory = std::function<PhotoAlbumImageLoader *(QObject *parent)>;
// (parent, title, preselected key) -> chosen image keys, empty when cancelled.
using ImagesChooser = std::function<QStringList(QWidget *, const QString &, const QString &)>;

void setLoaderFactory(LoaderFactory factory);
void setImagesChooser(ImagesChooser chooser);
// Whether both are installed.
bool installed();

// Never null; the parent owns the loader.
PhotoAlbumImageLoader *createLoader(QObject *parent);
QStringList chooseImages(QWidget *parent, const QString &title, const QString &preselected);

} // namespace PhotoAlbumUiServices
