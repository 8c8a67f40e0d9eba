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

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The outermost batch open on this thread: its commits leave the waiting
// for the disk to that batch's finish().
thread_local CheckedSave::SyncBatch *openBatch = nullptr;
// The files a batch committed, while few enough to be waited for one by
// one: the file system holds others' writes too, and a rebuild that wrote
// three files waits for its own, not for theirs.
constexpr int batchFilesSyncedAlone = 64;
// Descriptors the batches of all threads hold for their files and folders:
// a build's picture workers each have a batch, and the process's own limit
// must leave room for the files the build reads. Past this, a batch syncs
// its file system whole instead.
constexpr int batchDescriptorsAtMost = 256;
std::atomic<int> batchDescriptors{0};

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

int systemSync(int fd, SyncScope scope)
{
    for (;;) {
        const int result = scope == SyncScope::FileSystem ? ::syncfs(fd) : ::fsync(fd);
        if (result == 0)
            return 0;
        // Some file systems cannot sync a folder; nothing more can be done there.
        if (scope == SyncScope::Folder && (errno == EINVAL || errno == EROFS))
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

SyncBatch::SyncBatch(const QString &folder, DiskSync sync)
    : m_folder(folder)
    , m_sync(sync ? std::move(sync) : DiskSync(systemSync))
    , m_enclosing(openBatch)
{
    if (m_enclosing)
        return;
    openBatch = this;
    // Opened now: the file system synced at the end is the one of the
    // folder written into, and a folder swapped meanwhile shows.
    m_folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0)
        m_folderError = errno;
}

SyncBatch::~SyncBatch()
{
    // A caller that asked finish() has its answer; a failure is logged only
    // when nobody asked.
    QString error;
    if (!m_result && !finish(&error))
        qWarning("checked save: files of %s may not be on the disk: %s", qPrintable(m_folder), qPrintable(error));
    if (!m_enclosing && openBatch == this)
        openBatch = nullptr;
}

void SyncBatch::closeDescriptors()
{
    batchDescriptors -= int(m_fileFds.size() + m_folderFds.size());
    for (const auto &[name, fd] : m_fileFds)
        ::close(fd);
    m_fileFds.clear();
    for (const auto &[name, fd] : m_folderFds)
        ::close(fd);
    m_folderFds.clear();
}

void SyncBatch::noteCommitted(int fd, const QString &target)
{
    ++m_commits;
    if (m_commits > batchFilesSyncedAlone) {
        // From here on the file system is synced whole, through the folder.
        closeDescriptors();
        return;
    }
    // The file written, not whatever stands at its name when the batch ends.
    const int kept = batchDescriptors.load() + 2 <= batchDescriptorsAtMost ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    const QString folder = savedFolderOf(target);
    bool folderKept = false;
    for (const auto &[name, folderFd] : m_folderFds)
        folderKept = folderKept || name == folder;
    int folderFd = -1;
    if (kept >= 0 && !folderKept)
        folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (kept < 0 || (!folderKept && folderFd < 0)) {
        // Out of descriptors: the whole file system is synced instead.
        if (kept >= 0)
            ::close(kept);
        closeDescriptors();
        m_commits = batchFilesSyncedAlone + 1;
        return;
    }
    m_fileFds.emplace_back(target, kept);
    if (!folderKept)
        m_folderFds.emplace_back(folder, folderFd);
    batchDescriptors += folderKept ? 1 : 2;
}

bool SyncBatch::finish(QString *error)
{
    if (!m_result) {
        QString failure;
        const auto fail = [&failure](int code, const QString &about) {
            if (failure.isEmpty())
                failure = qt_error_string(code) + QStringLiteral(" (") + about + QLatin1Char(')');
        };
        if (!m_enclosing && m_commits > 0) {
            if (m_commits <= batchFilesSyncedAlone) {
                for (const auto &[name, fd] : m_fileFds) {
                    if (const int code = m_sync(fd, SyncScope::File))
                        fail(code, QFileInfo(name).fileName());
                }
                for (const auto &[name, fd] : m_folderFds) {
                    if (const int code = m_sync(fd, SyncScope::Folder))
                        fail(code, name);
                    else
                        reportStep(Step::FolderSynced, QDir::cleanPath(name));
                }
            } else if (m_folderFd < 0) {
                fail(m_folderError, m_folder);
            } else if (const int code = m_sync(m_folderFd, SyncScope::FileSystem)) {
                fail(code, m_folder);
            }
            // The files were written below the folder's path: a folder
            // removed or replaced since the batch opened holds none of them.
            struct stat held {};
            struct stat now {};
            if (m_folderFd >= 0 && ::fstat(m_folderFd, &held) == 0) {
                if (::stat(QFile::encodeName(m_folder).constData(), &now) != 0)
                    fail(errno, m_folder);
                else if (now.st_dev != held.st_dev || now.st_ino != held.st_ino)
                    fail(ESTALE, m_folder); // the name no longer leads to what was written
            }
        }
        closeDescriptors();
        if (m_folderFd >= 0)
            ::close(m_folderFd);
        m_folderFd = -1;
        m_result = failure;
        // Finished: what the thread commits from now on waits for the disk
        // itself, as nothing would wait for it any more.
        if (!m_enclosing && openBatch == this)
            openBatch = nullptr;
    }
    if (error)
        *error = *m_result;
    return m_result->isEmpty();
}

bool syncsEachFile()
{
    return openBatch == nullptr;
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
        openBatch->noteCommitted(file.handle(), file.targetName());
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
