/*
 * Lists the images of a folder as thumbnails and keeps them in step with a VirtualTreeView. A list
 * given to setEntries becomes items in slices run from the event loop; once all are made, a timer
 * starts m_loader, whose images reach the items by key through loaded(). Single thumbnails are
 * redone in batches by a second loader. The tree's selection comes in through
 * onSynchronizedTreeViewSelectionChanged, and the user's goes back through currentItemChanged and
 * virtualItemSelectionChanged. A generation number tells whether the folder shown is still the
 * current one, and selections asked for during a filling wait for its end.
 */
#include "resources/preview/PreviewImagesWidget.h"

#include "core/general/ReleasedElsewhere.h"

#include "core/general/GeometryFunctions.h"
#include "core/painting/ImageTones.h"
#include "project/core/ProjectContext.h"
#include "project/core/WebProject.h"
#include "resources/preview/AsyncImageLoader.h"
#include "resources/tree/VirtualTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "widgets/styled/WidgetUtils.h"

#include <QSet>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace {

// A filling gives the event loop back after this long, having made at
// least previewFillSliceItems items.
constexpr qint64 previewFillSliceMs = 8;
// Applies to the slice that setEntries runs at once; the slices started by m_fillTimer ask for one
// item, so there the clock decides from the first item on.
constexpr int previewFillSliceItems = 64;

} // namespace

PreviewImageItem::PreviewImageItem()
    : QListWidgetItem(nullptr, QListWidgetItem::Type)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
}

PreviewImageItem::~PreviewImageItem() = default;

PreviewImagesWidget::PreviewImagesWidget(QWidget *parent)
    : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSpacing(2);
    // Every item carries the thumbnail size as its size hint (fillItem): the
    // layout after one page added, removed or redrawn then asks no item its
    // size, which in a folder of thousands of pages held the window.
    setUniformItemSizes(true);
    setThumbnailSize(QSize(100, 100));
    // Repeats until startLoading stops it: a tick that finds m_loader still busy does nothing, and
    // the next one tries again 50 ms later.
    m_loadingTimer.setInterval(50);
    connect(&m_loadingTimer, &QTimer::timeout, this, &PreviewImagesWidget::startLoading);
    m_fillTimer.setSingleShot(true);
    m_fillTimer.setInterval(0);
    connect(&m_fillTimer, &QTimer::timeout, this, [this] { internal_fillSlice(1); });
    QFont listFont = font();
    listFont.setPointSizeF(pointsBesideSystemFont(11));
    setFont(listFont);
    m_loader = new AsyncImageLoader(this);
    connect(m_loader, &AsyncImageLoader::loadingFinished, this, &PreviewImagesWidget::finishLoading);
    connect(m_loader, &AsyncImageLoader::loaded, this, &PreviewImagesWidget::loaded);
    // Kept apart from m_loader because a new load() replaces the one under way: on a shared
    // loader, redoing one page would drop the rest of the folder's thumbnails.
    m_reloader = new AsyncImageLoader(this);
    connect(m_reloader, &AsyncImageLoader::loaded, this, &PreviewImagesWidget::loaded);
    // Told after the batch's images: the next batch never drops them.
    connect(m_reloader, &AsyncImageLoader::loadingFinished, this, [this] {
        m_reloading = false;
        startReloads();
    });
    connect(this, &QListWidget::currentItemChanged, this, &PreviewImagesWidget::currentItemChanged);
    connect(this, &QListWidget::itemSelectionChanged, this, &PreviewImagesWidget::onPreviewImagesSelectionChanged);
    connect(this, &QListWidget::itemDoubleClicked, this, &PreviewImagesWidget::onItemDoubleClicked);
}

PreviewImagesWidget::~PreviewImagesWidget()
{
    m_loadingTimer.stop();
    m_fillTimer.stop();
    m_loader->stop();
    // Both loaders are told to stop before either is destroyed. Their destructors wait for the
    // image in progress, so this lets the two wind down at the same time.
    m_reloader->stop();
    releaseEntries();
}

