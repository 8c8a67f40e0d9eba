/*
 * Fills a list with album images and gives the rows thumbnails, from the site's cache where
 * possible and otherwise from a loader that answers by signal. setImages() empties the list,
 * creates the rows and calls startLoading(), which numbers a new pass and makes jobs for rows with
 * neither an icon nor a cached picture. Results arrive in loaded(), which drops those of earlier
 * passes, centres the picture on a white tile and may add it to the cache. Rows are found again by
 * picture name, not by position, so the list can be reordered during a pass.
 */
#include "components/photoalbum/ui/PhotoAlbumImagesView.h"

#include "components/photoalbum/PhotoAlbumImageCollection.h"
#include "components/photoalbum/ui/AlbumThumbnails.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"
#include "widgets/lists/ListCommands.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Without a project, an images directory or a matching node, the file name itself is shown.
QString imageListDisplayName(WebProject *project, const QString &fileName)
{
    if (project && project->imagesVirtualDir()) {
        if (VirtualDir *node = project->imagesVirtualDir()->findFile(fileName))
            return node->name();
    }
    return fileName;
}

// A job key: the pass number, a line feed, then the file name.
QString imageListJobKey(int pass, const QString &name)
{
    // Pass 3 and a.jpg give "3", a line feed and "a.jpg". The number holds no line feed, so
    // loaded() can split at the first one and get the name back whole.
    return QString::number(pass) + QLatin1Char('\n') + name;
}

} // namespace

// Handing the view to the base constructor appends the row at once; the list then owns it and
// deletes it in clear().
PhotoAlbumImagesItem::PhotoAlbumImagesItem(QListWidget *view, const PhotoAlbumImage &image)
    : QListWidgetItem(view, QListWidgetItem::Type)
    , m_image(image)
{
    m_name = image.imageName();
    auto *list = qobject_cast<PhotoAlbumImagesView *>(view);
    const QString shown = imageListDisplayName(list ? list->site() : nullptr, m_name);
    setData(Qt::DisplayRole, shown);
    setData(Qt::ToolTipRole, shown);
    // The shown text can differ from the file name, so the name proper is kept under a role of its
    // own.
    setData(Qt::UserRole, m_name);
    // This replaces the whole set of flags: without the editable and drop flags a row can be
    // neither renamed in place nor dropped upon.
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
}

PhotoAlbumImagesView::PhotoAlbumImagesView(QWidget *parent)
    : QListWidget(parent)
    , m_loader(PhotoAlbumUiServices::createLoader(this))
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_loadingTimer.setInterval(50);
    connect(&m_loadingTimer, &QTimer::timeout, this, &PhotoAlbumImagesView::startLoading);
    connect(m_loader, &PhotoAlbumImageLoader::loadingFinished, this, &PhotoAlbumImagesView::finishLoading);
    connect(m_loader, &PhotoAlbumImageLoader::loaded, this, &PhotoAlbumImagesView::loaded);
    connect(this, &QListWidget::currentItemChanged, this, &PhotoAlbumImagesView::currentItemChanged);
    connect(this, &QListWidget::itemSelectionChanged, this, &PhotoAlbumImagesView::onPreviewImagesSelectionChanged);
    connect(this, &QListWidget::itemDoubleClicked, this, &PhotoAlbumImagesView::onItemDoubleClicked);
}

PhotoAlbumImagesView::~PhotoAlbumImagesView()
{
    // Work is stopped while the view is still whole, before its members are destroyed.
    m_loader->stop();
}

void PhotoAlbumImagesView::setSite(WebProject *site)
{
    m_site = site;
}

WebProject *PhotoAlbumImagesView::site() const
{
    // A site set explicitly wins; once it is destroyed the guarded pointer is null and the
    // widget's own site is used again.
    return m_site ? m_site.data() : WidgetSite::of(this);
}

int PhotoAlbumImagesView::thumbnailRotation(const PhotoAlbumImage &image)
{
    return image.imageReference().transformation().rotation();
}

void PhotoAlbumImagesView::setImages(const PhotoAlbumImageCollection &images)
{
    clearImages();
    for (const PhotoAlbumImage &image : images.images())
        new PhotoAlbumImagesItem(this, image);
    startLoading();
}

void PhotoAlbumImagesView::clearImages()
{
    m_loader->stop();
    // Stopping the loader may not recall a result that is already on its way, so the number moves
    // on as well and loaded() will refuse it.
    ++m_pass;
    clear();
    verticalScrollBar()->setValue(0);
}

PhotoAlbumImagesItem *PhotoAlbumImagesView::imageItem(int row) const
{
    // The cast relies on the list holding PhotoAlbumImagesItem rows only. A row number out of
    // range gives null.
    return static_cast<PhotoAlbumImagesItem *>(item(row));
}

PhotoAlbumImagesItem *PhotoAlbumImagesView::itemByName(const QString &name) const
{
    for (int row = 0; row < count(); ++row) {
        if (imageItem(row)->name() == name)
            return imageItem(row);
    }
    return nullptr;
}

QStringList PhotoAlbumImagesView::selectedImageNames() const
{
    QStringList names;
    for (QListWidgetItem *it : selectedItems())
        names.append(static_cast<PhotoAlbumImagesItem *>(it)->name());
    return names;
}

