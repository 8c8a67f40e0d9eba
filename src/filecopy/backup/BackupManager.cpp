#include "filecopy/backup/BackupManager.h"

#include "core/files/CheckedSave.h"
#include "core/files/FolderSwap.h"
#include "core/files/TemporaryNames.h"

#include "filecopy/backup/ArchiveEntryName.h"
#include "filecopy/backup/ConnexionSettingsFile.h"
#include "filecopy/backup/PartPaths.h"
#include "filecopy/backup/WrittenArchiveCheck.h"
#include "core/files/FileSystemUtil.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr int BlockSize = 4096;
constexpr int ZipInternalError = -104;

bool isThumbsDb(const QString &name)
{
    return name.contains(QLatin1String("Thumbs.db"), Qt::CaseInsensitive);
}

bool replacePath(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString withoutSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The folder a restore will be made in may not exist yet: its disk is the
// one of its nearest existing parent.
QString nearestExistingFolder(QString path)
{
    while (!QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

// The connection settings hold the enciphered hosting password.
bool holdsConnexionSettings(const QString &path)
{
    return QFileInfo(path).fileName() == ConnexionSettingsFile::fileName();
}

// Pushes what was written to 'file' onto the disk and closes it: empty when
// all of the 'written' bytes arrived, otherwise what failed. A full disk may
// only show here: the file buffers the last writes, and the zip library
// neither flushes them nor looks at the outcome.
QString finishArchiveFile(QFile &file, qint64 written)
{
    bool ok = file.flush();
#ifdef Q_OS_UNIX
    ok = ::fsync(file.handle()) == 0 && ok;
#endif
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    const qint64 onDisk = QFileInfo(file.fileName()).size();
    if (onDisk != written)
        return QStringLiteral("only %1 of %2 bytes reached the disk").arg(onDisk).arg(written);
    if (!ok)
        return QStringLiteral("the last bytes could not be written");
    return {};
}

} // namespace

BackupManager::BackupManager(const QString &source, const QString &target, int mode, QObject *parent)
    : QThread(parent)
{
    setMode(mode);
    setSource(source);
    setTarget(target);
}

BackupManager::BackupManager(QObject *parent, int mode)
    : BackupManager(QString(), QString(), mode, parent)
{
}

BackupManager::~BackupManager()
{
    // Never destroy a running thread: stop the task, release a waiting
    // question, and wait for the body to end.
    m_aborted.storeRelease(1);
    m_userAnswer.storeRelease(0);
    m_waitingForAnswer.storeRelease(0);
    blockSignals(true);
    wait();
}

void BackupManager::setMode(int mode)
{
    QMutexLocker locker(&m_mutex);
    m_mode = mode;
}

int BackupManager::mode() const
{
    QMutexLocker locker(&m_mutex);
    return m_mode;
}

void BackupManager::setSource(const QString &source)
{
    QMutexLocker locker(&m_mutex);
    m_source = source;
    if (m_mode == 0 && !m_source.isEmpty() && !m_source.endsWith(QLatin1Char('/')))
        m_source += QLatin1Char('/');
}

QString BackupManager::source() const
{
    QMutexLocker locker(&m_mutex);
    return m_source;
}

void BackupManager::setTarget(const QString &target)
{
    QMutexLocker locker(&m_mutex);
    m_target = target;
    if (m_mode == 1 && !m_target.isEmpty() && !m_target.endsWith(QLatin1Char('/')))
        m_target += QLatin1Char('/');
}

QString BackupManager::target() const
{
    QMutexLocker locker(&m_mutex);
    return m_target;
}

void BackupManager::abort()
{
    m_aborted.storeRelease(1);
}

bool BackupManager::isAborted() const
{
    return m_aborted.loadAcquire() != 0;
}

bool BackupManager::isCorrupted() const
{
    return m_corrupted.loadAcquire() != 0;
}

void BackupManager::setUserConfirmation(bool answer)
{
    m_userAnswer.storeRelease(answer ? 1 : 0);
    m_waitingForAnswer.storeRelease(0);
}

void BackupManager::setKeptFolders(const QStringList &names)
{
    QMutexLocker locker(&m_mutex);
    m_keptFolders = names;
}

void BackupManager::setExcludedPathPart(const QString &part)
{
    QMutexLocker locker(&m_mutex);
    m_excludedPathPart = part;
}

QString BackupManager::archiveRootFolder() const
{
    QMutexLocker locker(&m_mutex);
    return m_archiveRootFolder;
}

void BackupManager::start(Priority priority)
{
    // A new task forgets the previous one's abort here, before its thread
    // exists: an abort that comes at any time after this line stops it.
    m_aborted.storeRelease(0);
    m_corrupted.storeRelease(0);
    QThread::start(priority);
}

void BackupManager::setStartHook(std::function<void(BackupManager *)> hook)
{
    startHook() = std::move(hook);
}

std::function<void(BackupManager *)> &BackupManager::startHook()
{
    static std::function<void(BackupManager *)> hook;
    return hook;
}

void BackupManager::run()
{
    if (startHook())
        startHook()(this);
    bool result = false;
    switch (isAborted() ? -1 : mode()) {
    case 0:
        result = zipTask();
        break;
    case 1:
        result = unzipTask();
        break;
    default:
        break;
    }
    emit taskFinished(result);
}

bool BackupManager::askUser(const QString &question)
{
    m_userAnswer.storeRelease(0);
    m_waitingForAnswer.storeRelease(1);
    emit requestUserConfirmation(question);
    // Poll for the answer; an abort (or the owner's destruction) ends the wait.
    while (m_waitingForAnswer.loadAcquire() && !isAborted())
        QThread::msleep(10);
    if (m_userAnswer.loadAcquire() == 0 || isAborted()) {
        m_aborted.storeRelease(1);
        return false;
    }
    return true;
}

QStringList BackupManager::walk(const QString &folder, const QString &skippedFile, const QString &root) const
{
    const QString top = root.isEmpty() ? folder : root;
    QString excluded;
    QStringList kept;
    {
        QMutexLocker locker(&m_mutex);
        excluded = m_excludedPathPart;
        kept = m_keptFolders;
    }
    QStringList files;
    // Dot-files belong to a site (".htaccess") and are kept. Links are never
    // followed (a link could lead out of the site or into a loop), and special
    // files (FIFOs, sockets, devices) are never opened.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
        QDir::Name | QDir::DirsFirst);
    QStringList own;
    for (const QFileInfo &entry : entries) {
        // What a writer was cut in (a kill, a refused call) is not the site's:
        // a restore would bring it back for good.
        if (entry.isSymLink() || TemporaryNames::isWriteTemporary(entry.fileName()))
            continue;
        const QString path = entry.absoluteFilePath();
        if (entry.isDir()) {
            const QString relative = path.mid(top.size());
            QString below = relative;
            while (below.startsWith(QLatin1Char('/')))
                below.remove(0, 1);
            const bool keptFolder = std::any_of(kept.cbegin(), kept.cend(), [&below](const QString &name) {
                return below == name || below.startsWith(name + QLatin1Char('/'));
            });
            if (!excluded.isEmpty() && !keptFolder && relative.contains(excluded, Qt::CaseInsensitive))
                continue;
            files += walk(path, skippedFile, top);
        } else if (entry.isFile()) {
            if (path != skippedFile)
                own << path;
        }
    }
    return files + own;
}

bool BackupManager::checkEndpoints(const QString &source, const QString &target,
                                   const QString &missingSource)
{
    if (source.isEmpty()) {
        emit error(tr("Source is empty"));
        return false;
    }
    if (target.isEmpty()) {
        emit error(tr("Target is empty"));
        return false;
    }
    if (source == target) {
        emit error(tr("Source and Target are equal"));
        return false;
    }
    if (!QFileInfo::exists(source)) {
        emit error(missingSource);
        return false;
    }
    return true;
}

bool BackupManager::zipTask()
{
    const QString source = this->source();
    const QString target = this->target();
    if (!checkEndpoints(source, target, tr("Source path don't exists")))
        return false;
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        if (!askUser(tr("The file %1 already exists, do you want to overwrite it ?").arg(target)))
            return false;
        if (targetInfo.isDir() && !targetInfo.isSymLink()) {
            emit error(tr("Can't remove file"));
            return false;
        }
    } else if (!QDir().mkpath(targetInfo.absolutePath())) {
        emit error(tr("Can't create parent path"));
        return false;
    }

    const QStringList list = walk(QDir(source).absolutePath(), targetInfo.absoluteFilePath());

    // The new archive is written beside the target and takes its place only
    // once complete and read back: a failed run leaves the old archive as it
    // was. An archive that carries the connection settings stays private.
    const bool ownerOnly = std::any_of(list.cbegin(), list.cend(), holdsConnexionSettings);
    // What a killed backup of this archive left beside it goes first.
    for (const QString &stale : PartPaths::removeStale(targetInfo.absoluteFilePath()))
        emit message(tr("Can't remove the unfinished file %1").arg(stale));
    QFile part;
    if (!PartPaths::createFile(part, targetInfo.absoluteFilePath(), ownerOnly)) {
        emit error(tr("Can't create parent path"));
        return false;
    }
    struct PartGuard {
        QFile &file;
        bool keep = false;
        ~PartGuard()
        {
            if (keep)
                return;
            file.close();
            QFile::remove(file.fileName());
        }
    } guard{part};

    // The archive writes through our own file, which outlives the zip
    // object's close: only then are the last bytes flushed and checked.
    QuaZip archive(&part);
    archive.setAutoClose(false);
    archive.setUtf8Enabled(true);
    // Zip64 lifts the 4 GB limits; an archive without entries is written
    // without it, as zip64 readers refuse an empty zip64 directory.
    const bool hasEntries = std::any_of(list.cbegin(), list.cend(), [](const QString &path) {
        return !isThumbsDb(QFileInfo(path).fileName());
    });
    archive.setZip64Enabled(hasEntries);
    if (!archive.open(QuaZip::mdCreate)) {
        emit error(QStringLiteral("mZip.open(): %1").arg(archive.getZipError()));
        return false;
    }
    m_progressTotal = int(list.size()) - 1;
    const QString rootName = QDir(source).dirName();
    QList<WrittenArchiveCheck::Entry> written;
    for (int i = 0; i < list.size(); ++i) {
        const QString &path = list.at(i);
        emit zipFileStarted(path);
        const bool ok = zipFile(archive, path, rootName, written);
        emit zipFileFinished(path, ok);
        emit progressChanged(i, m_progressTotal);
        if (!ok || isAborted()) {
            archive.close();
            return false;
        }
    }
    archive.close();
    if (archive.getZipError() != 0) {
        emit error(QStringLiteral("mZip.close(): %1").arg(archive.getZipError()));
        return false;
    }
    // The zip library wrote its end records last: where they end is the size
    // the archive must have on the disk.
    const QString unwritten = finishArchiveFile(part, part.pos());
    if (!unwritten.isEmpty()) {
        emit error(tr("Can't write the archive: %1").arg(unwritten));
        return false;
    }

    // Read everything back before the new archive replaces anything.
    const QString unreadable = WrittenArchiveCheck::problem(part.fileName(), written);
    if (!unreadable.isEmpty()) {
        m_corrupted.storeRelease(1);
        emit error(tr("The new archive can't be read back: %1").arg(unreadable));
        return false;
    }

    if (!replacePath(part.fileName(), targetInfo.absoluteFilePath())) {
        emit error(tr("Can't remove file"));
        return false;
    }
    guard.keep = true;
    // The archive is whole under its name, but until its folder is on the
    // disk a power cut can take the name back: the backup is not confirmed.
    if (!CheckedSave::syncFolder(targetInfo.absolutePath())) {
        emit error(tr("Can't write the archive: %1")
                       .arg(qt_error_string(errno) + QStringLiteral(" (") + targetInfo.fileName() + QLatin1Char(')')));
        return false;
    }
    return true;
}