void PreviewImagesWidget::setThumbnailSize(const QSize &size)
{
    m_thumbnailSize = size;
    // The 20 pixels taken from the height are left for the name: a thumbnail of 100 by 100 has an
    // icon of 100 by 80. Items already filled keep the size hint they were given, so the size
    // belongs before the filling.
    m_iconSize = QSize(size.width(), size.height() - 20);
    setIconSize(m_iconSize);
}

void PreviewImagesWidget::synchronizeWith(VirtualTreeView *tree)
{
    m_synchronizedTree = tree;
    if (!tree)
        return;
    connect(tree, &VirtualTreeView::virtualItemSelectionChanged, this,
            qOverload<bool>(&PreviewImagesWidget::onSynchronizedTreeViewSelectionChanged));
    // A rename in the tree keeps the folder, so the list is not rebuilt: the
    // thumbnail takes the new name here.
    connect(tree, &VirtualTreeView::sig_item_renamed, this, [this](VirtualTreeViewItem *treeItem) {
        if (!treeItem || treeItem->isFolder())
            return;
        PreviewEntry entry;
        entryFromTreeItem(treeItem, entry);
        renameItem(entry.key, entry.text);
    });
}

void PreviewImagesWidget::renameItem(const QString &key, const QString &text)
{
    PreviewImageItem *shown = findItem(key);
    if (!shown)
        return;
    shown->setText(text);
    shown->setToolTip(text);
}

void PreviewImagesWidget::invalidate()
{
    m_generation = 0;
    m_generationValid = false;
}

void PreviewImagesWidget::clearEntries()
{
    // Invalidated first so that an empty list of generation 0 shown already
    // is made again, then after so that no generation counts as shown.
    invalidate();
    setEntries({}, 0);
    invalidate();
}

bool PreviewImagesWidget::setEntries(const QVector<PreviewEntry> &entries, quint64 generation)
{
    // The same generation means the same list: nothing is rebuilt, and the items, their pictures
    // and the scroll position stay. The caller learns from false that no filling began.
    if (m_generationValid && m_generation == generation)
        return false;
    // Recorded before clear(), whose signals can lead back here through currentItemChanged and the
    // tree: the same generation is then refused instead of starting a second filling inside this
    // one.
    m_generation = generation;
    m_generationValid = true;
    m_loader->stop();
    m_loadingTimer.stop();
    m_fillTimer.stop();
    // A selection still waiting was meant for the list being replaced.
    m_pendingSelection.reset();
    // Has to come before m_incoming is set, since it empties that too, and before clear(), since
    // m_items holds the addresses of the items that clear() deletes.
    releaseEntries();
    m_incoming = entries;
    m_nextEntry = 0;
    // Painting stays off across all the slices, until internal_fillSlice has made the last item.
    // selectKeys puts its work off meanwhile, so applySelection does not turn it on early.
    setUpdatesEnabled(false);
    clear();
    internal_fillSlice(previewFillSliceItems);
    return true;
}

void PreviewImagesWidget::releaseEntries()
{
    // What the entries shown hold (names, files, what draws each thumbnail)
    // and the index of their items go to a worker: a folder of thousands of
    // pages let go of here, as its site closes, held the window for each.
    // The items themselves hold pictures, which only this thread may
    // destroy: clear() deletes them.
    struct Shown
    {
        QVector<PreviewEntry> entries;
        QVector<PreviewEntry> incoming;
        QHash<QString, PreviewImageItem *> items; // addresses only
        QSet<QString> dropped;
    };
    auto shown = std::make_unique<Shown>();
    // Swapping takes the same short time for one page or for thousands, and leaves the members
    // empty for the next list.
    shown->entries.swap(m_entries);
    shown->incoming.swap(m_incoming);
    shown->items.swap(m_items);
    shown->dropped.swap(m_dropped);
    releaseElsewhere(std::move(shown));
}

