#include "core/files/CheckedSave.h"

#include "core/files/GatheredWrite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Commits on a thread inside an open SyncBatch leave the waiting for the disk to
// the batch's end.
thread_local int batchDepth = 0;
// Commits whose wait for the disk the open batch owes: none, and its end
// has nothing to wait for.
thread_local int batchCommits = 0;
// The files the open batch committed, while few enough to be waited for
// one by one: the file system holds others' writes too, and a rebuild that
// wrote three files waits for its own, not for theirs.
constexpr int batchFilesSyncedAlone = 64;
thread_local QStringList batchFiles;

} // namespace

CheckedSaveFile::CheckedSaveFile(const QString &target)
    : QFile(target)
    , m_target(target)
{
}

CheckedSaveFile::~CheckedSaveFile()
{
    cancelWriting();
}

bool CheckedSaveFile::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & (ReadOnly | Append)))
        return false;
    // A fresh name beside the target: the rename stays on one file system.
    for (int attempt = 0; attempt < 8; ++attempt) {
        setFileName(m_target + QStringLiteral(".pv%1~").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                            QLatin1Char('0')));
        if (QFile::open(mode | NewOnly | Truncate)) {
            // An existing file keeps its permissions, as with QSaveFile.
            const QFileInfo previous(m_target);
            if (previous.exists())
                setPermissions(previous.permissions());
            return true;
        }
        if (error() != QFileDevice::OpenError || !QFileInfo(fileName()).exists())
            break;
    }
    setFileName(m_target);
    return false;
}

void CheckedSaveFile::cancelWriting()
{
    if (!isOpen())
        return;
    close();
    QFile::remove(fileName());
    setFileName(m_target);
}

