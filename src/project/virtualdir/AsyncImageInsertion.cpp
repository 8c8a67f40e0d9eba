/*
 * Brings pictures into a site's folder and lists them in its virtual folder tree, from files or
 * from image data in a drop. Files are queued as records and handled one after the other by a
 * worker thread, which loads each within the size limit, writes it under a free name, then looks
 * for an identical file already listed. Image data is inserted during construction instead. The
 * worker adds finished records to a list that exec() polls for progress, and a mutex guards that
 * list and the stop flag. The tree itself has no lock here, so nothing else may touch it during a
 * batch.
 */
#include "project/virtualdir/AsyncImageInsertion.h"

#include "core/files/CheckedSave.h"

#include "core/files/FileSystemUtil.h"
#include "core/image/AsynchronousImage.h"
#include "core/image/ImageFormats.h"
#include "core/image/ImageLoadRequest.h"
#include "core/image/ImageProcessingRequest.h"
#include "core/modal/ModalSeam.h"
#include "core/platform/PlatformFunctions.h"
#include "project/settings/ApplicationSettings.h"
#include "project/virtualdir/VirtualDir.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>
#include <QMutexLocker>
#include <QPushButton>
#include <QUrl>

namespace {

// Counts characters after escaping, where one space already takes three; an extension is not
// included in the count.
constexpr int maxNormalizedBaseLength = 100;

// Empty when Qt recognises no picture in the file.
QString imageFormatOfFile(const QString &path)
{
    return QString::fromLatin1(QImageReader::imageFormat(path)).toLower();
}

} // namespace

// The root is kept as a plain pointer and must outlive this object. One number bounds both sides,
// so a limit of 1024 gives a box of 1024 by 1024.
AsyncImageInsertion::AsyncImageInsertion(QObject *parent, const QVector<InfoInsertion> &items,
                                         VirtualDir *root)
    : QThread(parent)
    , m_items(items)
    , m_root(root)
{
    const int limit = ApplicationSettings::instance().maxImportSize();
    m_sizeLimit = QSize(limit, limit);
}

// Files are only queued here and wait for the thread, while image data is inserted before the
// constructor returns, possibly after a format dialog.
AsyncImageInsertion::AsyncImageInsertion(QObject *parent, const QMimeData *data, const QString &folder,
                                         const QString &virtualFolderPattern, VirtualDir *root,
                                         QWidget *dialogParent)
    : AsyncImageInsertion(parent, {}, root)
{
    m_mimeData = data;
    m_dataFolder = folder;
    const QStringList files = imageFilesOf(data);
    if (!files.isEmpty()) {
        // One virtual folder serves the whole batch, named after the first file's folder even when
        // other files come from elsewhere.
        const QString virtualFolder = batchFolderName(virtualFolderPattern, files.first());
        for (const QString &file : files) {
            InfoInsertion record;
            record.sourcePath = file;
            record.virtualFolder = virtualFolder;
            record.folder = folder;
            m_items.append(record);
        }
        return;
    }
    // Files take precedence over image data carried in the same drop.
    if (data && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        InfoInsertion record;
        record.virtualFolder = QStringLiteral("/");
        // No lock is needed: the thread has not started yet.
        if (insertImageData(dialogParent, image, record))
            m_results.append(record);
    }
}

// Asking for the stop first keeps the wait down to the picture in progress instead of the rest of
// the queue.
AsyncImageInsertion::~AsyncImageInsertion()
{
    // A thread object is never destroyed while it runs.
    stopTask();
    wait();
}

// Hands out a copy made under the lock, so the caller can read it while the worker goes on
// appending.
QVector<InfoInsertion> AsyncImageInsertion::results() const
{
    QMutexLocker lock(&m_mutex);
    return m_results;
}

// Counts finished records, failed and reused ones included, which is what the progress display
// needs.
int AsyncImageInsertion::insertedCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_results.size());
}

bool AsyncImageInsertion::isStopped() const
{
    QMutexLocker lock(&m_mutex);
    return m_stop;
}

// Takes effect between two pictures, not within one. The flag is not reset, so a stopped object
// stays stopped.
void AsyncImageInsertion::stopTask()
{
    QMutexLocker lock(&m_mutex);
    m_stop = true;
}

bool AsyncImageInsertion::acceptsMimeData(const QMimeData *data)
{
    if (!data)
        return false;
    return !imageFilesOf(data).isEmpty() || data->hasImage();
}