void PreviewImagesWidget::internal_fillSlice(int atLeast)
{
    QElapsedTimer clock;
    clock.start();
    int made = 0;
    while (m_nextEntry < m_incoming.size()) {
        // Both conditions must hold. With atLeast at 64, items made in 3 ms go on past 64 until 8
        // ms are up, while slow ones that need 20 ms for 64 stop right at 64. Entries left out do
        // not count as made.
        if (made >= atLeast && clock.elapsed() >= previewFillSliceMs) {
            m_fillTimer.start();
            return;
        }
        PreviewEntry entry = m_incoming.at(m_nextEntry++);
        // An entry left out here gets no item and does not enter m_entries, so no thumbnail is
        // loaded for it either.
        if (m_dropped.contains(entry.key) || !completeEntry(entry))
            continue;
        auto *item = new PreviewImageItem;
        m_items.insert(entry.key, item);
        addItem(item);
        fillItem(entry, item);
        item->setToolTip(item->text());
        m_entries.append(entry);
        ++made;
    }
    m_incoming.clear();
    m_dropped.clear();
    m_nextEntry = 0;
    setUpdatesEnabled(true);
    // Loading waits for the last item because startLoading copies m_entries into jobs once;
    // entries added after that copy would not be in it.
    m_loadingTimer.start();
    // Only the last selection asked for during the filling is applied, since each selectKeys
    // replaces the one waiting.
    if (m_pendingSelection)
        applySelection(*std::exchange(m_pendingSelection, std::nullopt));
}

bool PreviewImagesWidget::insertEntry(int row, const PreviewEntry &entry)
{
    if (m_items.contains(entry.key))
        return false;
    // A page removed during the filling and now put back would otherwise still be skipped when its
    // turn comes.
    m_dropped.remove(entry.key);
    // A list still filling takes it among the entries still to make when
    // its row is past the items made.
    if (isFilling() && row > count()) {
        // Counts from the next entry to make, not from the row itself, because entries left out
        // shift the two. With 10 items made, m_nextEntry at 12 and row 15, the entry goes in at 12
        // + 5 = 17. A row beyond the end is put last.
        const qsizetype at = qMin(m_incoming.size(), m_nextEntry + (row - count()));
        m_incoming.insert(at, entry);
        return true;
    }
    PreviewEntry completed = entry;
    if (!completeEntry(completed))
        return true; // left out, as a filling leaves it out
    auto *item = new PreviewImageItem;
    m_items.insert(completed.key, item);
    insertItem(qBound(0, row, count()), item);
    fillItem(completed, item);
    item->setToolTip(item->text());
    // Appended whatever the row was, so m_entries need not follow the order on screen; thumbnails
    // find their item by key.
    m_entries.append(completed);
    // Its thumbnail, when it has one already; a new page's comes once drawn.
    refreshImageItem(completed.key);
    return true;
}

bool PreviewImagesWidget::removeEntry(const QString &key)
{
    // Taken out of the index before the item is deleted, because the deletion can change the
    // current item and set off lookups by key. A picture still being loaded for it finds no item
    // in loaded() and is dropped.
    if (PreviewImageItem *item = m_items.take(key)) {
        m_entries.removeIf([&key](const PreviewEntry &entry) { return entry.key == key; });
        delete item;
        return true;
    }
    // Not made yet: the filling leaves it out.
    if (!isFilling())
        return false;
    // True is returned for any key not made yet, without checking that it is among the incoming
    // entries. The set is emptied when the filling ends.
    m_dropped.insert(key);
    return true;
}

// Called by internal_fillSlice and insertEntry on their own copy of the entry just before its item
// is made, so what it changes shows in the item. False leaves the entry out.
bool PreviewImagesWidget::completeEntry(PreviewEntry &entry)
{
    Q_UNUSED(entry)
    return true;
}

void PreviewImagesWidget::startLoading()
{
    if (m_loader->isLoading())
        return;
    m_loadingTimer.stop();
    m_loader->load(thumbnailJobs(m_entries), true);
}

