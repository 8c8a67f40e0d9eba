// The operations of VirtualTreeView that change a virtual folder, the
// resource files and the pages that refer to them.

#include "resources/tree/VirtualTreeView.h"

#include "core/files/FileSystemUtil.h"
#include "core/general/TextFunctions.h"
#include "core/modal/ModalSeam.h"
#include "core/platform/PlatformFunctions.h"
#include "filecopy/copier/QtFileCopier.h"
#include "model/files/FileInfoItem.h"
#include "model/files/FileInfoList.h"
#include "model/index/ReferenceIndex.h"
#include "model/link/HyperLink.h"
#include "model/paths/ProjectRelativePath.h"
#include "model/reference/ImageReference.h"
#include "model/reference/ResourceReference.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "project/virtualdir/AsyncImageInsertion.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QDebug>
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>
#include <QSet>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include <cmath>
#include <vector>

namespace {

// A key names one file of the tree's root folder. Keys come from stored
// virtual folders: anything that could lead elsewhere is refused.
bool isSafeResourceKey(const QString &key)
{
    // An empty key or "." would make m_rootFolder + key name the folder itself, and a slash of
    // either kind would lead into another folder: "a/b.png" is refused before isSafe is asked.
    return !key.isEmpty() && key != QLatin1String(".") && !key.contains(QLatin1Char('/'))
           && !key.contains(QLatin1Char('\\')) && ProjectRelativePath::isSafe(key);
}

// Climbs from item through its parents until the top level, whose parent is null. An item counts
// as its own ancestor; a null candidate or a null item gives false.
bool isAncestorOrSelf(const QTreeWidgetItem *candidate, const QTreeWidgetItem *item)
{
    for (const QTreeWidgetItem *walk = item; walk; walk = walk->parent())
        if (walk == candidate)
            return true;
    return false;
}

// The names of the folders directly inside parent (the top level when null),
// but one; lower-cased, as folders are read back ignoring case: two names
// that differ only by case would become one folder on reopening.
QSet<QString> siblingFolderNames(const QTreeWidget *tree, const QTreeWidgetItem *parent,
                                 const QTreeWidgetItem *except = nullptr)
{
    QSet<QString> names;
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        auto *item = static_cast<const VirtualTreeViewItem *>(parent ? parent->child(i) : tree->topLevelItem(i));
        // Files are left out: a folder may bear the name of a file beside it.
        if (item != except && item->isFolder())
            names.insert(item->text(0).toLower());
    }
    return names;
}

} // namespace

// ---------------------------------------------------------------------------
// New folder and rename

void VirtualTreeView::createNewFolder()
{
    // Sorting is held off while the new item is inserted and made current, and is resumed even
    // when addFolder had no virtual folder to work on and returned null.
    suspendSorting();
    addFolder();
    resumeSorting();
    onItemSelectionChanged(true);
}

VirtualTreeViewItem *VirtualTreeView::addFolder()
{
    if (!m_virtualFolder)
        return nullptr;
    QString base = tr("New Folder");
    // The ampersand has to be replaced first. Done second, it would also catch the one in "&#47;",
    // and "a/b" would end as "a&amp;#47;b" instead of "a&#47;b".
    base.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    base.replace(QLatin1Char('/'), QLatin1String("&#47;"));
    const QString prefix = base + QLatin1String(" (");
    const QString suffix = QStringLiteral(")");
    VirtualTreeViewItem *parentItem = currentItem();
    // The new folder goes inside the current folder, or beside the current file. A file at the top
    // level has no parent, so parentItem becomes null, which from here on stands for the top level
    // and its node m_virtualFolder.
    if (parentItem && !parentItem->isFolder())
        parentItem = static_cast<VirtualTreeViewItem *>(parentItem->parent());
    // Taken are the names of the folders it will stand beside.
    QSet<QString> taken = siblingFolderNames(this, parentItem);
    // The form with nothing between the brackets, "new folder ()", is marked as taken so that
    // uniqueName cannot settle on it. It is lower-cased like the rest of the set, because the test
    // below compares lower-cased names.
    taken.insert((prefix + suffix).toLower());
    const QString name =
        uniqueName([&taken](const QString &candidate) { return taken.contains(candidate.toLower()); }, prefix, suffix);
    VirtualDir *parentNode = parentItem ? parentItem->node() : m_virtualFolder;
    auto node = std::make_unique<VirtualDir>(nullptr, name, QString(), true, 0);
    // The address is kept before the move: appendChild receives the ownership and leaves node
    // empty, while createItem still needs the node.
    VirtualDir *created = node.get();
    parentNode->appendChild(std::move(node));
    VirtualTreeViewItem *item = createItem(created);
    if (parentItem)
        parentItem->addChild(item);
    else
        addTopLevelItem(item);
    setCurrentItem(item);
    return item;
}