// Keeps the order of the drop. Links that are not local give an empty path, and folders fail
// isFile(); both are passed over, as are files Qt does not recognise as pictures.
QStringList AsyncImageInsertion::imageFilesOf(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        const QString path = url.toLocalFile();
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        if (!QImageReader::imageFormat(path).isEmpty())
            files.append(path);
    }
    return files;
}

// Turns a name into plain ASCII that needs no escaping in a link. "my photo.v2.jpg" is first
// escaped to "my%20photo.v2.jpg", then "%" becomes "_", and the dots of the base follow:
// "my_20photo_v2.jpg".
QString AsyncImageInsertion::normalizeFileName(const QString &name)
{
    QString text = QString::fromLatin1(QUrl::toPercentEncoding(name));
    text.replace(QLatin1Char('%'), QLatin1Char('_'));
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension: ".png" is treated as a bare name and ends
    // up as "_.png".
    if (dot >= 1) {
        QString base = text.left(dot).left(maxNormalizedBaseLength);
        const QString extension = text.mid(dot);
        if (extension.toLower() != QLatin1String(".php"))
            base.replace(QLatin1Char('.'), QLatin1Char('_'));
        text = base + extension;
    } else {
        text = text.left(maxNormalizedBaseLength);
    }
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('.')))
        text.prepend(QLatin1Char('_'));
    return text;
}

QString AsyncImageInsertion::batchFolderName(const QString &pattern, const QString &firstFile)
{
    // arg() needs a place marker, so a fixed name is returned as it is.
    if (!pattern.contains(QLatin1String("%1")))
        return pattern;
    // The user finds the batch under the name of the folder it came from
    // ("Image import (Holidays)"), not under a number made from its path.
    const QString folderPath = QDir::cleanPath(QFileInfo(firstFile).absolutePath());
    const QString name = QFileInfo(folderPath).fileName();
    if (!name.isEmpty())
        return pattern.arg(name);
    // A root has no name: its path, without separators, stands for it
    // ("C:" on Windows, nothing on Unix).
    return pattern.arg(QString(folderPath).remove(QLatin1Char('/')));
}

// Returns the name of a listed file with the same bytes as the new one, or an empty string. The
// checksum merely narrows the search: with 16 bits, different files can share one, so the bytes
// decide. The new file must not be listed yet, or it could match itself and be removed.
QString AsyncImageInsertion::findIdenticalResource(VirtualDir *root, InfoInsertion &record,
                                                   quint16 checksum, bool removeIfIdentical)
{
    if (!root)
        return QString();
    QList<VirtualDir *> candidates;
    root->filesWithCrc(candidates, checksum);
    // Files listed before their checksum was known carry 0: their bytes decide too.
    if (checksum != 0)
        root->filesWithCrc(candidates, 0);
    const QFileInfo destination(record.destinationPath);
    if (!destination.isFile())
        return QString();
    const qint64 size = destination.size();
    for (const VirtualDir *node : std::as_const(candidates)) {
        const QString name = node->fileName();
        // Keys come from a stored file: only a plain name of the folder is compared.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
            || name == QLatin1String("..") || name == QLatin1String("."))
            continue;
        // Joined without a separator, so record.folder must already end with a slash.
        const QString candidate = record.folder + name;
        // The size test is cheap and spares most byte comparisons. A listed file that is missing
        // has size 0 and so drops out against a new file that is not empty.
        if (QFileInfo(candidate).size() != size || !FileSystemUtil::equalFiles(record.destinationPath, candidate))
            continue;
        // The new copy goes and the listed file stays; destinationPath then names a file that no
        // longer exists.
        if (removeIfIdentical)
            QFile::remove(record.destinationPath);
        return name;
    }
    return QString();
}

// True means a new entry was added. False covers both a failure and a reused file, so callers must
// look at record.reused to tell them apart.
bool AsyncImageInsertion::insertImageFile(VirtualDir *root, InfoInsertion &record, const QString &virtualPath,
                                          bool removeIfIdentical)
{
    record.reused = false;
    if (!root)
        return false;
    // The checksum can be taken from another file than the one written, when the record names one.
    const QString identified = record.checksumPath.isEmpty() ? record.destinationPath : record.checksumPath;
    quint16 checksum = 0;
    if (!FileSystemUtil::fileChecksum(identified, checksum)) {
        qDebug() << "computeCRC error" << identified;
        return false;
    }
    const QString existing = findIdenticalResource(root, record, checksum, removeIfIdentical);
    if (!existing.isEmpty()) {
        record.fileName = existing;
        record.reused = true;
        return false;
    }
    // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole path as the name.
    const QString name = record.destinationPath.mid(record.destinationPath.lastIndexOf(QLatin1Char('/')) + 1);
    if (!root->addFile(virtualPath, name, false, checksum))
        return false;
    record.fileName = name;
    return true;
}