bool BackupManager::zipFile(QuaZip &archive, const QString &filePath, const QString &rootName,
                            QList<WrittenArchiveCheck::Entry> &written)
{
    if (isThumbsDb(QFileInfo(filePath).fileName()))
        return true;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        emit error(QStringLiteral("zipFile:iFile.open(): %1").arg(file.errorString()));
        return false;
    }
    const QString relative = QDir(source()).relativeFilePath(filePath);
    const QString entryName = rootName + QLatin1Char('/') + relative;
    QuaZipFile entry(&archive);
    if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(entryName, filePath), nullptr, 0, 8, -1, false, -15, 8,
                    0)) {
        emit error(QStringLiteral("zipFile:zFile.open(): %1").arg(entry.getZipError()));
        return false;
    }
    char buffer[BlockSize];
    WrittenArchiveCheck::Entry fed{entryName, 0, 0};
    while (!file.atEnd()) {
        const qint64 got = file.read(buffer, BlockSize);
        if (got < 0) {
            emit error(QStringLiteral("zipFile:iFile.read(): %1").arg(file.errorString()));
            entry.close();
            return false;
        }
        if (got == 0)
            break;
        fed.size += got;
        fed.crc = WrittenArchiveCheck::crc32(fed.crc, buffer, got);
        if (entry.write(buffer, got) != got) {
            emit error(QStringLiteral("zipFile:zFile.write(): %1").arg(ZipInternalError));
            entry.close();
            return false;
        }
        if (entry.getZipError() != 0) {
            emit error(QStringLiteral("zipFile:zFile.write(): %1").arg(entry.getZipError()));
            entry.close();
            return false;
        }
        if (isAborted()) {
            entry.close();
            return false;
        }
    }
    entry.close();
    if (entry.getZipError() != 0) {
        emit error(QStringLiteral("zipFile:zFile.close(): %1").arg(entry.getZipError()));
        return false;
    }
    written << fed;
    return true;
}