namespace CheckedSave {

namespace {

QMutex observerMutex;
StepObserver stepObserver;

void reportStep(Step step, const QString &path)
{
    StepObserver observer;
    {
        QMutexLocker lock(&observerMutex);
        observer = stepObserver;
    }
    if (observer)
        observer(step, path);
}

QString savedFolderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

bool syncDescriptor(int fd)
{
    while (::fsync(fd) != 0) {
        // Some file systems cannot sync a folder; nothing more can be done there.
        if (errno == EINVAL || errno == EROFS)
            return true;
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool syncPath(const QString &path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    const bool synced = syncDescriptor(fd);
    ::close(fd);
    return synced;
}

} // namespace

void setStepObserver(StepObserver observer)
{
    QMutexLocker lock(&observerMutex);
    stepObserver = std::move(observer);
}

SyncBatch::SyncBatch(const QString &folder)
    : m_folder(folder)
{
    if (batchDepth++ == 0) {
        batchCommits = 0;
        batchFiles.clear();
    }
}

SyncBatch::~SyncBatch()
{
    if (--batchDepth > 0)
        return;
    const QStringList files = std::exchange(batchFiles, QStringList());
    if (batchCommits == 0)
        return;
    const bool few = batchCommits <= batchFilesSyncedAlone;
    batchCommits = 0;
    if (few) {
        QSet<QString> folders;
        bool synced = true;
        for (const QString &path : files) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            synced = fd >= 0 && syncDescriptor(fd) && synced;
            if (fd >= 0)
                ::close(fd);
            folders.insert(savedFolderOf(path));
        }
        for (const QString &folder : std::as_const(folders))
            synced = syncFolder(folder) && synced;
        if (synced)
            return;
        // Whatever could not be synced alone is synced with the rest.
    }
    const int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    } else {
        ::sync();
    }
}

bool syncsEachFile()
{
    return batchDepth == 0;
}

bool commit(CheckedSaveFile &file)
{
    if (!file.isOpen())
        return false;
    const qint64 meant = file.pos();
    if (!file.flush() || file.error() != QFileDevice::NoError || file.size() != meant) {
        file.cancelWriting();
        return false;
    }
    const bool eachFile = syncsEachFile();
    if (eachFile) {
        if (!syncDescriptor(file.handle())) {
            file.cancelWriting();
            return false;
        }
        reportStep(Step::FileSynced, file.targetName());
    } else {
        ++batchCommits;
        if (batchFiles.size() < batchFilesSyncedAlone)
            batchFiles.append(file.targetName());
    }
    const QString temporary = file.fileName();
    const QString target = file.targetName();
    file.close();
    file.setFileName(target);
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    reportStep(Step::Renamed, target);
    if (QFileInfo(target).size() != meant) {
        QFile::remove(target);
        return false;
    }
    // The rename is the save: a folder not synced may still hold the old name.
    // Inside a batch, the batch's end syncs the whole file system once.
    if (eachFile && !syncFolder(savedFolderOf(target)))
        qWarning("checked save: folder of %s not synced", qPrintable(target));
    return true;
}

bool commit(QSaveFile &file)
{
    // Every byte accepted by write() counts, buffered or not.
    const qint64 meant = file.pos();
    if (!file.flush() || file.error() != QFileDevice::NoError || file.size() != meant) {
        file.cancelWriting();
        return false;
    }
    // Synced here rather than trusted to the commit, whose sync may fail unseen.
    if (file.handle() >= 0 && !syncDescriptor(file.handle())) {
        file.cancelWriting();
        return false;
    }
    const QString path = file.fileName();
    reportStep(Step::FileSynced, path);
    if (!file.commit())
        return false;
    reportStep(Step::Renamed, path);
    if (QFileInfo(path).size() != meant) {
        QFile::remove(path);
        return false;
    }
    // The rename is the save: a folder not synced may still hold the old name.
    if (!syncFolder(savedFolderOf(path)))
        qWarning("checked save: folder of %s not synced", qPrintable(path));
    return true;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error, bool ownerOnly)
{
    return GatheredWrite::writeFile(path, {QByteArrayView(bytes)}, error, ownerOnly);
}

bool syncFolder(const QString &folder)
{
    const bool synced = syncPath(folder, true);
    if (synced)
        reportStep(Step::FolderSynced, QDir::cleanPath(folder));
    return synced;
}

bool syncTree(const QString &root)
{
    bool synced = true;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        if (info.isDir() || info.isFile())
            synced = syncPath(path, info.isDir()) && synced;
    }
    synced = syncPath(root, true) && synced;
    if (synced)
        reportStep(Step::TreeSynced, QDir::cleanPath(root));
    return synced;
}

bool renameSynced(const QString &from, const QString &to)
{
    const QFileInfo target(to);
    if (target.exists() || target.isSymLink())
        return false;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    reportStep(Step::Renamed, QDir::cleanPath(to));
    syncFolder(savedFolderOf(to));
    if (savedFolderOf(from) != savedFolderOf(to))
        syncFolder(savedFolderOf(from));
    return true;
}

int removeStaleTemporaries(const QString &folder, const QStringList &extensions)
{
    if (extensions.isEmpty())
        return 0;
    QStringList escaped;
    for (const QString &extension : extensions)
        escaped << QRegularExpression::escape(extension);
    // QSaveFile's temporaries end in six random letters and digits; a
    // suffix of small letters only ("name.xml.backup") is taken for the
    // user's own name and left alone.
    static const QString pattern
        = QStringLiteral(".+(%1)(\\.(?=[a-z]*[A-Z0-9])[A-Za-z0-9]{6}|\\.part~)");
    const QRegularExpression stale(QRegularExpression::anchoredPattern(pattern.arg(escaped.join(QLatin1Char('|')))));
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !stale.match(entry.fileName()).hasMatch())
            continue;
        if (QFile::remove(entry.absoluteFilePath())) {
            ++removed;
            qInfo("removed a temporary file left by an interrupted save: %s", qPrintable(entry.absoluteFilePath()));
        }
    }
    return removed;
}

} // namespace CheckedSave
