#include "core/files/CheckedSave.h"

#include "core/files/TemporaryNames.h"

#include "core/files/ConfinedPath.h"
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
// Folders a batch keeps open for the files still to come; past this it
// checks them and lets them go, reaching the next ones again from its
// folder. A build writes a folder's files together, so few are needed.
constexpr int batchFoldersKept = 32;

QByteArray temporarySuffix()
{
    return TemporaryNames::saveSuffix();
}

// A new file beside name in the open folder, under a fresh name (in
// temporary) that no link can stand at; -1 with errno set when none could
// be made.
int openTemporaryIn(int folder, const QByteArray &name, QByteArray *temporary, mode_t mode)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        *temporary = name + temporarySuffix();
        const int fd = ::openat(folder, temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// An existing file keeps its permissions, as with QSaveFile. A link at the
// name is replaced by the new file, not written through: its target's
// permissions are not taken.
void keepPermissions(int folder, const QByteArray &name, int fd)
{
    struct stat previous {};
    if (::fstatat(folder, name.constData(), &previous, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(previous.st_mode))
        ::fchmod(fd, previous.st_mode & 07777);
}

// Whether the file open at fd holds meant bytes: what the system said it
// took is checked against what the file holds.
bool holdsWhole(int fd, qint64 meant)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && qint64(status.st_size) == meant;
}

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

namespace CheckedSave {
namespace {
void reportStep(Step step, const QString &path);
} // namespace
} // namespace CheckedSave

bool CheckedSaveFile::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & (ReadOnly | Append)))
        return false;
    if (openBatch && QDir::isAbsolutePath(m_target)) {
        // Inside a build: written in the open folder the batch reached.
        const qsizetype slash = m_target.lastIndexOf(QLatin1Char('/'));
        const QByteArray name = QFile::encodeName(m_target.mid(slash + 1));
        QString why;
        std::shared_ptr<ConfinedPath::Handle> folder;
        if (!name.isEmpty())
            folder = openBatch->folderHandle(slash > 0 ? m_target.left(slash) : QStringLiteral("/"), &why);
        if (!folder && !why.isEmpty()) {
            setErrorString(why);
            return false;
        }
        if (folder) {
            QByteArray temporary;
            const int fd = openTemporaryIn(folder->fd(), name, &temporary, 0666);
            if (fd < 0) {
                setErrorString(qt_error_string(errno));
                return false;
            }
            keepPermissions(folder->fd(), name, fd);
            setFileName(m_target + QFile::decodeName(temporary.mid(name.size())));
            if (!QFile::open(fd, mode & ~(NewOnly | Truncate), AutoCloseHandle)) {
                ::close(fd);
                ::unlinkat(folder->fd(), temporary.constData(), 0);
                setFileName(m_target);
                return false;
            }
            m_folder = std::move(folder);
            m_temporaryName = temporary;
            m_targetName = name;
            CheckedSave::reportStep(CheckedSave::Step::Opened, m_target);
            return true;
        }
    }
    // A fresh name beside the target: the rename stays on one file system.
    for (int attempt = 0; attempt < 8; ++attempt) {
        setFileName(m_target + QString::fromLatin1(TemporaryNames::saveSuffix()));
        if (QFile::open(mode | NewOnly | Truncate)) {
            // An existing file keeps its permissions, as with QSaveFile.
            const QFileInfo previous(m_target);
            if (previous.exists())
                setPermissions(previous.permissions());
            CheckedSave::reportStep(CheckedSave::Step::Opened, m_target);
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
    if (m_folder)
        ::unlinkat(m_folder->fd(), m_temporaryName.constData(), 0);
    else
        QFile::remove(fileName());
    m_folder.reset();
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
    // The last descriptor of a file written: a disk may tell only at its
    // close that what was written is lost, which finish() then says.
    for (const auto &[name, fd] : m_fileFds)
        if (::close(fd) != 0 && m_closeFailure.isEmpty())
            m_closeFailure = qt_error_string(errno) + QStringLiteral(" (") + QFileInfo(name).fileName()
                             + QLatin1Char(')');
    m_fileFds.clear();
    for (const auto &[name, fd] : m_folderFds)
        ::close(fd);
    m_folderFds.clear();
}

void SyncBatch::noteCommitted(int fd, const QString &target)
{
    noteCommittedIn(fd, target, -1);
}

void SyncBatch::noteCommittedIn(int fd, const QString &target, int openFolder)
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
    if (kept >= 0 && !folderKept) {
        // The folder the file was written in, when it is open already.
        folderFd = openFolder >= 0 ? ::fcntl(openFolder, F_DUPFD_CLOEXEC, 0)
                                   : ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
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

namespace {

// Opens name in the open folder parent as a folder, never through a link;
// made first when missing and create. -1 with errno set otherwise (ELOOP
// for a link, ENOTDIR for something else than a folder).
int openFolderIn(int parent, const QByteArray &name, bool create)
{
    int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && create) {
        // Made here and opened at once; another process may have made it
        // meanwhile, which the open then checks like any folder.
        if (::mkdirat(parent, name.constData(), 0777) != 0 && errno != EEXIST)
            return -1;
        fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        const int code = errno;
        struct stat status {};
        if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0)
            errno = S_ISLNK(status.st_mode) ? ELOOP : S_ISDIR(status.st_mode) ? code : ENOTDIR;
        else
            errno = code;
    }
    return fd;
}

} // namespace