QVector<AsyncImageLoadJob> PreviewImagesWidget::thumbnailJobs(const QVector<PreviewEntry> &entries) const
{
    QVector<AsyncImageLoadJob> jobs;
    jobs.reserve(entries.size());
    for (const PreviewEntry &entry : entries) {
        AsyncImageLoadJob job;
        job.key = entry.key;
        job.path = entry.path;
        // The icon's size and not the item's, as the picture shares the item with its name.
        job.size = m_iconSize;
        job.prepare = entry.prepare;
        jobs.append(job);
    }
    return jobs;
}

void PreviewImagesWidget::finishLoading()
{
}

void PreviewImagesWidget::reloadThumbnail(const PreviewEntry &entry)
{
    // Asked again before its turn came, an entry takes the place it had: a
    // master page's save asks for every page of a folder while a batch
    // loads, and looking through the waiting list for each was quadratic.
    if (const auto waiting = m_reloadRows.constFind(entry.key); waiting != m_reloadRows.cend()) {
        // With A and B waiting at rows 0 and 1, asking for A again overwrites row 0 and the batch
        // stays at two.
        m_reloads[*waiting] = entry;
    } else {
        m_reloadRows.insert(entry.key, m_reloads.size());
        m_reloads.append(entry);
    }
    startReloads();
}

void PreviewImagesWidget::startReloads()
{
    if (m_reloading || m_reloads.isEmpty())
        return;
    m_reloading = true;
    // The rows point into m_reloads, so both are emptied together. A page asked for again while
    // its batch loads therefore enters the next batch, and its newest picture is the last to
    // arrive.
    m_reloadRows.clear();
    m_reloader->load(thumbnailJobs(std::exchange(m_reloads, {})), true);
}

void PreviewImagesWidget::fillItem(const PreviewEntry &entry, PreviewImageItem *item)
{
    item->setPath(entry.path);
    item->setKey(entry.key);
    item->setData(Qt::SizeHintRole, m_thumbnailSize);
    item->setText(entry.text);
}

void PreviewImagesWidget::entryFromTreeItem(VirtualTreeViewItem *treeItem, PreviewEntry &entry)
{
    entry.key = treeItem->key();
    // The pictures of the site the item's tree shows.
    WebProject *project = treeItem->treeView() ? treeItem->treeView()->project() : nullptr;
    // Folder and key are joined as they stand, with no separator put between them. Without a
    // project the path is empty, but the entry still has its key and name.
    entry.path = project ? project->context().imagesFolder() + entry.key : QString();
    entry.text = treeItem->displayName();
}

void PreviewImagesWidget::refreshImageItem(const QString &key)
{
    Q_UNUSED(key)
}