// Takes one record from source file to tree entry. Each way out passes through finishImport(), so
// the record always carries a name and a failed flag for the results list.
QString AsyncImageInsertion::importImage(InfoInsertion &record)
{
    // Both folders are later joined to names by plain concatenation, hence the closing slash.
    if (!record.virtualFolder.isEmpty() && !record.virtualFolder.endsWith(QLatin1Char('/')))
        record.virtualFolder += QLatin1Char('/');
    if (!record.folder.isEmpty() && !record.folder.endsWith(QLatin1Char('/')))
        record.folder += QLatin1Char('/');
    QString folderError;
    if (!FileSystemUtil::createPathFolders(record.folder, &folderError)) {
        qWarning().noquote() << "image not imported:" << folderError;
        // Nothing was written, but finishImport() takes the reported name from this path.
        record.destinationPath = record.folder + QFileInfo(record.sourcePath).fileName();
        record.error = folderError;
        return finishImport(record, false);
    }

    // The format comes from what Qt detects in the source, not from the name's extension, so a
    // misnamed picture still gets a matching one.
    const QString outputFormat = webImageFormat(imageFormatOfFile(record.sourcePath));
    const QString extension = imageFormatExtension(outputFormat);

    const QFileInfo source(record.sourcePath);
    QString name = normalizeFileName(source.fileName());
    if (!name.startsWith(ApplicationSettings::filePrefix()))
        name.prepend(ApplicationSettings::filePrefix());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The source's extension is dropped here, and uniqueFileName() receives the output format's
    // instead.
    const QString base = dot < 0 ? name : name.left(dot);
    // Keys of the virtual folder whose file is missing are taken too: a new
    // file never slips under an existing entry.
    const QStringList keys = m_root ? m_root->fileNames() : QStringList();
    const QString unique = FileSystemUtil::uniqueFileName(record.folder, base, extension, &keys);
    // The user's own file name, not the normalised one, becomes the last part of the virtual path.
    record.sourceName = source.fileName();
    record.destinationPath = record.folder + unique;

    ImageLoadRequest request(record.sourcePath);
    request.setKeepAspectRatio(true);
    request.setTargetArea(m_sizeLimit);
    request.setComputeChecksum(true);
    request.setOutputFlag(true);
    request.setCopyUnchangedSource(true);
    request.setMakePixmap(false);
    const QByteArray format = outputFormat.toLatin1();
    request.setOutput(record.destinationPath, format.constData(), outputFormat == QLatin1String("png") ? 0 : 100);

    AsynchronousImage loader;
    const QImage image = loader.loadNow(request);
    // The error text stays empty on purpose: tellFailures() reads that as a picture that cannot be
    // read.
    if (image.isNull())
        return finishImport(record, false);
    // Read, but refused by the disk (full, read-only, failing): the user is
    // told why, not left with a picture that simply is not there.
    const QString writeError = lastOutputError();
    // A missing file counts as a failure even when no write error was reported.
    if (!writeError.isEmpty() || !QFileInfo(record.destinationPath).isFile()) {
        record.error = writeError.isEmpty() ? tr("the picture was not written") : writeError;
        return finishImport(record, false);
    }
    // A GIF is copied unchanged: the file keeps the source's own size.
    record.size = outputFormat == QLatin1String("gif") ? loader.request().sourceSize() : image.size();
    return finishImport(record, true);
}

// Last step of an import, with or without success. For a reused picture insertImageFile() has
// already set the listed file's name, so it is replaced only when a new entry was added.
QString AsyncImageInsertion::finishImport(InfoInsertion &record, bool loaded)
{
    if (loaded) {
        if (insertImageFile(m_root, record, record.virtualFolder + record.sourceName, true))
            record.fileName = QFileInfo(record.destinationPath).fileName();
        record.failed = false;
    } else {
        record.fileName = QFileInfo(record.destinationPath).fileName();
        record.failed = true;
    }
    return record.fileName;
}