bool BackupManager::unzipTask()
{
    const QString source = this->source();
    const QString target = this->target();
    if (!checkEndpoints(source, target, tr("Source file not exists")))
        return false;

    QuaZip archive(source);
    // Names without the UTF-8 flag come from Windows programs, the earlier
    // versions of this one among them: read them in the Windows code page.
    archive.setFileNameCodec("Windows-1252");
    if (!archive.open(QuaZip::mdUnzip)) {
        emit error(QStringLiteral("mZip.open(): %1").arg(archive.getZipError()));
        return false;
    }

    // Every entry name is checked before anything is written, and the sizes
    // the entries declare are added up: the zip library never reads an entry
    // beyond its declared size, so their sum bounds what the restore writes.
    QStringList names;
    quint64 declared = 0;
    for (bool more = archive.goToFirstFile(); more; more = archive.goToNextFile()) {
        const QString stored = archive.getCurrentFileName();
        const QString name = ArchiveEntryName::checked(stored);
        if (name.isEmpty()) {
            emit error(tr("Unsafe entry name refused: %1").arg(stored));
            archive.close();
            return false;
        }
        names << name;
        QuaZipFileInfo64 info;
        if (archive.getCurrentFileInfo(&info))
            declared = info.uncompressedSize > std::numeric_limits<quint64>::max() - declared
                ? std::numeric_limits<quint64>::max()
                : declared + info.uncompressedSize;
    }
    if (archive.getZipError() != 0) {
        emit error(QStringLiteral("getCurrentFileInfo(): %1").arg(archive.getZipError()));
        archive.close();
        return false;
    }
    {
        QMutexLocker locker(&m_mutex);
        for (const QString &name : names) {
            if (!m_archiveRootFolder.isEmpty())
                break;
            const int slash = name.indexOf(QLatin1Char('/'));
            if (slash > 0)
                m_archiveRootFolder = name.left(slash);
        }
    }

    const QString targetPath = withoutSlash(QDir::cleanPath(QFileInfo(target).absoluteFilePath()));
    const QFileInfo targetInfo(targetPath);
    // An archive that unpacks to more than the disk holds would fill it
    // before failing: it is refused while nothing is written.
    const QStorageInfo disk(nearestExistingFolder(targetInfo.absolutePath()));
    if (disk.isValid() && disk.bytesAvailable() >= 0 && declared > quint64(disk.bytesAvailable())) {
        const QLocale locale;
        emit error(tr("The archive unpacks to %1, but the disk of %2 has only %3 free. Make room on the disk, or restore the site elsewhere.")
                       .arg(declared > quint64(std::numeric_limits<qint64>::max())
                                ? tr("more than any disk holds")
                                : locale.formattedDataSize(qint64(declared)),
                            QDir::toNativeSeparators(targetInfo.absolutePath()),
                            locale.formattedDataSize(disk.bytesAvailable())));
        archive.close();
        return false;
    }
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        if (!askUser(tr("The target %1 already exists, do you want to overwrite it ?").arg(target))) {
            archive.close();
            return false;
        }
    }
    if (!QDir().mkpath(targetInfo.absolutePath())) {
        emit error(tr("Can't create target path"));
        archive.close();
        return false;
    }

    // Extract into a new folder beside the target; it replaces the target only
    // once every entry is in place.
    // The folder gets the user's ordinary mode, as the one it replaces did.
    // What a killed restore of this folder left beside it goes first.
    for (const QString &stale : PartPaths::removeStale(targetPath))
        emit message(tr("Can't remove the unfinished folder %1").arg(stale));
    QString fresh = PartPaths::createFolder(targetPath);
    if (fresh.isEmpty()) {
        emit error(tr("Can't create target path"));
        archive.close();
        return false;
    }
    fresh += QLatin1Char('/');

    m_progressTotal = archive.getEntriesCount() - 1;
    bool ok = true;
    int i = 0;
    for (bool more = archive.goToFirstFile(); more && ok; more = archive.goToNextFile(), ++i) {
        QuaZipFileInfo64 info;
        if (!archive.getCurrentFileInfo(&info)) {
            emit error(QStringLiteral("getCurrentFileInfo(): %1").arg(archive.getZipError()));
            ok = false;
            break;
        }
        emit unZipFileStarted(info.name);
        const bool entryOk = extractEntry(archive, info.name, fresh);
        emit unZipFileFinished(info.name, entryOk);
        emit progressChanged(i, m_progressTotal);
        ok = entryOk && !isAborted();
    }
    archive.close();
    if (ok && archive.getZipError() != 0) {
        emit error(QStringLiteral("mZip.close(): %1").arg(archive.getZipError()));
        ok = false;
    }
    if (!ok) {
        FileSystemUtil::removeFolder(fresh, true);
        return false;
    }

    // Swap: the new tree synced, the old folder set aside, the new one put
    // in, then the old one dropped; a crash in between is finished at the
    // next start.
    switch (FolderSwap::replace(withoutSlash(fresh), targetPath)) {
    case FolderSwap::Done:
        break;
    case FolderSwap::CannotSetAside:
        FileSystemUtil::removeFolder(fresh, true);
        emit error(tr("Can't delete target"));
        return false;
    case FolderSwap::CannotPrepare:
    case FolderSwap::CannotMoveIn:
        FileSystemUtil::removeFolder(fresh, true);
        emit error(tr("The unpacked copy of the site could not be written whole in %1.")
                       .arg(QDir::toNativeSeparators(targetPath)));
        return false;
    case FolderSwap::Interrupted:
    case FolderSwap::DoneUnconfirmed:
        // The working folder only: the next start settles it. The disk
        // reported an error: nothing is taken from it into the site.
        emit error(tr("The unpacked copy of the site could not be written whole in %1.")
                       .arg(QDir::toNativeSeparators(targetPath)));
        return false;
    }
    return true;
}