void PhotoAlbumImagesView::selectImages(const QStringList &names)
{
    setUpdatesEnabled(false);
    for (int row = 0; row < count(); ++row) {
        // Only rows that are no longer wanted are deselected here, so a row that stays selected is
        // not switched off and on again.
        if (!names.contains(imageItem(row)->name()))
            imageItem(row)->setSelected(false);
    }
    for (int row = 0; row < count(); ++row) {
        if (names.contains(imageItem(row)->name())) {
            imageItem(row)->setSelected(true);
            scrollToItem(imageItem(row), QAbstractItemView::EnsureVisible);
        }
    }
    // A current row is set only if there is none. NoUpdate leaves the selection just made alone,
    // where a plain setCurrentItem() would, in extended selection mode, reduce it to this one row.
    if (!currentItem() && !names.isEmpty()) {
        if (PhotoAlbumImagesItem *last = itemByName(names.last())) {
            setCurrentItem(last, QItemSelectionModel::NoUpdate);
            scrollToItem(last, QAbstractItemView::EnsureVisible);
        }
    }
    setUpdatesEnabled(true);
}

void PhotoAlbumImagesView::moveSelectionUp()
{
    moveSelectedItemsUp(this);
}

void PhotoAlbumImagesView::moveSelectionDown()
{
    moveSelectedItemsDown(this);
}

void PhotoAlbumImagesView::setThumbnailSize(int side)
{
    // The size is part of a kept thumbnail's key: the rows are drawn anew.
    for (int row = 0; row < count(); ++row)
        imageItem(row)->setData(Qt::DecorationRole, QVariant());
    // A side of 64 gives rows of 64 by 64 and icons of 64 by 62. Both sizes must be set before
    // startLoading(), which copies them into size hints, cache keys and jobs.
    thumbnailItemSize = QSize(side, side);
    thumbnailIconSize = QSize(side, side - 2);
    setIconSize(thumbnailIconSize);
    startLoading();
}

void PhotoAlbumImagesView::startLoading()
{
    m_loadingTimer.stop();
    m_loader->stop();
    ++m_pass;
    // The keys belong to one pass. A row whose job was just cancelled still has no icon, so it
    // gets a new job and a new key below.
    m_jobKeys.clear();
    WebProject *project = site();
    const QString folder = project ? project->context().imagesFolder() : QString();
    AlbumThumbnails *kept = project ? AlbumThumbnails::of(*project) : nullptr;
    QVector<PhotoAlbumLoadJob> jobs;
    for (int row = 0; row < count(); ++row) {
        PhotoAlbumImagesItem *row_item = imageItem(row);
        // Rows with an icon are passed over, so a repeated call loads only what is lacking.
        // setThumbnailSize() removes the icons first for this reason.
        if (!row_item->icon().isNull())
            continue;
        row_item->setData(Qt::SizeHintRole, thumbnailItemSize);
        // Without an open site there is no file to read.
        if (!kept)
            continue;
        const int rotation = thumbnailRotation(row_item->image());
        const QString path = folder + row_item->name();
        // Rotation and size are part of the key, so the same picture turned or scaled differently
        // does not meet the wrong thumbnail.
        const QString key = AlbumThumbnails::keyOf(path, rotation, thumbnailIconSize);
        const QImage cached = kept->find(key);
        if (!cached.isNull()) {
            row_item->setIcon(QIcon(QPixmap::fromImage(cached)));
            continue;
        }
        m_jobKeys.insert(row_item->name(), key);
        PhotoAlbumLoadJob job;
        job.key = imageListJobKey(m_pass, row_item->name());
        job.path = path;
        job.size = thumbnailIconSize;
        job.crop = QRectF(0, 0, 0, 0);
        job.rotation = rotation;
        jobs.append(job);
    }
    m_loader->load(jobs, true);
}

void PhotoAlbumImagesView::loaded(const QString &key, const QImage &image)
{
    // If m_pass is 4, a key starting with 3 is dropped; a key without a line feed gives -1 here
    // and is dropped too.
    const qsizetype split = key.indexOf(QLatin1Char('\n'));
    if (split < 0 || key.left(split).toInt() != m_pass)
        return;
    const QString name = key.mid(split + 1);
    PhotoAlbumImagesItem *row_item = itemByName(name);
    // The row may have been removed since, and an empty icon size would give an image that cannot
    // be painted on.
    if (!row_item || iconSize().isEmpty())
        return;
    QImage thumbnail(iconSize(), QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    {
        // The picture is centred: one of 64 by 40 on a 64 by 62 tile is drawn at (0, 11). The
        // inner block ends the painter before the tile is copied or stored.
        QPainter painter(&thumbnail);
        painter.drawImage(QPoint((thumbnail.width() - image.width()) / 2, (thumbnail.height() - image.height()) / 2),
                          image);
    }
    WebProject *project = site();
    // The key is worked out afresh and compared with the one noted for the job. If they differ,
    // the tile is still shown in its row but does not enter the cache.
    const QString asked = m_jobKeys.value(name);
    if (project && !asked.isEmpty()
        && AlbumThumbnails::keyOf(project->context().imagesFolder() + name, thumbnailRotation(row_item->image()),
                                  thumbnailIconSize)
               == asked)
        AlbumThumbnails::of(*project)->insert(asked, thumbnail);
    row_item->setIcon(QIcon(QPixmap::fromImage(thumbnail)));
}

void PhotoAlbumImagesView::finishLoading()
{
}

void PhotoAlbumImagesView::onItemDoubleClicked(QListWidgetItem *it)
{
    if (it)
        emit sig_keyDoubleClic();
}

void PhotoAlbumImagesView::currentItemChanged(QListWidgetItem *, QListWidgetItem *)
{
}

void PhotoAlbumImagesView::onPreviewImagesSelectionChanged()
{
}

void PhotoAlbumImagesView::keyPressEvent(QKeyEvent *event)
{
    // The signal goes out before the base class sees the key. The base class gets the event in
    // each case, since it is what moves the current row on Up and Down.
    if (event->key() == Qt::Key_Return) {
        event->accept();
        emit sig_keyReturn();
    } else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->accept();
    }
    QListWidget::keyPressEvent(event);
}

#include "moc_PhotoAlbumImagesView.cpp"