// Codes the picture into a new file and lists it. False means nothing was inserted: no picture, no
// format, a cancelled choice or a failed write.
bool AsyncImageInsertion::insertImageData(QWidget *parent, const QImage &image, InfoInsertion &record)
{
    if (image.isNull())
        return false;
    const QStringList formats = ApplicationSettings::writableImageFormats();
    const ImageImportSettings &settings = ApplicationSettings::instance().imageSettings();
    QString format = settings.dropFormat().toUpper();
    if (format.isEmpty())
        format = QStringLiteral("JPEG");
    if (settings.openDialogOnDrop()) {
        QStringList retained;
        QString message = tr("choose format of image");
        for (const QString &candidate : formats) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            const QByteArray name = candidate.toLatin1();
            // Each format is really coded, both to drop those that fail or give no bytes and to
            // show the true size in the question.
            if (!image.save(&buffer, name.constData(), 100) || bytes.isEmpty())
                continue;
            retained.append(candidate);
            message += tr("format=%1 size=%2").arg(candidate, FileSystemUtil::sizeToString(bytes.size()));
        }
        if (retained.isEmpty())
            return false;
        // With a single usable format there is nothing to ask.
        if (retained.size() == 1) {
            format = retained.first();
        } else {
            QMessageBox box(parent);
            box.setWindowTitle(tr("title paste image"));
            box.setText(message);
            for (const QString &candidate : std::as_const(retained)) {
                QPushButton *button = box.addButton(tr("Format %1").arg(candidate), QMessageBox::AcceptRole);
                // The button's text is translated, so the format travels in the object name and is
                // read back from there after the click.
                button->setObjectName(candidate);
            }
            box.addButton(QMessageBox::Cancel);
            ModalSeam::exec(&box, QStringLiteral("AsyncImageInsertion.format"));
            QAbstractButton *clicked = box.clickedButton();
            // Cancel and a closed box both leave the format empty, which ends the insertion just
            // below.
            format = clicked && retained.contains(clicked->objectName()) ? clicked->objectName() : QString();
        }
    }
    if (format.isEmpty())
        return false;

    QString folder = m_dataFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString folderError;
    if (!FileSystemUtil::createPathFolders(folder, &folderError)) {
        qWarning().noquote() << "image not imported:" << folderError;
        return false;
    }
    const QString extension = imageFormatExtension(format);
    // Names listed in the tree count as taken even when their file is gone, as in importImage().
    const QStringList keys = m_root ? m_root->fileNames() : QStringList();
    const QString name = FileSystemUtil::uniqueFileName(folder, ApplicationSettings::filePrefix() + QStringLiteral("import"),
                                                        extension, &keys);
    const QString path = folder + name;
    const QByteArray formatName = format.toLatin1();
    // Coded in memory, then written whole under its name: on a full disk
    // nothing is left in the site's folder.
    QByteArray coded;
    QBuffer buffer(&coded);
    buffer.open(QIODevice::WriteOnly);
    // PNG loses nothing at any setting: in Qt the number only steers compression, 0 giving the
    // strongest. Other formats are coded at their best quality, 100.
    if (!image.save(&buffer, formatName.constData(),
                    format.compare(QLatin1String("PNG"), Qt::CaseInsensitive) == 0 ? 0 : 100))
        return false;
    QString writeError;
    if (!CheckedSave::writeFile(path, coded, &writeError)) {
        qWarning().noquote() << "image not imported:" << writeError;
        ModalSeam::message(parent, ModalQuestion::Warning, tr("title paste image"),
                           tr("The picture could not be written in the site's folder, so it was not pasted: %1.<br>"
                              "Make room on the disk that holds your sites (or make it writable again), then "
                              "paste it again.")
                               .arg(writeError.toHtmlEscaped()),
                           ModalQuestion::Ok, ModalQuestion::Ok, QStringLiteral("AsyncImageInsertion.notWritten"));
        return false;
    }

    record.size = image.size();
    // Pasted data has no source file, so the written file stands in for it.
    record.sourcePath = path;
    record.destinationPath = path;
    record.folder = folder;
    // The name shown in the tree goes without the prefix that the file on disk carries.
    record.sourceName = name.mid(ApplicationSettings::filePrefix().size());
    insertImageFile(m_root, record, record.sourceName, true);
    // After a reuse the record already names the listed file, and the one written here has been
    // removed.
    if (!record.reused)
        record.fileName = name;
    return true;
}