QImage PreviewImagesWidget::thumbnailCanvas(const QImage &image, const QSize &iconSize)
{
    QSize fitted = image.size();
    // Small images are enlarged too. One of 400 by 200 in an icon of 100 by 80 becomes 100 by 50
    // and is drawn from y = 15, with transparent bands above and below.
    fitted.scale(iconSize, Qt::KeepAspectRatio);
    // The opacity is set on a single pixel, which is then stretched to the icon's size.
    QImage canvas(1, 1, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    setImageOpacity(canvas, 0);
    canvas = canvas.scaled(iconSize);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // One pixel less each way, because a rectangle outlined with a pen of width 1 covers one pixel
    // more than its size: 99 by 49 fills 100 by 50.
    const QRect target((iconSize.width() - fitted.width()) / 2, (iconSize.height() - fitted.height()) / 2,
                       fitted.width() - 1, fitted.height() - 1);
    painter.drawImage(target, image);
    QColor outline(150, 150, 150, 150);
    painter.setPen(QPen(outline, 1));
    painter.drawRect(target);
    // Ended before the return, as the image must not be handed over while a painter is active on
    // it.
    painter.end();
    return canvas;
}

void PreviewImagesWidget::loaded(const QString &key, const QImage &image)
{
    // Serves both loaders. The list may have changed since the image was asked for, so an unknown
    // key is normal and ignored.
    PreviewImageItem *item = findItem(key);
    if (!item)
        return;
    item->setIcon(QIcon(QPixmap::fromImage(thumbnailCanvas(image, m_iconSize))));
}

void PreviewImagesWidget::selectKeys(const QStringList &keys)
{
    if (isFilling()) {
        // The items of these keys may not exist yet; internal_fillSlice applies the selection once
        // they do.
        m_pendingSelection = keys;
        return;
    }
    applySelection(keys);
}

void PreviewImagesWidget::applySelection(const QStringList &keys)
{
    setUpdatesEnabled(false);
    // Only what is selected is deselected, and the keys' items found by
    // key: a folder of thousands of pages is not walked for one selection.
    const QSet<QString> wanted(keys.cbegin(), keys.cend());
    const QList<QListWidgetItem *> selected = selectedItems();
    for (QListWidgetItem *it : selected)
        if (!wanted.contains(static_cast<PreviewImageItem *>(it)->key()))
            it->setSelected(false);
    for (const QString &key : keys)
        if (PreviewImageItem *it = findItem(key)) {
            it->setSelected(true);
            scrollToItem(it);
        }
    // An existing current item is kept. Otherwise the last key's item becomes current with
    // NoUpdate, which leaves the selection just made as it is. The signal this sends can lead back
    // here, where the second pass finds a current item and does not repeat it.
    if (!currentItem() && !keys.isEmpty())
        if (PreviewImageItem *last = findItem(keys.last())) {
            setCurrentItem(last, QItemSelectionModel::NoUpdate);
            scrollToItem(last);
        }
    setUpdatesEnabled(true);
}

QStringList PreviewImagesWidget::selectedKeys() const
{
    QStringList keys;
    // The cast relies on the list holding nothing but PreviewImageItem, the type that the filling
    // and insertEntry create.
    for (QListWidgetItem *it : selectedItems())
        keys.append(static_cast<PreviewImageItem *>(it)->key());
    return keys;
}

PreviewImageItem *PreviewImagesWidget::findItem(const QString &key) const
{
    return m_items.value(key, nullptr);
}

QStringList PreviewImagesWidget::shownKeys() const
{
    // Comes from a hash, so the order is arbitrary, and during a filling the keys not made yet are
    // absent.
    return m_items.keys();
}

void PreviewImagesWidget::setCustomItemPainting(bool on)
{
    m_customItemPainting = on;
    setMouseTracking(on);
}

void PreviewImagesWidget::onSynchronizedTreeViewSelectionChanged()
{
    onSynchronizedTreeViewSelectionChanged(false);
}

void PreviewImagesWidget::onSynchronizedTreeViewSelectionChanged(bool force)
{
    if (!m_synchronizedTree)
        return;
    // Forgetting the generation makes setEntries rebuild the list even when the tree reports the
    // same one.
    if (force)
        invalidate();
    quint64 generation = 0;
    const QList<VirtualTreeViewItem *> items = m_synchronizedTree->currentFolderItems(&generation);
    QVector<PreviewEntry> entries;
    for (VirtualTreeViewItem *treeItem : items) {
        if (treeItem->isFolder())
            continue;
        PreviewEntry entry;
        entryFromTreeItem(treeItem, entry);
        entries.append(entry);
    }
    setEntries(entries, generation);
    QStringList keys;
    // Selected folders are among these keys but have no thumbnail; applySelection passes over keys
    // it cannot find.
    for (QTreeWidgetItem *selected : m_synchronizedTree->selectedItems())
        keys.append(static_cast<VirtualTreeViewItem *>(selected)->key());
    selectKeys(keys);
}

void PreviewImagesWidget::currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    // The focus test lets only changes made in this list move the tree; those that follow from the
    // tree, with the focus elsewhere, do not go back to it.
    Q_UNUSED(previous)
    if (current && hasFocus() && m_synchronizedTree)
        m_synchronizedTree->setCurrentKey(static_cast<PreviewImageItem *>(current)->key(), true);
    // With a button held the list is left alone, so it is not rebuilt or reselected in the middle
    // of a click.
    if (!m_mousePressed)
        onSynchronizedTreeViewSelectionChanged(false);
}