// Turns an edited text into a name that can be kept, then writes it to the item's text, the item's
// name and the node, in that order. Texts are set with the signals blocked, or each correction
// would be announced as one more change.
void VirtualTreeView::onItemChanged(QTreeWidgetItem *changed, int column)
{
    auto *item = static_cast<VirtualTreeViewItem *>(changed);
    if (!item)
        return;
    // Only column 0 carries the name; a change in another column just has that column refreshed.
    if (column >= 1) {
        QSignalBlocker blocker(this);
        item->refreshColumn(column);
        return;
    }
    QString text = item->text(0);
    text.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (text.isEmpty())
        text = item->name();
    if (text.isEmpty())
        text = item->isFolder() ? QStringLiteral("???") : (item->node() ? item->node()->fileName() : QString());
    if (!item->isFolder() && item->node()) {
        const QString realName = item->node()->fileName();
        const qsizetype dot = realName.lastIndexOf(QLatin1Char('.'));
        // The part after the last dot: "photo.tar.gz" gives "gz". A file name without a dot gives
        // an empty suffix, and then neither branch below touches the text.
        const QString suffix = dot < 0 ? QString() : realName.mid(dot + 1);
        if (m_keepExtension) {
            if (!suffix.isEmpty() && !text.endsWith(suffix)) {
                const qsizetype textDot = text.lastIndexOf(QLatin1Char('.'));
                // For the file "photo.jpg", the text "beach" becomes "beach.jpg", and "beach.png"
                // becomes "beach.jpg" too: an extension that was typed is replaced, not kept in
                // front of the real one.
                text = (textDot < 0 ? text : text.left(textDot)) + QLatin1Char('.') + suffix;
            }
        } else if (!suffix.isEmpty() && text.endsWith(QLatin1Char('.') + suffix)) {
            // "beach.jpg" is cut to "beach": the suffix and its dot, four characters here.
            text.chop(suffix.size() + 1);
        }
    }
    if (item->isFolder()) {
        // A folder never takes the name of one beside it: on reopening the two
        // would be one.
        QSet<QString> taken = siblingFolderNames(this, item->parent(), item);
        // The item itself was left out of the set, so a folder that keeps its name, or changes
        // only its case, is no clash. On a clash the form with empty brackets is added first, for
        // the same reason as in addFolder.
        if (taken.contains(text.toLower())) {
            taken.insert((text + QLatin1String(" ()")).toLower());
            text = uniqueName([&taken](const QString &candidate) { return taken.contains(candidate.toLower()); },
                              text + QLatin1String(" ("), QStringLiteral(")"));
        }
    }
    if (item->text(0) != text) {
        QSignalBlocker blocker(this);
        item->setText(0, text);
    }
    item->setName(text);
    // The signal goes out only when the node's name really changes: an edit that ends in the same
    // name stays silent.
    if (item->node() && item->node()->name() != text) {
        item->node()->setName(text);
        emit sig_item_renamed(item);
    }
}

// ---------------------------------------------------------------------------
// Drag and drop

QStringList VirtualTreeView::droppedPaths(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls) {
        // A URL that is not a local file gives an empty path and is passed over. Subfolders found
        // inside a dropped folder do get into the list; copyFiles and importImages leave them out
        // later, as they take only regular files.
        const QString path = url.toLocalFile();
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        if (info.isDir()) {
            // One level deep: the folder's own entries, never what lies below.
            const QFileInfoList entries =
                QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QFileInfo &entry : entries)
                paths.append(entry.absoluteFilePath());
        } else {
            paths.append(info.absoluteFilePath());
        }
    }
    return paths;
}

bool VirtualTreeView::dropOnItem(const QMimeData *data, QTreeWidgetItem *target)
{
    // Data with URLs means files to add, and the target then has no say in where they go. Anything
    // else is taken as a move of m_draggedItems inside the tree.
    if (data && data->hasUrls())
        return addResources(droppedPaths(data->urls()));
    return moveItems(m_draggedItems, target);
}

