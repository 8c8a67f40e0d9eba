/*
 * Shows a photo album on the editing canvas from a cache of decoded pictures. loadImages compares
 * the cache with the album's data and queues what is missing or outdated; photoLoaded turns and
 * crops a delivered picture into the cache, onFinishImagesLoading asks for a repaint, and paint
 * only reads the cache. The load number and the two side lengths kept as members tie a delivered
 * picture to the load that asked for it. reload, onDataChanged and updateBackground each lead to
 * loadImages, so a change that affects the pictures has to arrive through one of them or call it
 * directly.
 */
#include "components/photoalbum/ui/TmsrlModulePhotoAlbum.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/ui/InspectorPhotoAlbum_general.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QGraphicsScene>
#include <QPainter>

namespace {

// Runs while static objects are initialised, so the data class holds a factory for its canvas
// module without naming this UI class. The bool exists only to give the call a place to run from.
const bool albumModuleMakerInstalled = [] {
    TmsrlDataPhotoAlbum::setModuleMaker([]() -> WysiwygModuleGeneric * { return new TmsrlModulePhotoAlbum; });
    return true;
}();

// A job key: the load's number, a line feed, then the cache key.
QString albumPreviewJobKey(int pass, const QString &key)
{
    // Load 3 of "a.jpg" gives "3", a line feed, "a.jpg". The number comes first because
    // photoLoaded splits at the first line feed, so the rest may hold any character.
    return QString::number(pass) + QLatin1Char('\n') + key;
}

bool albumCropsEqual(const QRectF &a, const QRectF &b)
{
    // QRectF compares its coordinates approximately, so rounding noise in a crop does not count as
    // a change and force a new decode.
    return a == b;
}

} // namespace

TmsrlModulePhotoAlbum::TmsrlModulePhotoAlbum()
    : m_loader(PhotoAlbumUiServices::createLoader(this))
{
    // The loader is used without a null check here, in loadImages and in the destructor, so
    // createLoader has to return one.
    connect(m_loader, &PhotoAlbumImageLoader::loadingFinished, this, &TmsrlModulePhotoAlbum::onFinishImagesLoading);
    connect(m_loader, &PhotoAlbumImageLoader::loaded, this, &TmsrlModulePhotoAlbum::photoLoaded);
}

TmsrlModulePhotoAlbum::~TmsrlModulePhotoAlbum()
{
    // Stopped in the destructor's body, while the cache and the other members still exist.
    m_loader->stop();
}

TmsrlDataPhotoAlbum *TmsrlModulePhotoAlbum::album() const
{
    // Null when the module has no data or data of another class; each caller tests for it.
    return dynamic_cast<TmsrlDataPhotoAlbum *>(componentData());
}

void TmsrlModulePhotoAlbum::loadImages()
{
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    // The visible count is refreshed even without a site, but no load starts then, as the images
    // folder comes from the site.
    const QRect R = data->contentRect();
    const PhotoAlbumLayoutSettings layout = data->config;
    m_visibleThumbnails = layout.visibleThumbnailCount(layout.conf_rect_selector.rect(R));

    WebProject *project = site();
    if (!project)
        return;
    const QString folder = project->context().imagesFolder();
    const int T = data->thumbnailSize();
    // The preview is asked for in a square of the longer side: a content area of 400 by 320 gives
    // 400.
    const int F = std::max(R.width(), R.height());
    m_thumbnailSide = T;
    m_previewSide = F;

    // A newer load replaces what is still running; its late results are dropped.
    m_loader->stop();
    // Raised before the first job key is built, since each key carries this number and photoLoaded
    // accepts no other.
    ++m_pass;
    QVector<PhotoAlbumLoadJob> jobs;
    const PhotoAlbumImageCollection &images = data->img_collection;
    for (int i = 0; i < images.count(); ++i) {
        const PhotoAlbumImage &image = images.at(i);
        const QString name = image.imageName();
        const int rotation = image.rotation();
        const QRectF crop = image.thumbnailCrop();
        auto cached = m_cache.find(name);
        if (cached != m_cache.end()) {
            // Erasing a stale entry is what queues its picture again, because the test below looks
            // only for a missing name. The iterator is invalid afterwards and is not used again.
            if (!albumCropsEqual(cached->crop, crop) || cached->size != QSize(T, T) || cached->rotation != rotation)
                m_cache.erase(cached);
        }
        // A thumbnail side of 0 shows no thumbnail: nothing to load for it.
        if (i < m_visibleThumbnails && T > 0 && !m_cache.contains(name)) {
            // A cropped thumbnail is decoded larger, so that the part left after cropping still
            // fills the thumbnail. With T = 100 and a crop 50 wide and 25 high, S is max(200, 400)
            // = 400; a square picture of that side is cut to 200 by 100. Without a crop S stays T.
            int S = T;
            if (crop.width() > 0 && crop.height() > 0)
                S = int(std::max(100.0 * T / crop.width(), 100.0 * T / crop.height()));
            // Empty crop and rotation 0 are passed on purpose: photoLoaded turns and crops
            // thumbnails itself. The large preview below passes its rotation to the loader
            // instead.
            jobs.append(PhotoAlbumLoadJob{albumPreviewJobKey(m_pass, name), folder + name, QSize(S, S),
                                          QRectF(), 0});
        }
        if (i == 0) {
            const QString first = PhotoAlbumLayoutSettings::firstImageKey();
            auto preview = m_cache.find(first);
            if (preview != m_cache.end() && (preview->size != QSize(F, F) || preview->rotation != rotation))
                m_cache.erase(preview);
            // The preview is stored under one fixed key whichever picture comes first, so the name
            // has to be remembered apart to notice that another picture has taken first place.
            if (m_firstImageName != name || !m_cache.contains(first)) {
                m_firstImageName = name;
                jobs.append(PhotoAlbumLoadJob{albumPreviewJobKey(m_pass, first), folder + name, QSize(F, F),
                                              QRectF(), rotation});
            }
        }
    }
    if (!jobs.isEmpty())
        m_loader->load(jobs, true);
}