std::shared_ptr<ConfinedPath::Handle> SyncBatch::folderHandle(const QString &folder, QString *error)
{
    error->clear();
    if (m_enclosing || m_folderFd < 0 || m_result)
        return {};
    if (const auto found = m_folders.constFind(folder); found != m_folders.constEnd())
        return *found;
    QStringList parts;
    if (!ConfinedPath::components(m_folder, folder, &parts))
        return {};
    if (m_folders.size() >= batchFoldersKept)
        checkAndDropFolders();
    const QString base = QDir::cleanPath(QDir::fromNativeSeparators(m_folder));
    std::shared_ptr<ConfinedPath::Handle> current = m_folders.value(base);
    if (!current) {
        const int root = ::fcntl(m_folderFd, F_DUPFD_CLOEXEC, 0);
        if (root < 0)
            return {}; // out of descriptors: written by path
        current = std::make_shared<ConfinedPath::Handle>(root);
        m_folders.insert(base, current);
    }
    QString walked = base;
    for (const QString &part : std::as_const(parts)) {
        walked = walked.endsWith(QLatin1Char('/')) ? walked + part : walked + QLatin1Char('/') + part;
        if (const auto found = m_folders.constFind(walked); found != m_folders.constEnd()) {
            current = *found;
            continue;
        }
        const int fd = openFolderIn(current->fd(), QFile::encodeName(part), true);
        if (fd < 0) {
            *error = qt_error_string(errno) + QStringLiteral(" (") + walked + QLatin1Char(')');
            return {};
        }
        current = std::make_shared<ConfinedPath::Handle>(fd);
        m_folders.insert(walked, current);
    }
    if (folder != walked)
        m_folders.insert(folder, current);
    return current;
}