// Settles the new parent first, then takes all the items and their nodes out, then puts them back
// under it. Every refusal comes before the first item is taken, so a false result means that the
// tree and the virtual folder are unchanged.
bool VirtualTreeView::moveItems(const QList<QTreeWidgetItem *> &dragged, QTreeWidgetItem *target)
{
    if (dragged.isEmpty() || !m_virtualFolder)
        return false;
    auto *targetItem = static_cast<VirtualTreeViewItem *>(target);
    // A drop on a file means the folder that holds it, and null means the top level.
    if (targetItem && !targetItem->isFolder())
        targetItem = static_cast<VirtualTreeViewItem *>(targetItem->parent());

    QTreeWidgetItem *source = dragged.first()->parent();
    for (QTreeWidgetItem *item : dragged) {
        // The items must share one parent, because all their nodes are detached from the single
        // sourceNode below.
        if (item->parent() != source)
            return false;
        // Dropped on one of themselves, the items are treated as dropped on the folder they are
        // in, which the step below turns into a move upwards.
        if (item == targetItem)
            targetItem = static_cast<VirtualTreeViewItem *>(item->parent());
    }
    // The items are at the top level and would stay there, so there is nothing to move.
    if (!source && !targetItem)
        return false;
    // A drop on the folder the items are already in moves them one level up. With a file in B and
    // B in A, dropping the file on B makes A the target; with B at the top level the target
    // becomes null, the top level.
    if (targetItem && targetItem == source)
        targetItem = static_cast<VirtualTreeViewItem *>(source->parent());
    // A folder never goes inside itself: dropped on its own descendant, the
    // move is refused.
    for (QTreeWidgetItem *item : dragged)
        if (targetItem && isAncestorOrSelf(item, targetItem))
            return false;
    if (!source && !targetItem)
        return false;

    auto *sourceItem = static_cast<VirtualTreeViewItem *>(source);
    VirtualDir *sourceNode = sourceItem ? sourceItem->node() : m_virtualFolder;
    VirtualDir *targetNode = targetItem ? targetItem->node() : m_virtualFolder;
    // Between the two loops this list alone owns the detached nodes, and the items belong to no
    // tree. Taking everything out before putting anything back keeps the dragged items in their
    // order.
    std::vector<std::pair<QTreeWidgetItem *, std::unique_ptr<VirtualDir>>> taken;
    for (QTreeWidgetItem *item : dragged) {
        auto *treeItem = static_cast<VirtualTreeViewItem *>(item);
        std::unique_ptr<VirtualDir> node = sourceNode->detachChild(treeItem->node());
        if (source)
            source->removeChild(item);
        else
            takeTopLevelItem(indexOfTopLevelItem(item));
        taken.emplace_back(item, std::move(node));
    }
    if (targetItem) {
        // The target gives up its selection and its place as current item, so that the selection
        // passes to the moved items, and is opened so that they can be seen.
        targetItem->setSelected(false);
        if (QTreeWidget::currentItem() == targetItem)
            setCurrentItem(nullptr);
        targetItem->setExpanded(true);
    }
    for (auto &entry : taken) {
        if (targetItem)
            targetItem->addChild(entry.first);
        else
            addTopLevelItem(entry.first);
        // The node is empty when detachChild found nothing to hand over; the item is then moved
        // alone.
        if (entry.second)
            targetNode->appendChild(std::move(entry.second));
        entry.first->setSelected(true);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Adding

void VirtualTreeView::addNewResources()
{
    // The folders last chosen are those of the profile the site is open under.
    const WebProject *site = project();
    const std::shared_ptr<UserSettings> user = site ? site->userSettings() : nullptr;
    QString start;
    QStringList filters;
    QString title;
    if (isImagesFolder()) {
        start = standardFolder(1);
        // Builds one filter with a pattern for each readable format, such as "Images (*.png *.jpg
        // )".
        QString filter = QStringLiteral("Images (");
        for (const QString &format : ApplicationSettings::readableImageFormats())
            filter += QStringLiteral("*.") + format + QLatin1Char(' ');
        filters.append(filter + QLatin1Char(')'));
        title = tr("Choose images to open");
        if (user && !user->lastImageFolder().isEmpty())
            start = user->lastImageFolder();
    } else if (isFilesFolder()) {
        start = standardFolder(0);
        filters = fileFilters.isEmpty() ? QStringList{ tr("Any files (*)") } : fileFilters;
        title = tr("Choose files to open");
        if (user && !user->lastFileFolder().isEmpty())
            start = user->lastFileFolder();
    } else {
        return;
    }
    // An import folder that has been set wins over both the standard folder and the last one used.
    // The folder chosen is then not stored in the user's settings below, so the remembered one
    // stays as it was.
    if (!m_importFolder.isEmpty())
        start = m_importFolder;
    start = dialogStartFolder(start);
    const QStringList chosen = ModalSeam::openFileNames(this, title, start, filters.join(QLatin1Char('\n')),
                                                        QStringLiteral("VirtualTreeView.add"));
    QStringList paths;
    for (const QString &path : chosen)
        if (QFileInfo(path).isFile())
            paths.append(path);
    // An empty choice ends here, before the remembered folder could be overwritten.
    if (paths.isEmpty())
        return;
    const QString lastFolder = QFileInfo(paths.last()).absolutePath();
    if (isImagesFolder()) {
        if (m_importFolder.isEmpty() && user)
            user->setLastImageFolder(lastFolder);
        importImages(paths);
    } else {
        if (m_importFolder.isEmpty() && user)
            user->setLastFileFolder(lastFolder);
        copyFiles(paths);
    }
}

bool VirtualTreeView::addResources(const QStringList &paths)
{
    if (isImagesFolder())
        return importImages(paths);
    if (isFilesFolder())
        return copyFiles(paths);
    return false;
}

// Copies the files one after another into m_rootFolder. Each gets its node in the virtual folder
// first and its bytes second, and loses the node again when the copy fails. The copier advances
// while events are processed here, so the loop waits for it to be idle before the next file. True
// means that the paths were handled, not that every file was copied.
bool VirtualTreeView::copyFiles(const QStringList &paths)
{
    if (paths.isEmpty() || !m_virtualFolder)
        return false;
    // Without the folder every copy fails, and each is listed to the user
    // among the files not copied.
    QString folderError;
    if (!FileSystemUtil::createPathFolders(m_rootFolder, &folderError))
        qWarning().noquote() << "files folder not made:" << folderError;
    QtFileCopier copier(this);
    connect(&copier, &QtFileCopier::dataTransferProgress, this, &VirtualTreeView::localCopy_dataTransferProgress);
    QSet<int> failedRequests;
    // Failures are noted by request number and looked up once the copier is idle again.
    connect(&copier, &QtFileCopier::finished, this, [&failedRequests](int id, bool error) {
        if (error)
            failedRequests.insert(id);
    });
    FileInfoList *registry = project() ? &project()->filesInfo() : nullptr;
    QString lastKey;

    QMessageBox box(this);
    box.setStandardButtons(QMessageBox::Close);
    box.setWindowTitle(tr("File copy"));
    connect(box.button(QMessageBox::Close), &QAbstractButton::clicked, this, &VirtualTreeView::stopFileCopy);
    const int total = int(paths.size());
    int done = 0;
    // Cleared for each run: a stop left over from an earlier copy would end this one at its first
    // file.
    m_stopRequested = false;
    QStringList failed;

    for (const QString &path : paths) {
        const QFileInfo source(path);
        if (!source.isFile())
            continue;
        InfoInsertion record;
        record.sourcePath = path;
        record.sourceName = source.fileName();
        record.folder = m_rootFolder;
        record.checksumPath = path;
        const QString normalized = AsyncImageInsertion::normalizeFileName(record.sourceName);
        // Folder and name are joined as plain text, here and wherever a key is turned into a path,
        // so m_rootFolder has to end with a separator.
        record.destinationPath = m_rootFolder + normalized;
        const auto showProgress = [&](int percent) {
            box.setText(tr("Load file (%1/%2) (%4%)<br>'%3'")
                            .arg(done + 1)
                            .arg(total)
                            .arg(record.sourceName.toHtmlEscaped())
                            .arg(percent));
            if (ModalSeam::onUserInterfaceThread())
                box.show();
        };
        showProgress(0);

        // The file may lie there already, with these very bytes.
        quint16 checksum = 0;
        if (!FileSystemUtil::fileChecksum(path, checksum))
            continue;
        // Skipped only when all three hold: the file is on disk, the virtual folder lists it, and
        // the bytes are equal. A file on disk that the virtual folder does not list goes on and
        // gets a new name.
        if (QFileInfo::exists(record.destinationPath) && m_virtualFolder->findFile(normalized)
            && FileSystemUtil::equalFiles(path, record.destinationPath))
            continue;
        // Never over another resource: a name taken on disk or in the
        // virtual folder gives a unique one.
        const QStringList keys = m_virtualFolder->fileNames();
        if (QFileInfo::exists(record.destinationPath) || keys.contains(normalized)) {
            // "a.tar.gz" splits into "a.tar" and "gz". A dot in first place starts no extension:
            // ".profile" is all base, with an empty extension, like a name without any dot.
            const qsizetype dot = normalized.lastIndexOf(QLatin1Char('.'));
            const QString base = dot <= 0 ? normalized : normalized.left(dot);
            const QString extension = dot <= 0 ? QString() : normalized.mid(dot + 1);
            // Both ways look at the names on disk and at those of the virtual folder, since a name
            // may be taken in one and free in the other.
            QString unique = extension.isEmpty()
                                 ? uniqueNameInList(keys + QDir(m_rootFolder).entryList(QDir::Files), base, QString())
                                 : FileSystemUtil::uniqueFileName(m_rootFolder, base, extension, &keys);
            record.destinationPath = m_rootFolder + unique;
        }
        // This puts the node into the virtual folder before any byte is copied. From here on, each
        // way of failing has to call removeNode, or the folder would list a file that is not
        // there.
        if (!AsyncImageInsertion::insertImageFile(m_virtualFolder, record, record.virtualFolder + record.sourceName,
                                                  false))
            continue;
        // The key is read back from the record, which insertImageFile fills in; it need not be the
        // name worked out above.
        const QString key = record.fileName;
        const int id = copier.copy(path, m_rootFolder + key, QtFileCopier::NoQuestions | QtFileCopier::Force);
        // A negative number means that no copy was started: there is nothing to wait for and no
        // file to delete, only the node to take back.
        if (id < 0) {
            removeNode(key);
            failed.append(record.sourceName);
            continue;
        }
        // Reset for each file, since the progress slot writes the same member for all of them.
        m_bytesCopied = 0;
        while (true) {
            const qint64 size = source.size();
            // Rounded to the nearest whole: 150 of 400 bytes is 37.5 and shows as 38. An empty
            // file counts as 100, which also avoids a division by zero.
            const int percent = size > 0 ? int(std::floor(double(m_bytesCopied) * 100.0 / double(size) + 0.5)) : 100;
            showProgress(percent);
            // Processing events is what lets the progress slot and the Close button run; without
            // it m_bytesCopied and m_stopRequested would not change in this loop.
            waitProcessingEvents(150);
            if (copier.state() == QtFileCopier::Idle || m_stopRequested)
                break;
        }
        // After a stop, the copier must come to rest before going on: the partial file is deleted
        // below, and the copier should no longer be writing to it.
        if (m_stopRequested && copier.state() != QtFileCopier::Idle) {
            copier.cancelAll();
            while (copier.state() != QtFileCopier::Idle)
                waitProcessingEvents(20);
        }
        // Counted only when the copier says it succeeded.
        const bool copied = !failedRequests.contains(id) && copier.state() == QtFileCopier::Idle
                            && QFileInfo(m_rootFolder + key).size() == source.size() && !m_stopRequested;
        if (copied) {
            ++done;
            lastKey = key;
            if (registry) {
                FileInfoItem entry;
                entry.setKey(key);
                entry.setFileSource(path);
                registry->update(entry);
            }
        } else {
            // Takes back both halves of the insertion, the node and whatever part of the file was
            // written. A file the user stopped is not listed as a failure.
            removeNode(key);
            QFile::remove(m_rootFolder + key);
            if (!m_stopRequested)
                failed.append(record.sourceName);
        }
        // A stop ends only the loop. The files already copied stay, and the steps below still save
        // the list and show them.
        if (m_stopRequested)
            break;
    }
    // The list names where each file came from (what a refresh offers):
    // a list the disk refused is told, as the copies are.
    QString listError;
    // Without a site there is no list to save, which counts as saved so that no message appears.
    const bool listSaved = !registry || registry->save(&listError);
    box.hide();
    // The loop added nodes but no tree items, so the tree is filled again before the last copied
    // file can be found and made current.
    showVirtualFolder(m_virtualFolder);
    if (!lastKey.isEmpty())
        if (VirtualTreeViewItem *item = findItem(lastKey))
            setCurrentItem(item);
    if (!failed.isEmpty()) {
        // The names go into a message joined with "<br>", so they are escaped: "a<b.txt" would
        // otherwise be read as markup.
        QStringList escaped;
        for (const QString &name : std::as_const(failed))
            escaped.append(name.toHtmlEscaped());
        StylizedMessageBox::showMessage(this, windowTitle(), tr("These files could not be copied:"),
                                        escaped.join(QStringLiteral("<br>")), QString(), QDialogButtonBox::Ok);
    }
    if (!listSaved)
        tellFilesListNotSaved(listError);
    return true;
}

// Called once the copying is over. Only the list failed to reach the disk, and the files already
// copied are left in place.
void VirtualTreeView::tellFilesListNotSaved(const QString &error)
{
    StylizedMessageBox::showMessage(this, windowTitle(),
                                    tr("The list of the site's files could not be saved: %1.<br>Make room on the disk "
                                       "that holds your sites (or make it writable again), then add the file again.")
                                        .arg(error.toHtmlEscaped()),
                                    QString(), QString(), QDialogButtonBox::Ok);
}

// Keeps the paths that are images, gives them all the same virtual folder and has
// AsyncImageInsertion bring them in. False means that nothing was started; once the insertion has
// run the result is true, even if some images failed.
bool VirtualTreeView::importImages(const QStringList &paths)
{
    if (!m_virtualFolder)
        return false;
    QString virtualFolder;
    VirtualTreeViewItem *current = currentItem();
    // One image goes into the current folder, if a folder is current, and otherwise gets an empty
    // folder name. Several get a batch name whose %1 is left in place for batchFolderName. The
    // number of paths decides, not the number of images found among them.
    if (current && current->isFolder() && paths.size() == 1)
        virtualFolder = current->folderKey();
    else if (paths.size() > 1)
        virtualFolder = QCoreApplication::translate("AsyncImageInsertion", "Image import (%1)");
    QStringList images;
    // A path is kept when Qt can tell the image format of the file. Folders and other files drop
    // out without a message.
    for (const QString &path : paths)
        if (QFileInfo(path).isFile() && !QImageReader::imageFormat(path).isEmpty())
            images.append(path);
    if (images.isEmpty())
        return false;
    virtualFolder = AsyncImageInsertion::batchFolderName(virtualFolder, images.first());
    QVector<InfoInsertion> records;
    for (const QString &image : std::as_const(images)) {
        InfoInsertion record;
        record.sourcePath = image;
        record.virtualFolder = virtualFolder;
        record.folder = m_rootFolder;
        records.append(record);
    }
    AsyncImageInsertion insertion(nullptr, records, m_virtualFolder);
    const bool done = insertion.exec(this);
    // The outcome is read from the insertion's own results: the failed flag and the file name used
    // afterwards are not taken from the local records.
    QVector<InfoInsertion> results = insertion.results();
    loadingImagesFinished(done, results);
    return true;
}

// Reports the failures first, then fills the tree again and selects what was added. The order
// matters: findItem and selectKeys work on the items of the refilled tree.
void VirtualTreeView::loadingImagesFinished(bool done, QVector<InfoInsertion> &records)
{
    Q_UNUSED(done)
    if (records.isEmpty())
        return;
    AsyncImageInsertion::tellFailures(this, records);
    QStringList keys;
    for (const InfoInsertion &record : std::as_const(records))
        if (!record.failed)
            keys.append(record.fileName);
    showVirtualFolder(m_virtualFolder);
    // The last image becomes the current item without touching the selection, which selectKeys
    // then sets for all the new images together.
    if (!keys.isEmpty() && !keys.last().isEmpty())
        if (VirtualTreeViewItem *item = findItem(keys.last()))
            setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    selectKeys(keys);
    onItemSelectionChanged(true);
}

void VirtualTreeView::localCopy_dataTransferProgress(int id, qint64 bytes)
{
    Q_UNUSED(id)
    m_bytesCopied = bytes;
}

// Only raises the flag. The loop in copyFiles sees it after its next round of events and does the
// cancelling itself.
void VirtualTreeView::stopFileCopy()
{
    m_stopRequested = true;
}

// ---------------------------------------------------------------------------
// Removal and cleaning

void VirtualTreeView::removeElements()
{
    // A read-only tree deletes nothing, whatever key was pressed.
    if (m_readOnly || !QTreeWidget::currentItem() || !m_deletionAllowed)
        return;
    // Taking items out leaves the others in order: sorting is only held off
    // while they go, and comes back without sorting the whole tree again.
    if (!isSortingEnabled() || isFilling()) {
        // Sorting that is already off, or a tree being filled, is left as it is: turning sorting
        // on afterwards would upset whoever holds it off.
        removeSelectedElements();
        return;
    }
    setSortingEnabled(false);
    setUpdatesEnabled(false);
    // Sorting comes back whichever way this returns, also when the user declines the deletion.
    removeSelectedElements();
    resumeSortingInOrder();
}

// Gives the pages that use key, found by a visitor over all pages for an image and by a link
// lookup for a file. An empty list is read by the caller as free to delete, and that is also the
// answer without a site.
QStringList VirtualTreeView::pagesUsingKey(const QString &key)
{
    if (!project())
        return {};
    if (isImagesFolder()) {
        ImageReference image(key);
        ProjectVisitor visitor(ProjectVisitor::FindReferences);
        visitor.setElement(&image);
        visitor.setProject(project());
        project()->collectPages(&visitor);
        return visitor.results();
    }
    if (isFilesFolder()) {
        HyperLink link;
        link.setType(4);
        link.setUrl(key);
        return project()->pagesUsingLink(link);
    }
    return {};
}

bool VirtualTreeView::askUsedElement(const QString &key, const QStringList &pages)
{
    Q_UNUSED(key)
    QString snapshot;
    QString name;
    if (project() && !pages.isEmpty()) {
        // Only the first page is shown by name and picture; the dots added to the name tell that
        // there are others. If the page cannot be had, the question is asked without either.
        if (WebPageData *page = project()->page(pages.first(), true)) {
            snapshot = page->snapshotFilePath();
            name = page->virtualFile().virtualName();
            if (pages.size() > 1)
                name += QStringLiteral(" ...");
        }
    }
    QString text = tr("Warning this element is used in %1 page(s)<br>%2<br>").arg(pages.size()).arg(name.toHtmlEscaped());
    if (!snapshot.isEmpty() && QFileInfo::exists(snapshot)) {
        QSize size = QImageReader(snapshot).size();
        if (size.isValid()) {
            // Fits the picture into a square of 100 without distorting it: 800 by 600 becomes 100
            // by 75.
            size.scale(100, 100, Qt::KeepAspectRatio);
            text = QStringLiteral("<table><tr><td>")
                   + QStringLiteral("<img width=\"%1\" height=\"%2\"src=\"%3\">")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(snapshot.toHtmlEscaped())
                   + QStringLiteral("</td><td>") + text + QStringLiteral("</td></tr></table>");
        }
    }
    // Cancel is the default button, so a plain Enter does not delete something in use.
    const int answer = StylizedMessageBox::showInfo(this, windowTitle(), text,
                                                    tr("This element is used in your site\nDelele this used element ?"),
                                                    QString(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                                    QDialogButtonBox::Cancel);
    return answer == QDialogButtonBox::Ok;
}

// Works in four steps: gather the selected files and folders, sort out which keys may go, ask
// once, then delete the files and after them the folders left empty. Nothing is changed before the
// user has agreed.
void VirtualTreeView::removeSelectedElements()
{
    if (!checkPageSaved())
        return;
    QList<VirtualTreeViewItem *> elements;
    QList<VirtualTreeViewItem *> folders;
    QStringList keys;
    for (QTreeWidgetItem *selected : selectedItems()) {
        auto *item = static_cast<VirtualTreeViewItem *>(selected);
        if (item->isFolder()) {
            // A selected folder stands for all the files collected from it. They come before the
            // folder in the list, and a file selected along with its folder is in the list twice.
            QList<VirtualTreeViewItem *> files;
            item->collectFileItems(files);
            elements += files;
            elements.append(item);
            folders.append(item);
        } else {
            elements.append(item);
        }
    }
    for (VirtualTreeViewItem *item : std::as_const(elements))
        if (!item->isFolder() && !keys.contains(item->key()))
            keys.append(item->key());

    bool confirmed = false;
    QStringList toDelete;
    for (const QString &key : std::as_const(keys)) {
        const QStringList pages = pagesUsingKey(key);
        // A file in use is deleted only when it is the sole key and the user agrees. Among several
        // keys the used ones are left out without a question, and the final report counts them.
        if (pages.isEmpty()) {
            toDelete.append(key);
        } else if (keys.size() == 1) {
            if (!askUsedElement(key, pages))
                return;
            // The answer just given covers the whole deletion, so the general question below is
            // skipped.
            confirmed = true;
            toDelete.append(key);
        }
    }
    if (!confirmed) {
        QString text = tr("confirm delete this element(s)?:") + QStringLiteral("<br>");
        if (keys.size() + folders.size() > 1) {
            if (!keys.isEmpty())
                text += QStringLiteral("<b>")
                        + (isImagesFolder() ? tr("%1 image(s)") : tr("%1 file(s)")).arg(keys.size())
                        + QStringLiteral("</b>");
            if (!folders.isEmpty())
                text += QStringLiteral("<br><b>") + tr("%1 folder(s)").arg(folders.size()) + QStringLiteral("</b>");
        }
        const int answer = StylizedMessageBox::showMessage(
            this, windowTitle(), text, tr("This element will be permanently deleted from the resource library."),
            QString(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
        if (answer != QDialogButtonBox::Ok)
            return;
    }

    // Many items go at once, so the flag is raised for the whole deletion and the selection is
    // handled once at the end. There must be no return before the flag is lowered again.
    m_selectionSignalsSuspended = true;
    QStringList diskErrors;
    int removed = deleteFiles(toDelete, &diskErrors);
    for (VirtualTreeViewItem *folder : std::as_const(folders)) {
        // Deleting files never deletes folder items; a folder may be inside
        // another selected one that is already gone.
        bool alive = false;
        // The pointer may belong to an item already deleted, so it is only compared with the
        // addresses still in the tree and not used until it has been found there.
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            if (*it == folder)
                alive = true;
        if (!alive)
            continue;
        // Empty subfolders go first, so a folder that holds nothing else becomes empty as well and
        // is removed. A folder that still holds a kept file stays.
        folder->removeEmptySubfolders();
        if (folder->childCount() == 0) {
            unlinkFolderItem(folder);
            ++removed;
        }
    }
    m_selectionSignalsSuspended = false;
    if (removed > 0)
        onItemSelectionChanged(true);

    // Only the size of the list is used: the items of the deleted files no longer exist.
    const int total = int(elements.size());
    QString report = (removed > 1 ? tr("%1/%2 elements was removed") : tr("%1/%2 element was removed"))
                         .arg(removed)
                         .arg(total);
    // A folder with three files, one of them in use, makes four elements. Two files go, so two are
    // reported as kept: the used file and the folder that still holds it.
    const int notRemoved = total - removed - int(diskErrors.size());
    if (notRemoved > 0)
        report += QStringLiteral("<br />")
                  + (notRemoved > 1 ? tr("%1 elements no removed because used in site")
                                    : tr("%1 element no removed because used in site"))
                        .arg(notRemoved);
    if (!diskErrors.isEmpty())
        report += QStringLiteral("<br />") + tr("%1 element(s) could not be deleted from the disk").arg(diskErrors.size());
    StylizedMessageBox::showMessage(this, windowTitle(), report, QString(), QString(), QDialogButtonBox::Ok);
}

// Deletes each file from the disk, then its references in the pages, its node and its tree item. A
// file the disk refuses keeps all of these. The result counts the keys whose file is gone,
// including files that were missing before.
int VirtualTreeView::deleteFiles(const QStringList &keys, QStringList *diskErrors)
{
    // No item stays current, so none of those deleted below is the current one.
    setCurrentItem(nullptr);
    setUpdatesEnabled(false);
    int count = 0;
    for (const QString &key : keys) {
        if (!isSafeResourceKey(key)) {
            // A refused key touches nothing on disk and is reported with the files that could not
            // be deleted.
            if (diskErrors)
                diskErrors->append(key);
            continue;
        }
        QFile file(m_rootFolder + key);
        // A file already missing counts as deleted.
        if (file.exists() && !file.remove()) {
            if (diskErrors)
                diskErrors->append(key);
            continue;
        }
        ++count;
        VirtualTreeViewItem *item = findItem(key);
        if (!item)
            continue;
        if (project() && isImagesFolder()) {
            ImageReference image(key);
            ProjectVisitor visitor;
            visitor.setupRemoveReference(&image);
            visitor.setProject(project());
            QSet<QString> pages;
            // The index drops the image and names the pages that held it, so only those are
            // visited. The file branch below has no such list and goes through all the pages.
            project()->referenceIndex().removeSource(key, &pages);
            for (const QString &id : std::as_const(pages))
                if (WebPageData *page = project()->page(id, true))
                    page->visit(&visitor);
        } else if (project() && isFilesFolder()) {
            ResourceReference resource(key);
            ProjectVisitor visitor;
            visitor.setupRemoveReference(&resource);
            visitor.setProject(project());
            project()->collectPages(&visitor);
        }
        // The node is found by its key alone. Once it is deleted the item must not be asked for
        // its node any more, so the item follows at once.
        removeNode(key);
        delete item;
    }
    setUpdatesEnabled(true);
    return count;
}

// Deletes the node through its parent, which owns it. False when no file has this key or the node
// found has no parent.
bool VirtualTreeView::removeNode(const QString &key)
{
    if (!m_virtualFolder)
        return false;
    VirtualDir *node = m_virtualFolder->findFile(key);
    if (!node || !node->parent())
        return false;
    return node->parent()->deleteChild(node);
}

// Removes a folder's node and then its item, which leaves the tree as it is deleted. Both callers
// first make sure that the item has no children left.
void VirtualTreeView::unlinkFolderItem(VirtualTreeViewItem *item)
{
    if (!item)
        return;
    if (VirtualDir *node = item->node())
        if (VirtualDir *parentNode = node->parent())
            parentNode->deleteChild(node);
    delete item;
}

// Looks for files that no page uses, asks, and deletes them together with the folders this leaves
// empty. Sorting is suspended from the start, so every way out after that has to resume it.
void VirtualTreeView::cleanObsoleteElements()
{
    if (m_readOnly || !m_virtualFolder || !checkPageSaved())
        return;
    suspendSorting();
    const QStringList names = m_virtualFolder->fileNames();
    QStringList obsolete;
    for (const QString &name : names) {
        // Images are looked up in the reference index, files by a link built from their name.
        // Without a site neither test runs, and nothing counts as obsolete.
        if (isImagesFolder() && project()) {
            if (!project()->referenceIndex().contains(name))
                obsolete.append(name);
        } else if (isFilesFolder() && project()) {
            HyperLink link;
            link.setType(4);
            link.setUrl(name);
            if (!project()->linkInUse(link))
                obsolete.append(name);
        }
    }
    if (obsolete.isEmpty()) {
        // Sorting is resumed before the message opens, so the tree is in order while the user
        // reads it.
        resumeSorting();
        StylizedMessageBox::showMessage(this, windowTitle(), tr("no obsolete elements"), QString(), QString(),
                                        QDialogButtonBox::Ok);
        return;
    }
    const int answer = StylizedMessageBox::showInfo(
        this, windowTitle(), tr("found %1 obsolete elements, confirm delete this ?").arg(obsolete.size()),
        tr("If you click on \"yes\", the elements will be permanently deleted."), QString(),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
    if (answer != QDialogButtonBox::Yes) {
        resumeSorting();
        return;
    }
    // No error list is passed, so a file the disk refused only lowers the number reported at the
    // end.
    const int removed = deleteFiles(obsolete);
    // Runs from the last item to the first because unlinkFolderItem shortens the list: after item
    // 2 is removed, the old item 3 takes its place, and a forward loop would step over it.
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        auto *item = static_cast<VirtualTreeViewItem *>(topLevelItem(i));
        if (!item->isFolder())
            continue;
        // This applies to each top-level folder, so one that was empty before the cleaning goes
        // too.
        item->removeEmptySubfolders();
        if (item->childCount() == 0)
            unlinkFolderItem(item);
    }
    resumeSorting();
    onItemSelectionChanged(true);
    StylizedMessageBox::showMessage(this, windowTitle(), tr("%1 obsolete elements was removed").arg(removed), QString(),
                                    QString(), QDialogButtonBox::Ok);
}