void TmsrlModulePhotoAlbum::onFinishImagesLoading()
{
    // photoLoaded only fills the cache, so this is the step that brings new pictures onto the
    // canvas.
    repaintComponent();
}

void TmsrlModulePhotoAlbum::photoLoaded(const QString &jobKey, const QImage &loadedImage)
{
    const qsizetype split = jobKey.indexOf(QLatin1Char('\n'));
    // A key without a line feed is refused. A prefix that is no number reads as 0, which matches
    // no load, as m_pass is at least 1 once a job exists.
    if (split < 0 || jobKey.left(split).toInt() != m_pass)
        return;
    const QString key = jobKey.mid(split + 1);
    TmsrlDataPhotoAlbum *data = album();
    if (!data || data->img_collection.count() == 0)
        return;
    if (key == PhotoAlbumLayoutSettings::firstImageKey()) {
        // Stored as delivered, because its job already carried the rotation. The crop stays empty,
        // as the preview shows the whole picture and loadImages does not compare it.
        m_cache[key] = PhotoAlbumCachedImage{loadedImage, QRectF(), QSize(m_previewSide, m_previewSide),
                                             data->img_collection.at(0).rotation()};
        return;
    }
    const PhotoAlbumImageCollection &images = data->img_collection;
    for (int i = 0; i < images.count(); ++i) {
        const PhotoAlbumImage &image = images.at(i);
        if (image.imageName() != key)
            continue;
        QImage picture = loadedImage;
        const int rotation = image.rotation();
        // Turning comes before cropping, since the crop's percentages refer to the turned picture.
        // A 400 by 300 picture turned by 90 degrees is 300 by 400, so a crop at x 10, width 50
        // starts at pixel 30 and is 150 wide.
        if (rotation != 0)
            picture = picture.transformed(QTransform().rotate(rotation), Qt::SmoothTransformation);
        const QRectF crop = image.thumbnailCrop();
        if (crop.width() > 0 && crop.height() > 0) {
            const int x0 = int(picture.width() * crop.x() / 100);
            const int y0 = int(picture.height() * crop.y() / 100);
            // Limited to what lies right of x0, as QImage::copy would fill the area outside the
            // picture with blank pixels. On 200 pixels, x 60 and width 50 give min(100, 80) = 80.
            const int w = int(std::min(picture.width() * crop.width() / 100, double(picture.width() - x0)));
            const int h = int(std::min(picture.height() * crop.height() / 100, double(picture.height() - y0)));
            picture = picture.copy(x0, y0, w, h);
        }
        // The side recorded is the thumbnail's, not the larger decode side, because loadImages
        // compares the entry with QSize(T, T).
        m_cache[key] = PhotoAlbumCachedImage{picture, crop, QSize(m_thumbnailSide, m_thumbnailSide), rotation};
    }
}