// True when there was something to tell. All failures go into one message, so a large batch does
// not open a box for each.
bool AsyncImageInsertion::tellFailures(QWidget *parent, const QVector<InfoInsertion> &results)
{
    QStringList lines;
    for (const InfoInsertion &record : results) {
        if (!record.failed)
            continue;
        // Names and reasons are escaped because the lines are joined with HTML breaks; a "<" in a
        // file name would otherwise be taken as markup.
        const QString name = QFileInfo(record.sourcePath).fileName().toHtmlEscaped();
        lines << (record.error.isEmpty() ? tr("%1: it cannot be read as a picture").arg(name)
                                         : name + QStringLiteral(": ") + record.error.toHtmlEscaped());
    }
    if (lines.isEmpty())
        return false;
    ModalSeam::message(parent, ModalQuestion::Warning, tr("title paste image"),
                       tr("These pictures could not be imported:<br>%1<br>Make room on the disk that holds your sites "
                          "(or make it writable again) for those the disk refused, then import them again.")
                           .arg(lines.join(QStringLiteral("<br>"))),
                       ModalQuestion::Ok, ModalQuestion::Ok, QStringLiteral("AsyncImageInsertion.notImported"));
    return true;
}

void AsyncImageInsertion::run()
{
    processAll();
}

// Also usable without the thread. A picture that fails is recorded like the others and does not
// end the batch.
bool AsyncImageInsertion::processAll()
{
    // A drop without files was dealt with in the constructor, so its outcome is simply reported.
    if (m_mimeData && m_items.isEmpty())
        return insertedCount() > 0;
    for (const InfoInsertion &input : std::as_const(m_items)) {
        InfoInsertion record = input;
        importImage(record);
        {
            // The inner block frees the mutex before isStopped() locks it again; QMutex is not
            // recursive, so holding it would hang the worker.
            QMutexLocker lock(&m_mutex);
            m_results.append(record);
        }
        // Tested after the record is stored, so a stop never loses a finished picture.
        if (isStopped())
            break;
    }
    return true;
}

// Runs the batch behind a progress box and returns when the worker has ended. False means an empty
// queue or a stop by the user; failed pictures do not change the result and are found in
// results().
bool AsyncImageInsertion::exec(QWidget *parent)
{
    // Image data inserted by the constructor leaves nothing to run.
    if (insertedCount() > 0)
        return true;
    if (m_items.isEmpty())
        return false;

    QMessageBox box(parent);
    box.setStandardButtons(QMessageBox::Close);
    box.setWindowTitle(tr("title paste image"));
    // The tree the batch goes into takes no input while the worker changes
    // its virtual folder: the box is modal, though not run by exec().
    box.setWindowModality(Qt::ApplicationModal);
    // The slot runs in the thread this object lives in, not in the worker, and merely sets the
    // flag.
    connect(box.button(QMessageBox::Close), &QAbstractButton::clicked, this, &AsyncImageInsertion::stopTask);
    const bool showBox = ModalSeam::onUserInterfaceThread();
    if (showBox)
        box.show();

    start(QThread::InheritPriority);
    int i = 0;
    while (isRunning()) {
        // i is the number of finished records, so with 1 of 3 done the box shows the second file
        // as "2/3". Once all are done, i equals the size and the text is left alone.
        if (i < m_items.size())
            box.setText(tr("Load image (%1/%2) '%3'")
                            .arg(i + 1)
                            .arg(m_items.size())
                            .arg(QFileInfo(m_items.at(i).sourcePath).fileName()));
        const int count = insertedCount();
        // Events are handled in slices of 50 ms so that Close can be clicked; the wait ends with a
        // new record, the end of the thread or a stop.
        while (insertedCount() <= count && isRunning() && !isStopped())
            waitProcessingEvents(50);
        if (isStopped())
            break;
        // Read again rather than incremented, since several small pictures can finish within one
        // slice.
        i = insertedCount();
    }
    box.hide();
    // After Close the worker finishes the picture in progress on its own.
    // This thread never blocks on it: the window keeps painting while the
    // user's input waits (the worker still changes the virtual folder).
    if (isRunning()) {
        QEventLoop ending;
        connect(this, &QThread::finished, &ending, &QEventLoop::quit);
        // Tested again after connecting: had the thread ended just before, its signal would be
        // missed and the loop would never quit.
        if (isRunning())
            ending.exec(QEventLoop::ExcludeUserInputEvents);
    }
    wait(); // the thread has ended: returns at once
    // The flag decides, not the count: a Close during the last picture is still reported as an
    // abort.
    if (!isStopped())
        return true;
    const QString message = tr("Abort by user, %1 image loaded !").arg(insertedCount());
    ModalSeam::message(parent, ModalQuestion::Information, tr("title paste image"), message, ModalQuestion::Ok,
                       ModalQuestion::Ok, QStringLiteral("AsyncImageInsertion.abort"));
    return false;
}

#include "moc_AsyncImageInsertion.cpp"