void PreviewImagesWidget::onItemDoubleClicked(QListWidgetItem *it)
{
    if (!it || !hasFocus() || !m_synchronizedTree)
        return;
    const QStringList keys = m_synchronizedTree->selectedKeys();
    // Acts only when the tree has followed to the same page. The signal is put off to the event
    // loop, so it goes out after Qt has finished handling the double click on this item.
    if (!keys.isEmpty() && static_cast<PreviewImageItem *>(it)->key() == keys.first())
        QTimer::singleShot(0, this, &PreviewImagesWidget::onTemporizedItemDoubleClicked);
}

void PreviewImagesWidget::onTemporizedItemDoubleClicked()
{
    emit sig_keyDoubleClic();
}

void PreviewImagesWidget::onPreviewImagesSelectionChanged()
{
    // A selection changed by a press is not announced until setMousePressed sees the release and
    // calls this again.
    if (hasFocus() && !m_mousePressed)
        emit virtualItemSelectionChanged();
}

void PreviewImagesWidget::setMousePressed(bool pressed)
{
    // Only the step from pressed to released announces the selection, even if it did not change.
    // The flag is stored first because onPreviewImagesSelectionChanged reads it.
    const bool released = m_mousePressed && !pressed;
    m_mousePressed = pressed;
    if (released)
        onPreviewImagesSelectionChanged();
}

void PreviewImagesWidget::mousePressEvent(QMouseEvent *event)
{
    // Set before the base class handles the press, since that changes the selection and its
    // signals already read the flag.
    setMousePressed(true);
    QListWidget::mousePressEvent(event);
}

void PreviewImagesWidget::mouseReleaseEvent(QMouseEvent *event)
{
    setMousePressed(false);
    QListWidget::mouseReleaseEvent(event);
}

void PreviewImagesWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Makes up for a release that never reached this widget: the first move without the left
    // button counts as one.
    setMousePressed(event->buttons() & Qt::LeftButton);
    QListWidget::mouseMoveEvent(event);
}

void PreviewImagesWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        emit sig_keyDelete();
        return;
    }
    // The keypad's Enter is a different key, Key_Enter, and goes on to the base class.
    if (event->key() == Qt::Key_Return) {
        emit sig_keyReturn();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void PreviewImagesWidget::paintEvent(QPaintEvent *event)
{
    if (!m_customItemPainting) {
        QListWidget::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QPalette::ColorGroup group = isEnabled() ? (hasFocus() ? QPalette::Active : QPalette::Inactive)
                                                   : QPalette::Disabled;
    const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
    const bool nothingSelected = selectedItems().isEmpty();
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *it = item(i);
        const QRect r = visualItemRect(it);
        // For an r of 100 by 100, an icon of 100 by 80 comes back as 90 by 72 at a pixel ratio of
        // 1, which leaves 28 pixels of height for measuring the name.
        const QPixmap pixmap = it->icon().pixmap(QSize(r.width() - 10, r.height() - 10));
        painter.drawPixmap(r.left() + (r.width() - pixmap.width()) / 2, r.top() + 5, pixmap);
        QRect textRect = r.adjusted(0, 0, 0, -pixmap.height());
        textRect = painter.fontMetrics().boundingRect(textRect, flags, it->text());
        textRect.moveBottom(r.bottom() - 7);
        textRect.adjust(-5, 0, 5, 0);
        // With nothing selected, the current item is drawn as if it were.
        if (it->isSelected() || (it == currentItem() && nothingSelected)) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = r;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
            painter.setPen(palette().color(group, QPalette::Highlight));
            painter.setBrush(palette().color(group, QPalette::Highlight));
            painter.drawRect(textRect);
            painter.setPen(palette().color(group, QPalette::HighlightedText));
        } else {
            painter.setPen(palette().color(group, QPalette::Text));
        }
        painter.drawText(textRect, flags, it->text());
        painter.setBrush(palette().color(group, QPalette::Base));
        painter.setPen(palette().color(group, QPalette::Text));
    }
}

#include "moc_PreviewImagesWidget.cpp"