void TmsrlModulePhotoAlbum::paint(QPainter *painter)
{
    TmsrlDataPhotoAlbum *data = album();
    if (!painter || !data)
        return;
    paintBackground(painter);
    const QRect R = data->contentRect();
    const PhotoAlbumLayoutSettings layout = data->config;
    // The clip is read before setClipRect replaces it, and put back at the end.
    const bool clipped = painter->hasClipping();
    const QRegion clip = painter->clipRegion();
    painter->save();
    painter->setClipRect(R);
    // The layout's painting takes plain images by key. QImage shares its pixels, so building this
    // map on each paint copies none.
    QMap<QString, QImage> thumbnails;
    for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it)
        thumbnails.insert(it.key(), it->image);
    const QStringList names = data->img_collection.imageNames();
    // A local copy goes out by pointer, so whatever paintSelector writes there leaves
    // m_visibleThumbnails alone.
    int count = m_visibleThumbnails;
    layout.paintSelector(*painter, data->design, layout.conf_rect_selector.rect(R), &count, &names, &thumbnails);
    // With no picture yet, the hint below tells the user what the empty
    // preview is for; the preview's own label would peek out around it.
    const bool empty = data->img_collection.count() == 0;
    layout.paintPreviewZone(*painter, data->design, layout.conf_rect_img.rect(R), &thumbnails,
                            empty ? PhotoAlbumLayoutSettings::EmptyPreviewLabel::Hidden
                                  : PhotoAlbumLayoutSettings::EmptyPreviewLabel::Shown);
    if (layout.has_zone_comment && !layout.comment_is_included)
        layout.paintCommentZone(*painter, data->design, layout.conf_rect_text.rect(R));
    if (empty)
        paintInfoText(painter, R.adjusted(20, 20, -20, -20), tr("You can create your album by cliking on Add button"));
    painter->restore();
    if (clipped)
        painter->setClipRegion(clip);
    else
        painter->setClipping(false);
}

void TmsrlModulePhotoAlbum::reload(bool newComponent)
{
    TmsrlModuleGeneric::reload(newComponent);
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    if (newComponent) {
        // Templates and size are set before loadImages below, which works out the thumbnail count
        // and sides from them.
        data->config.loadTemplate(QStringLiteral("config_top_00.xml"));
        data->config_fullpage.loadTemplate(QStringLiteral("config_preview_only.xml"));
        data->setSize(QSize(400, 320));
    }
    // Clearing the cache forces a fresh decode even where name, crop, side and rotation are
    // unchanged, as when a file was replaced under the same name.
    m_cache.clear();
    loadImages();
    if (newComponent)
        data->updateImageFormats(site() ? site()->context().imagesFolder() : QString());
}

void TmsrlModulePhotoAlbum::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    // The minimum depends on the background's corner size, which any edit may have changed.
    if (item())
        item()->setMinimumSize(minimumItemSize());
    // After an edit (the state before is given in memory, or as a dump):
    // the pictures may have changed.
    if (!previous.isEmpty() || previousState())
        loadImages();
}

void TmsrlModulePhotoAlbum::updateBackground()
{
    TmsrlModuleGeneric::updateBackground();
    TmsrlDataPhotoAlbum *data = album();
    if (!data)
        return;
    data->updateImageFormats(site() ? site()->context().imagesFolder() : QString());
    loadImages();
    if (!item() || !item()->scene())
        return;
    for (QGraphicsView *graphicsView : item()->scene()->views()) {
        auto *view = qobject_cast<WysiwygView *>(graphicsView);
        if (!view)
            continue;
        if (WysiwygInspector *inspector = view->inspector()) {
            // The sheet is given its own current data, not this album, so it stays on the
            // component it is showing. The loop ends at the first WysiwygView.
            if (auto *sheet = qobject_cast<InspectorPhotoAlbum_general *>(
                    inspector->sheet(QStringLiteral("InspectorPhotoAlbum_general"))))
                sheet->refreshImages(dynamic_cast<TmsrlDataPhotoAlbum *>(sheet->currentData()));
        }
        break;
    }
}

QSize TmsrlModulePhotoAlbum::minimumItemSize() const
{
    TmsrlDataPhotoAlbum *data = album();
    // A corner size of 20 gives a minimum of 170 by 170; without data it is 150 by 150.
    const int side = (data ? data->background().cornerSize() : 0) + 150;
    return QSize(side, side);
}

QStringList TmsrlModulePhotoAlbum::sheetNames() const
{
    return {QStringLiteral("InspectorPhotoAlbum_general"), QStringLiteral("InspectorPhotoAlbum_settings1"),
            QStringLiteral("InspectorBackground"), QStringLiteral("InspectorGeometry")};
}

QString TmsrlModulePhotoAlbum::title() const
{
    return tr("PhotoAlbum properties");
}

int TmsrlModulePhotoAlbum::borderWidth(const WysiwygComponentData *data) const
{
    // Works on the data passed in rather than on album(), and answers 0 for data of another class.
    auto *albumData = dynamic_cast<const TmsrlDataPhotoAlbum *>(data);
    return albumData ? albumData->background().borderSize() : 0;
}

#include "moc_TmsrlModulePhotoAlbum.cpp"
