/*
 * Carries out file operations on the local disk by opening the way to each path folder by folder
 * and then acting on the last name relative to the open folder handle. connect() opens the root
 * folder, if the parameters name one, and keeps it open; walkTo() then resolves an operation's
 * path from that root and turns each refusal into the error state. Both upload calls pass through
 * writeTarget(), which fills a temporary file and renames it into place, and keepWritten()
 * afterwards flushes the disk. A copy under way learns of abort() through a counter it compares
 * between pieces.
 */
#include "publishing/vfs/VFSLocal.h"

#include "core/files/ConfinedPath.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using ConfinedPath::Handle;
using ConfinedPath::Verdict;
using ConfinedPath::Walk;

namespace {

// Progress is reported at most this often during a large copy.
constexpr int progressStepMs = 125;

// Only the nine read, write and execute bits are carried over; the file type, set-id and sticky
// bits are dropped. Mode 0640, for example, gives ReadOwner, WriteOwner and ReadGroup.
int unixPermissions(mode_t mode)
{
    int bits = 0;
    if (mode & S_IRUSR) bits |= VirtualFile::ReadOwner;
    if (mode & S_IWUSR) bits |= VirtualFile::WriteOwner;
    if (mode & S_IXUSR) bits |= VirtualFile::ExeOwner;
    if (mode & S_IRGRP) bits |= VirtualFile::ReadGroup;
    if (mode & S_IWGRP) bits |= VirtualFile::WriteGroup;
    if (mode & S_IXGRP) bits |= VirtualFile::ExeGroup;
    if (mode & S_IROTH) bits |= VirtualFile::ReadOther;
    if (mode & S_IWOTH) bits |= VirtualFile::WriteOther;
    if (mode & S_IXOTH) bits |= VirtualFile::ExeOther;
    return bits;
}

// Falls back to the number as text, such as "1000", when the id has no account or the lookup
// fails, which includes an entry too long for the buffer. The found strings point into that local
// buffer, so they are converted before the function returns.
QString userName(uid_t uid)
{
    passwd entry;
    passwd *found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

QString groupName(gid_t gid)
{
    group entry;
    group *found = nullptr;
    char buffer[1024];
    if (::getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(gid);
}

// Whether the mode grants the access to this process's user (the owner's,
// the group's or everybody's bits, as the system decides).
bool grants(const struct stat &status, mode_t owner, mode_t group, mode_t other)
{
    // The first class that matches decides alone. With mode 0044 the owner is refused reading
    // although group and others may read, so the checks must not be merged into one test of all
    // the bits.
    if (status.st_uid == ::geteuid())
        return status.st_mode & owner;
    if (status.st_gid == ::getegid())
        return status.st_mode & group;
    return status.st_mode & other;
}

// write() may take fewer bytes than offered: of 10 bytes it may take 6, after which data moves on
// by 6 and the loop offers the remaining 4. When write() itself fails, errno still holds the
// cause, and the callers put it in their messages.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Without this exit, a write that accepts nothing would repeat forever.
        if (written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

QByteArray fileName(const QString &name)
{
    return QFile::encodeName(name);
}

// "/site/img//" becomes "/site/img", while "/" alone stays as it is. Callers that act on an entry
// through its parent folder need a last component that is a name, not an empty string after a
// slash.
QString withoutFinalSlashes(const QString &path)
{
    QString cleaned = path;
    while (cleaned.size() > 1 && cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    return cleaned;
}

// Removes the folder 'name' of 'parent' with everything below it; links are
// removed as links, never followed.
bool removeTreeAt(int parent, const QByteArray &name, int depth = 0)
{
    // Bounds the recursion, since each level keeps a directory stream open while the levels below
    // it are emptied. The starting folder has depth 0, so depth 256 is still handled and 257 is
    // refused; the folders above then fail as well, because they are not empty.
    if (depth > 256)
        return false;
    // O_NOFOLLOW together with O_DIRECTORY makes the open fail if the name has become a link or a
    // file since the caller examined it.
    const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // From here the stream owns fd and closedir() closes it; only when fdopendir() fails does fd
    // have to be closed by hand.
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    // A failure is remembered but does not stop the loop, so a removal that returns false may
    // already have deleted part of the tree.
    bool ok = true;
    while (dirent *entry = ::readdir(dir)) {
        const QByteArray child(entry->d_name);
        if (child == "." || child == "..")
            continue;
        struct stat status;
        if (::fstatat(fd, child.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            continue;
        }
        // The recursive call stands before "&& ok" on purpose: the other way round, one earlier
        // failure would skip all remaining subfolders.
        if (S_ISDIR(status.st_mode))
            ok = removeTreeAt(fd, child, depth + 1) && ok;
        else if (::unlinkat(fd, child.constData(), 0) != 0)
            ok = false;
    }
    ::closedir(dir);
    return ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0 && ok;
}

} // namespace

namespace {

// The root a space confines its operations to; empty for a space without a
// root of its own (browsing a whole disk).
QString confiningRoot(const QString &path)
{
    // Cleaning comes before the comparison, so a path such as "/srv/../" is reduced to "/" and
    // counts as having no root.
    const QString root = QDir::cleanPath(path);
    return root.isEmpty() || root == QLatin1String("/") || root == QLatin1String(".") ? QString() : root;
}

// Shared by writeTarget(), which builds the names, and isOwnTemporaryName(), which recognizes
// them. If it changes, temporary files left behind under the former suffix are no longer
// recognized. It is an array, so sizeof counts its closing zero byte too.
constexpr char temporarySuffix[] = ".pavoline-part";

} // namespace

// The root object exists from the start but is not open, so the other methods can ask
// m_root->isOpen() without testing the pointer.
VFSLocal::VFSLocal(QObject *parent)
    : VirtualFileSystem(parent)
    , m_root(std::make_unique<ConfinedPath::Root>())
{
    setType(LocalType);
}

VFSLocal::~VFSLocal() = default;

bool VFSLocal::isOwnTemporaryName(const QString &name)
{
    // "." + the file's name + "." + a base-36 number + the suffix.
    if (!name.startsWith(QLatin1Char('.')) || !name.endsWith(QLatin1String(temporarySuffix)))
        return false;
    // The suffix has 14 characters, sizeof gives 15. For ".index.html.1z3k.pavoline-part", 30
    // characters long, 15 are taken from position 1, which leaves "index.html.1z3k".
    const QString middle = name.mid(1, name.size() - 1 - qsizetype(sizeof temporarySuffix - 1));
    const qsizetype dot = middle.lastIndexOf(QLatin1Char('.'));
    // Both the file's name and the number must be non-empty. In the example the last dot is at 10,
    // with "1z3k" behind it; the bare suffix as a name has no further dot and is refused.
    if (dot <= 0 || dot == middle.size() - 1)
        return false;
    for (const QChar c : middle.mid(dot + 1)) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    }
    return true;
}

bool VFSLocal::connect(const VFSConnectionParameters &parameters)
{
    clearError();
    setConnectionParameters(parameters);
    // Handles and the lost mark of a previous connection go first, so that nothing from the former
    // root is used under the new parameters.
    m_root->close();
    m_keeping.reset();
    m_rootLost = false;
    const QString root = confiningRoot(parameters.path);
    if (!root.isEmpty()) {
        int error = 0;
        switch (m_root->open(root, false, &error)) {
        case Verdict::Inside: {
            // A second handle on the root, taken before anything is written, lets keepWritten()
            // hear of write errors from the whole run. If this walk fails the connection still
            // succeeds, and keepWritten() opens a handle of its own later.
            Walk opened = m_root->walk(root, true, false);
            if (opened.verdict == Verdict::Inside)
                m_keeping = std::make_unique<Handle>(std::move(opened.folder));
            break;
        }
        case Verdict::Missing: // told by the first operation that needs it
            break;
        case Verdict::LinkOnTheWay:
            setError(GeneralError, tr("The publication folder %1 is a symbolic link: nothing is written through it. "
                                      "Choose the folder it leads to.").arg(QDir::toNativeSeparators(root)));
            return false;
        case Verdict::NotAFolder:
            setError(GeneralError, tr("%1 is not a folder.").arg(QDir::toNativeSeparators(root)));
            return false;
        case Verdict::Outside:
        case Verdict::SystemError:
            setError(GeneralError, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(root),
                                                                QString::fromLocal8Bit(std::strerror(error))));
            return false;
        }
    }
    setConnected(true);
    return true;
}

// m_rootLost keeps the answer true after walkTo() has once found the root moved, even if the
// folder has since returned; only connect() clears it. The second test notices a move that no
// operation has run into yet.
bool VFSLocal::connectionFailed() const
{
    return m_rootLost || (m_root->isOpen() && !m_root->isStill());
}

// Later operations still work: with m_root closed, walkTo() opens the root anew for each of them.
void VFSLocal::disconnect()
{
    m_root->close();
    m_keeping.reset();
}

// Nothing is reopened here, so a root found moved stays reported by connectionFailed() until the
// next connect().
bool VFSLocal::reconnect() { return true; }

VFSInformations VFSLocal::getInformations()
{
    return markInformationsValid();
}

// With withLast false, walk receives the open parent folder and the last name; with withLast true,
// walk->folder is the resource itself. Callers go on with that handle and name instead of the
// path, so a folder exchanged in the meantime cannot redirect them. On false the error is already
// set, except for a missing folder when missingIsError is false.
bool VFSLocal::walkTo(const QString &path, bool withLast, bool create, Walk *walk, bool missingIsError)
{
    // A space without a root of its own (browsing a whole disk) is not
    // confined; a publication always names its root.
    const QString root = confiningRoot(connectionParameters().path);
    const bool confined = !root.isEmpty();
    if (path.isEmpty()) {
        setError(GeneralError, tr("Resource is empty"));
        return false;
    }
    // A relative path counts from "/", not from the process's working folder, and ".." is resolved
    // in the text before the walk: "a/../b" becomes "/b".
    const QString absolute = QDir::cleanPath(QDir(QStringLiteral("/")).absoluteFilePath(path));
    if (!confined) {
        *walk = ConfinedPath::open(QStringLiteral("/"), absolute, withLast, create, true);
    } else if (m_root->isOpen()) {
        // What the run opened, as long as its name still leads there.
        if (!m_root->isStill()) {
            // Remembered so that connectionFailed() can tell the loss of the root apart from an
            // error that concerns a single file.
            m_rootLost = true;
            setError(GeneralError, tr("The publication folder %1 was moved or replaced while Pavoline was working "
                                      "in it: the publication stopped, and nothing was written elsewhere. "
                                      "Publish again once the folder is back in its place.")
                                       .arg(QDir::toNativeSeparators(root)));
            return false;
        }
        *walk = m_root->walk(absolute, withLast, create);
    } else {
        // Without a run (or with a root that was missing at its start), the
        // root is opened for this operation alone, never through a link.
        ConfinedPath::Root once;
        int error = 0;
        const Verdict opened = once.open(root, false, &error);
        if (opened != Verdict::Inside) {
            // The failure to open the root is handed on as if the walk had met it, so the switch
            // below words both kinds of failure.
            walk->verdict = opened;
            walk->offending = root;
            walk->error = error;
        } else {
            *walk = once.walk(absolute, withLast, create);
        }
    }
    switch (walk->verdict) {
    case Verdict::Inside:
        return true;
    case Verdict::Outside:
        setError(GeneralError, tr("%1 lies outside the folder %2: refused.").arg(walk->offending, root));
        return false;
    case Verdict::LinkOnTheWay:
        setError(GeneralError,
                 tr("%1 is a symbolic link: nothing is read, written or removed through it.").arg(walk->offending));
        return false;
    case Verdict::NotAFolder:
        setError(GeneralError, tr("%1 is not a folder.").arg(walk->offending));
        return false;
    case Verdict::Missing:
        if (missingIsError)
            setError(GeneralError, tr("Folder don't exists: %1").arg(walk->offending));
        return false;
    case Verdict::SystemError:
        setError(GeneralError, QStringLiteral("%1: %2").arg(walk->offending, QString::fromLocal8Bit(std::strerror(walk->error))));
        return false;
    }
    return false;
}

// An empty result can mean an empty folder or a failure; only the error state distinguishes them.
VirtualFileList VFSLocal::list(const QString &path)
{
    clearError();
    if (path.isEmpty()) {
        setError(GeneralError, tr("Folder don't exists: %1").arg(path));
        return {};
    }
    Walk walk;
    if (!walkTo(path, true, false, &walk))
        return {};
    // closedir() closes the descriptor its stream was made from, so the stream gets a duplicate
    // and the walk's handle keeps its own. A duplicate shares the read position with the original,
    // which is why the stream is rewound afterwards.
    const int folderFd = ::dup(walk.folder.fd());
    DIR *dir = folderFd < 0 ? nullptr : ::fdopendir(folderFd);
    if (!dir) {
        if (folderFd >= 0)
            ::close(folderFd);
        setError(GeneralError, tr("Folder don't exists: %1").arg(path));
        return {};
    }
    // From the first entry, whatever was read through the handle before.
    ::rewinddir(dir);
    // Entry names are built on the path as the caller gave it, cleaned: listing "img/" yields
    // "img/a.png", and a subfolder yields "img/old/". For "/" no second slash is added.
    QString prefix = QDir::fromNativeSeparators(QDir::cleanPath(path));
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    VirtualFileList entries;
    const QDateTime now = QDateTime::currentDateTime();
    while (dirent *entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        struct stat status;
        if (::fstatat(folderFd, raw.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        const bool link = S_ISLNK(status.st_mode);
        const bool folder = S_ISDIR(status.st_mode);
        VirtualFile file;
        file.setName(prefix + QFile::decodeName(raw) + (folder ? QStringLiteral("/") : QString()));
        file.setPermissions(unixPermissions(status.st_mode));
        file.setOwner(userName(status.st_uid));
        file.setGroup(groupName(status.st_gid));
        // Links are not followed here, so a link's size is the length of the path it holds, not
        // the size of its target.
        file.setSize(folder ? 0 : qint64(status.st_size));
        file.setLastModified(QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec));
        file.setLastRead(now);
        file.setDir(folder);
        file.setFile(S_ISREG(status.st_mode));
        file.setSymLink(link);
        file.setReadable(grants(status, S_IRUSR, S_IRGRP, S_IROTH));
        file.setWritable(grants(status, S_IWUSR, S_IWGRP, S_IWOTH));
        file.setExecutable(grants(status, S_IXUSR, S_IXGRP, S_IXOTH));
        entries.append(file);
    }
    ::closedir(dir);
    return entries;
}

VirtualFileList VFSLocal::listRemote(const QString &path)
{
    return list(path);
}

bool VFSLocal::resourceExists(const QString &path)
{
    clearError();
    Walk walk;
    const QString cleaned = withoutFinalSlashes(path);
    // The root's parent lies outside the confined space, so the root itself is asked for by its
    // path rather than through walkTo().
    if (QDir::cleanPath(cleaned) == QDir::cleanPath(connectionParameters().path))
        return QFileInfo::exists(cleaned);
    // A missing parent folder simply means that the resource does not exist, so no error is set
    // for it.
    if (!walkTo(cleaned, false, false, &walk, false))
        return false;
    struct stat status;
    // The entry itself is examined, so a link whose target is gone still counts as existing.
    return ::fstatat(walk.folder.fd(), fileName(walk.name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// Used both for the check before writing and for a rename that fails because a folder took the
// name in between.
QString VFSLocal::folderInTheWay(const QString &path)
{
    return tr("%1 is a folder that was not published by Pavoline: it was left in place, "
              "and the file of that name was not written.").arg(path);
}

// Missing parent folders are created on the way. The read callback must write exactly total bytes
// to the descriptor and return true, or return false with the failure text filled in; after an
// abort it may leave the text empty. Each failure after the temporary file is created removes that
// file again.
template<typename Reader>
bool VFSLocal::writeTarget(const QString &path, bool overwrite, qint64 total, int mode, Reader &&read)
{
    Walk walk;
    if (!walkTo(path, false, true, &walk))
        return false;
    const int folder = walk.folder.fd();
    const QByteArray name = fileName(walk.name);
    struct stat status;
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        // A folder where a file goes was not written by the site: it stays,
        // and the file is not published.
        if (S_ISDIR(status.st_mode)) {
            setError(GeneralError, folderInTheWay(path));
            return false;
        }
        if (!overwrite) {
            setError(GeneralError, tr("Target exists, and want not to force: %1").arg(path));
            return false;
        }
    }

    // Written whole under a name of its own beside the target, then renamed
    // over it: a failed write leaves the previous file as it was.
    QByteArray temporary;
    int fd = -1;
    // Only a name already taken is worth another try; any other error ends the loop at once, with
    // errno left for the message.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Cutting the name to 100 bytes keeps the result short: a 32-bit number has at most 7
        // digits in base 36, so the whole is at most 1 + 100 + 1 + 7 + 14 = 123 bytes, below the
        // usual limit of 255 for a file name.
        temporary = '.' + name.left(100) + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36)
                    + temporarySuffix;
        fd = ::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      mode_t(mode));
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        setError(GeneralError, tr("Can't create target: %1").arg(path) + QStringLiteral("\n")
                                   + QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    Handle file(fd);
    // The count is compared, not reset, so an abort from before this point does not stop the new
    // copy.
    const int abortsBefore = m_abortCount;
    QString failure;
    if (!read(fd, abortsBefore, &failure)) {
        ::unlinkat(folder, temporary.constData(), 0);
        // Stopped by an abort, the copy failed as any cut copy does.
        setError(GeneralError, m_abortCount != abortsBefore
                                   ? tr("An error occur while copying file: %1").arg(QFileInfo(path).fileName())
                                   : failure);
        return false;
    }
    // A write cut short (a full disk, a file-size limit) is a failure, and
    // what it left goes.
    struct stat written;
    if (::fstat(fd, &written) != 0 || qint64(written.st_size) != total) {
        ::unlinkat(folder, temporary.constData(), 0);
        setError(GeneralError, tr("An error occur while writing datas for %1").arg(QFileInfo(path).fileName()));
        return false;
    }
    if (::renameat(folder, temporary.constData(), folder, name.constData()) != 0) {
        // Saved first, because the unlinkat() that follows may overwrite errno.
        const int error = errno;
        ::unlinkat(folder, temporary.constData(), 0);
        setError(GeneralError, error == EISDIR || error == ENOTEMPTY || error == EEXIST
                                   ? folderInTheWay(path)
                                   : tr("Can't copy file: %1").arg(path) + QStringLiteral("\n")
                                         + QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    return true;
}

bool VFSLocal::putData(const QByteArray &data, const QString &path, bool overwrite)
{
    clearError();
    // The system takes the process's umask off 0666, so a umask of 022 gives 0644. The callback
    // ignores the abort count: data already in memory is written to its end.
    const bool done = writeTarget(path, overwrite, data.size(), 0666, [&](int fd, int, QString *failure) {
        if (writeAll(fd, data.constData(), data.size()))
            return true;
        *failure = tr("An error occur while writing datas for %1").arg(QFileInfo(path).fileName())
                   + QStringLiteral("\n") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    });
    if (done)
        emit progressUpload(path, data.size(), data.size());
    return done;
}

bool VFSLocal::putFile(const QString &source, const QString &path, bool overwrite)
{
    clearError();
    QFile in(source);
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly)) {
        setError(GeneralError, tr("Source %1 not exists").arg(source));
        return false;
    }
    // Fixed for the whole copy. A source that grows meanwhile is copied only up to this size; one
    // that shrinks gives an empty read before total is reached, which counts as a failure.
    const qint64 total = in.size();
    // The published file keeps the source's permission bits.
    struct stat sourceStatus;
    // The mask drops set-id and sticky bits, and the umask still applies when the file is created.
    // If the source cannot be examined, the mode is the same as for putData().
    const int mode = ::fstat(in.handle(), &sourceStatus) == 0 ? int(sourceStatus.st_mode & 0777) : 0666;
    QElapsedTimer sinceReport;
    sinceReport.start();
    const bool done = writeTarget(path, overwrite, total, mode, [&](int fd, int abortsBefore, QString *failure) {
        QByteArray piece;
        qint64 copied = 0;
        while (copied < total) {
            if (m_abortCount != abortsBefore)
                return false;
            piece = in.read(qMin<qint64>(CopyPieceSize, total - copied));
            if (piece.isEmpty() || in.error() != QFileDevice::NoError) {
                *failure = tr("Can't copy file: %1").arg(source) + QStringLiteral("\n") + in.errorString();
                return false;
            }
            if (!writeAll(fd, piece.constData(), piece.size())) {
                *failure = tr("An error occur while copying file: %1").arg(QFileInfo(path).fileName())
                           + QStringLiteral("\n") + QString::fromLocal8Bit(std::strerror(errno));
                return false;
            }
            copied += piece.size();
            // copied equals the piece's size only after the first piece, so that one is reported
            // at once and later ones after at least 125 ms. The full amount is left out here,
            // because it is reported only after the rename has succeeded.
            if (copied < total && (copied == piece.size() || sinceReport.elapsed() >= progressStepMs)) {
                sinceReport.restart();
                emit progressUpload(path, copied, total);
            }
        }
        // An abort that arrives during the last piece, or while an empty file is copied, still
        // discards the temporary file.
        return m_abortCount == abortsBefore;
    });
    if (done)
        emit progressUpload(path, total, total);
    return done;
}

// An empty file and a failure both return empty data; the error state tells them apart.
QByteArray VFSLocal::getData(const QString &path)
{
    clearError();
    Walk walk;
    if (!walkTo(path, false, false, &walk))
        return QByteArray();
    // The walk ends at the parent folder, so the file's own name is still unchecked; O_NOFOLLOW
    // makes the open fail with ELOOP if it is a link.
    const Handle file(::openat(walk.folder.fd(), fileName(walk.name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.isValid()) {
        setError(GeneralError, errno == ELOOP
                                   ? tr("%1 is a symbolic link: nothing is read, written or removed through it.").arg(path)
                                   : QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        return QByteArray();
    }
    QFile reader;
    // The Handle stays the owner of the descriptor; without DontCloseHandle the QFile would close
    // it as well.
    if (!reader.open(file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        setError(GeneralError, reader.errorString());
        return QByteArray();
    }
    QByteArray data = reader.readAll();
    if (reader.error() != QFileDevice::NoError) {
        setError(GeneralError, reader.errorString());
        return QByteArray();
    }
    return data;
}

bool VFSLocal::removeResource(const QString &path)
{
    return remove(path, true);
}

bool VFSLocal::removeFile(const QString &path)
{
    return remove(path, false);
}

// Serves removeResource() and removeFile(), which differ only in whether a folder may go. A
// resource that is already missing is an error here.
bool VFSLocal::remove(const QString &path, bool folders)
{
    clearError();
    Walk walk;
    if (!walkTo(withoutFinalSlashes(path), false, false, &walk))
        return false;
    const QByteArray name = fileName(walk.name);
    struct stat status;
    if (::fstatat(walk.folder.fd(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        setError(GeneralError, tr("Resource not exists: %1").arg(path));
        return false;
    }
    // A folder goes only when asked for as one: one standing where the site
    // had a file is not the site's.
    if (S_ISDIR(status.st_mode) && !folders) {
        setError(GeneralError, tr("%1 is a folder that was not published by Pavoline: it was left in place.").arg(path));
        return false;
    }
    // A link goes as a link; a folder with what it holds, its links as links.
    const bool removed = S_ISDIR(status.st_mode) ? removeTreeAt(walk.folder.fd(), name)
                                                 : ::unlinkat(walk.folder.fd(), name.constData(), 0) == 0;
    if (!removed)
        setError(GeneralError, tr("Can't remove resource: %1").arg(path) + QStringLiteral("\n")
                                   + QString::fromLocal8Bit(std::strerror(errno)));
    return removed;
}

bool VFSLocal::removeEmptyFolder(const QString &path)
{
    clearError();
    Walk walk;
    if (!walkTo(withoutFinalSlashes(path), false, false, &walk))
        return false;
    // AT_REMOVEDIR lets the system refuse files and folders that still hold something, so no
    // separate check can be overtaken by a new entry.
    if (::unlinkat(walk.folder.fd(), fileName(walk.name).constData(), AT_REMOVEDIR) != 0) {
        setError(GeneralError, tr("Can't remove resource: %1").arg(path));
        return false;
    }
    return true;
}

bool VFSLocal::renameFolder(const QString &from, const QString &to)
{
    clearError();
    Walk source;
    Walk target;
    // Neither walk creates anything: the folder that is to receive the new name must already
    // exist.
    if (!walkTo(withoutFinalSlashes(from), false, false, &source)
        || !walkTo(withoutFinalSlashes(to), false, false, &target))
        return false;
    const QByteArray sourceName = fileName(source.name);
    struct stat status;
    // Links are not followed, so a link to a folder is refused as not being one.
    if (::fstatat(source.folder.fd(), sourceName.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISDIR(status.st_mode)) {
        setError(GeneralError, tr("%1 is not a folder.").arg(from));
        return false;
    }
    // RENAME_NOREPLACE fails if the target name exists at all; a plain rename would silently
    // replace an empty folder of that name.
    if (::renameat2(source.folder.fd(), sourceName.constData(), target.folder.fd(), fileName(target.name).constData(),
                    RENAME_NOREPLACE)
        != 0) {
        setError(GeneralError, tr("%1 could not be renamed to %2.").arg(from, to) + QStringLiteral("\n")
                                   + QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // What the record says next must not be ahead of the disk.
    ::fsync(target.folder.fd());
    if (source.folder.fd() != target.folder.fd())
        ::fsync(source.folder.fd());
    return true;
}

bool VFSLocal::keepWritten()
{
    clearError();
    // A root missing at connect() was made by the first file written: its
    // handle, opened now, still hears of what the disk failed to write.
    std::unique_ptr<Handle> opened;
    // The handle from connect() is preferred because it has been open since before the first
    // write. It is absent for a space without a root, after disconnect(), and when the root was
    // missing at the start.
    const Handle *root = m_keeping.get();
    if (!root || !root->isValid()) {
        Walk walk;
        if (!walkTo(connectionParameters().path, true, false, &walk))
            return false;
        // opened keeps the handle alive until syncfs() has run, since root is only a plain pointer
        // to it.
        opened = std::make_unique<Handle>(std::move(walk.folder));
        root = opened.get();
    }
    // One call for the whole batch: it writes back every file and folder of
    // the disk, and fails when writing any of them failed since the handle
    // was opened (or since its last call), whichever thread wrote it.
    if (::syncfs(root->fd()) == 0)
        return true;
    setError(GeneralError, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(connectionParameters().path),
                                                        QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

bool VFSLocal::createDirectory(const QString &path)
{
    clearError();
    Walk walk;
    // With both flags set, missing folders along the way are created too, and a folder that is
    // already there counts as success.
    if (walkTo(withoutFinalSlashes(path), true, true, &walk))
        return true;
    // errorString() is read before setError() replaces it, so the reason given by walkTo() becomes
    // the second line of the new message.
    setError(GeneralError, tr("Can't create folder: %1").arg(path) + QStringLiteral("\n") + errorString());
    return false;
}

void VFSLocal::abort()
{
    setError(AbortError, tr("Abort by user"));
    VirtualFileSystem::abort();
    // putFile() compares this count between pieces, so a copy stops at the next piece, not in the
    // middle of a write.
    ++m_abortCount;
}

#include "moc_VFSLocal.cpp"