bool BackupManager::extractEntry(QuaZip &archive, const QString &storedName, const QString &folder)
{
    QuaZipFile entry(&archive);
    if (!entry.open(QIODevice::ReadOnly)) {
        emit error(tr("\"%1\" in the archive cannot be opened (zip error %2). The archive may be damaged: try another copy of it.")
                       .arg(storedName).arg(entry.getZipError()));
        return false;
    }
    const QString name = ArchiveEntryName::checked(entry.getActualFileName());
    if (entry.getZipError() != 0 || name.isEmpty()) {
        emit error(tr("The archive holds a file named \"%1\", which cannot be restored safely. Restore from another copy of the site.")
                       .arg(storedName));
        entry.close();
        return false;
    }
    if (isThumbsDb(name)) {
        entry.close();
        return true;
    }
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && !QDir().mkpath(folder + name.left(slash))) {
        emit error(tr("The folder for \"%1\" cannot be made in %2. Check that this folder can be written and that the disk has room.")
                       .arg(name, QDir::toNativeSeparators(folder)));
        entry.close();
        return false;
    }
    if (name.endsWith(QLatin1Char('/'))) {
        entry.close();
        return true;
    }
    const QString path = folder + name;
    if (QFileInfo(path).isSymLink() || QFileInfo(path).isDir()) {
        emit error(tr("\"%1\" cannot be written in %2. Check that this folder can be written and that the disk has room.")
                       .arg(name, QDir::toNativeSeparators(folder)));
        entry.close();
        return false;
    }
    // Restored files get the user's ordinary mode; the connection settings,
    // which hold a password, only their owner's.
    QFile out(path);
    const QFileDevice::Permissions mode = holdsConnexionSettings(name)
        ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate, mode)) {
        emit error(tr("\"%1\" cannot be written in %2. Check that this folder can be written and that the disk has room.")
                       .arg(name, QDir::toNativeSeparators(folder)));
        entry.close();
        return false;
    }
    char buffer[BlockSize];
    int code = 0;
    while (!entry.atEnd()) {
        const qint64 got = entry.read(buffer, BlockSize);
        if (got <= 0) {
            if (got < 0)
                code = entry.getZipError() != 0 ? entry.getZipError() : ZipInternalError;
            break;
        }
        if (out.write(buffer, got) != got) {
            code = ZipInternalError;
            break;
        }
        if (isAborted()) {
            out.close();
            entry.close();
            return false;
        }
    }
    out.close();
    if (code == 0 && out.error() != QFileDevice::NoError)
        code = ZipInternalError;
    if (code != 0) {
        emit error(tr("\"%1\" could not be written from the archive (error %2). Check that the disk has room, or try another copy of the archive.")
                       .arg(name).arg(code));
        entry.close();
        return false;
    }
    if (!entry.atEnd()) {
        emit error(tr("\"%1\" in the archive is longer than the archive says. The archive may be damaged: try another copy of it.").arg(name));
        entry.close();
        return false;
    }
    entry.close();
    if (entry.getZipError() != 0) {
        emit error(tr("\"%1\" in the archive does not match its checksum (zip error %2). The archive may be damaged: try another copy of it.")
                       .arg(name).arg(entry.getZipError()));
        return false;
    }
    return true;
}

#include "moc_BackupManager.cpp"