void SyncBatch::checkAndDropFolders()
{
    const QString base = QDir::cleanPath(QDir::fromNativeSeparators(m_folder));
    // Outer folders first: each is looked for in the one above it, checked
    // just before, and a swapped folder is named rather than one below it.
    QStringList folders = m_folders.keys();
    folders.sort();
    for (const QString &folder : std::as_const(folders)) {
        if (!m_folderMoved.isEmpty() || m_folderFd < 0)
            break;
        QStringList parts;
        if (!ConfinedPath::components(base, folder, &parts) || parts.isEmpty())
            continue; // the batch's own folder, checked at its end
        const QString last = parts.takeLast();
        QString above = base;
        for (const QString &part : std::as_const(parts))
            above = above.endsWith(QLatin1Char('/')) ? above + part : above + QLatin1Char('/') + part;
        const std::shared_ptr<ConfinedPath::Handle> parent = m_folders.value(above);
        struct stat there {};
        struct stat held {};
        // What stands at the folder's name now, a link not followed.
        const bool same = parent && ::fstatat(parent->fd(), QFile::encodeName(last).constData(), &there,
                                              AT_SYMLINK_NOFOLLOW) == 0
                          && ::fstat(m_folders.value(folder)->fd(), &held) == 0 && there.st_dev == held.st_dev
                          && there.st_ino == held.st_ino;
        if (!same)
            m_folderMoved = folder;
    }
    m_folders.clear();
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
            // A folder the files went into, moved or swapped since: they are
            // not where they were meant to be.
            checkAndDropFolders();
            if (!m_folderMoved.isEmpty())
                fail(ESTALE, m_folderMoved);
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
        m_folders.clear();
        closeDescriptors();
        if (failure.isEmpty())
            failure = m_closeFailure;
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

SyncBatch *currentBatch()
{
    return openBatch;
}

std::optional<bool> writeInBatchFolder(const QString &path, const std::function<qint64(int fd)> &write, qint64 meant,
                                       bool ownerOnly, QString *error)
{
    if (!openBatch || !QDir::isAbsolutePath(path))
        return std::nullopt;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QByteArray name = QFile::encodeName(path.mid(slash + 1));
    if (name.isEmpty())
        return std::nullopt;
    QString why;
    const std::shared_ptr<ConfinedPath::Handle> folder
        = openBatch->folderHandle(slash > 0 ? path.left(slash) : QStringLiteral("/"), &why);
    if (!folder) {
        if (why.isEmpty())
            return std::nullopt;
        if (error)
            *error = why;
        return false;
    }
    // The system's reason (a full disk, a file-size limit), and the file.
    const auto fail = [error, &path, slash](int code) {
        if (error)
            *error = (code ? qt_error_string(code) : QStringLiteral("write error")) + QStringLiteral(" (")
                     + path.mid(slash + 1) + QLatin1Char(')');
        return false;
    };
    QByteArray temporary;
    // With ownerOnly the file is its owner's from its first byte on.
    const int fd = openTemporaryIn(folder->fd(), name, &temporary, ownerOnly ? 0600 : 0666);
    if (fd < 0)
        return fail(errno);
    if (ownerOnly)
        ::fchmod(fd, 0600);
    else
        keepPermissions(folder->fd(), name, fd);
    reportStep(Step::Opened, path);
    const qint64 written = write(fd);
    const int code = written < 0 ? errno : 0;
    if (written != meant || !holdsWhole(fd, meant)) {
        ::close(fd);
        ::unlinkat(folder->fd(), temporary.constData(), 0);
        return fail(code);
    }
    openBatch->noteCommittedIn(fd, path, folder->fd());
    if (::close(fd) != 0) {
        const int closing = errno;
        ::unlinkat(folder->fd(), temporary.constData(), 0);
        return fail(closing);
    }
    if (::renameat(folder->fd(), temporary.constData(), folder->fd(), name.constData()) != 0) {
        const int renaming = errno;
        ::unlinkat(folder->fd(), temporary.constData(), 0);
        return fail(renaming);
    }
    reportStep(Step::Renamed, path);
    return true;
}

namespace {

// Why the close of a file written failed, empty when it did not: a disk (or
// a network file system) may say only there that what was written is lost.
// Such a file never takes its target's place.
QString closeFailure(const QFile &file)
{
    if (file.error() == QFileDevice::NoError)
        return {};
    qWarning("checked save: %s could not be closed: %s", qPrintable(file.fileName()),
             qPrintable(file.errorString()));
    return file.errorString();
}

} // namespace

bool commit(CheckedSaveFile &file)
{
    if (!file.isOpen())
        return false;
    // The file is renamed in, but its folder could not be synced: a power
    // cut may still bring back the previous version, or no file at all. The
    // save is not confirmed, so that the editor keeps the work unsaved and
    // tells why; the next save writes the file again.
    const auto folderNotSynced = [&file] {
        const int code = errno;
        qWarning("checked save: folder of %s not synced: %s", qPrintable(file.targetName()),
                 qPrintable(qt_error_string(code)));
        file.setErrorString(qt_error_string(code));
        return false;
    };
    // Synced at once when no batch is open on this thread, else noted for
    // the batch's end (openFolder: the open folder the file was written in,
    // -1 when written by path). False, the writing cancelled, when its sync
    // failed.
    bool eachFile = false;
    const auto syncOrNoteCommitted = [&file, &eachFile](int openFolder) {
        eachFile = syncsEachFile();
        if (eachFile) {
            if (!syncDescriptor(file.handle())) {
                const int code = errno;
                file.cancelWriting();
                file.setErrorString(qt_error_string(code));
                return false;
            }
            reportStep(Step::FileSynced, file.targetName());
        } else if (openFolder >= 0) {
            openBatch->noteCommittedIn(file.handle(), file.targetName(), openFolder);
        } else {
            openBatch->noteCommitted(file.handle(), file.targetName());
        }
        return true;
    };
    if (file.m_folder) {
        // Written in an open folder inside a batch: checked through the
        // descriptor, renamed in that folder, never reached by path again.
        const qint64 meant = file.pos();
        if (!file.flush() || file.error() != QFileDevice::NoError || !holdsWhole(file.handle(), meant)) {
            file.cancelWriting();
            return false;
        }
        if (!syncOrNoteCommitted(file.m_folder->fd()))
            return false;
        const std::shared_ptr<ConfinedPath::Handle> folder = std::move(file.m_folder);
        const QString target = file.targetName();
        file.close();
        file.setFileName(target);
        if (const QString closing = closeFailure(file); !closing.isEmpty()) {
            ::unlinkat(folder->fd(), file.m_temporaryName.constData(), 0);
            file.setErrorString(closing);
            return false;
        }
        if (::renameat(folder->fd(), file.m_temporaryName.constData(), folder->fd(), file.m_targetName.constData())
            != 0) {
            const int code = errno;
            ::unlinkat(folder->fd(), file.m_temporaryName.constData(), 0);
            file.setErrorString(qt_error_string(code));
            return false;
        }
        reportStep(Step::Renamed, target);
        if (eachFile) {
            if (!syncDescriptor(folder->fd()))
                return folderNotSynced();
            reportStep(Step::FolderSynced, savedFolderOf(target));
        }
        return true;
    }
    const qint64 meant = file.pos();
    if (!file.flush() || file.error() != QFileDevice::NoError || file.size() != meant) {
        file.cancelWriting();
        return false;
    }
    if (!syncOrNoteCommitted(-1))
        return false;
    const QString temporary = file.fileName();
    const QString target = file.targetName();
    file.close();
    file.setFileName(target);
    if (const QString closing = closeFailure(file); !closing.isEmpty()) {
        QFile::remove(temporary);
        file.setErrorString(closing);
        return false;
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const int code = errno;
        QFile::remove(temporary);
        file.setErrorString(qt_error_string(code));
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
        return folderNotSynced();
    return true;
}

namespace {

// Names why a QSaveFile was not committed, as its own errorString() tells
// callers: its cancelling would otherwise say only "Writing canceled".
struct SaveFileErrors : QSaveFile
{
    using QIODevice::setErrorString;
};

void nameError(QSaveFile &file, int code)
{
    void (QIODevice::*const set)(const QString &) = &SaveFileErrors::setErrorString;
    (file.*set)(qt_error_string(code));
}

} // namespace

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
        const int code = errno;
        file.cancelWriting();
        nameError(file, code);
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
    if (!syncFolder(savedFolderOf(path))) {
        const int code = errno;
        qWarning("checked save: folder of %s not synced: %s", qPrintable(path), qPrintable(qt_error_string(code)));
        nameError(file, code);
        return false;
    }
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

bool syncFile(const QString &path)
{
    const bool synced = syncPath(path, false);
    if (synced)
        reportStep(Step::FileSynced, QDir::cleanPath(path));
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
    // A rename whose folders are not on the disk may be undone by a power
    // cut: it is not confirmed. It is taken back, so that the caller, told
    // it failed, finds everything under the old name.
    bool synced = syncFolder(savedFolderOf(to));
    if (synced && savedFolderOf(from) != savedFolderOf(to))
        synced = syncFolder(savedFolderOf(from));
    if (synced)
        return true;
    const int code = errno;
    qWarning("checked save: the rename of %s to %s could not be synced: %s", qPrintable(from), qPrintable(to),
             qPrintable(qt_error_string(code)));
    if (std::rename(QFile::encodeName(to).constData(), QFile::encodeName(from).constData()) != 0)
        qWarning("checked save: %s could not be given its name back: %s", qPrintable(to),
                 qPrintable(qt_error_string(errno)));
    errno = code;
    return false;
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
    // user's own name and left alone. Ours end in ".pv", eight hexadecimal
    // digits and "~".
    static const QString pattern
        = QStringLiteral(".+(%1)(\\.(?=[a-z]*[A-Z0-9])[A-Za-z0-9]{6}|\\.part~|\\.pv[0-9a-f]{8}~)");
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
