#include "core/files/ConfinedPath.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ConfinedPath {

Handle::~Handle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Handle &Handle::operator=(Handle &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool components(const QString &root, const QString &path, QStringList *parts)
{
    const QString base = QDir::cleanPath(QDir::fromNativeSeparators(root));
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(path));
    parts->clear();
    if (base.isEmpty() || cleaned.isEmpty())
        return false;
    if (cleaned == base)
        return true;
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (!cleaned.startsWith(prefix))
        return false;
    *parts = cleaned.mid(prefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return true;
}

namespace {

// Why opening a folder without following a link failed: a link, something
// that is not a folder, nothing at all, or the system.
Verdict whyNotOpened(int parent, const QByteArray &name, int error)
{
    struct stat status;
    if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(status.st_mode))
            return Verdict::LinkOnTheWay;
        if (!S_ISDIR(status.st_mode))
            return Verdict::NotAFolder;
        // A folder now, where the open met something else (the system
        // refuses a link it must not follow as "not a folder"): a link that
        // another process swapped back meanwhile.
        if (error == ENOTDIR || error == ELOOP)
            return Verdict::LinkOnTheWay;
    }
    if (error == ENOENT)
        return Verdict::Missing;
    if (error == ELOOP)
        return Verdict::LinkOnTheWay;
    if (error == ENOTDIR)
        return Verdict::NotAFolder;
    return Verdict::SystemError;
}

// The answer for a path that is neither the root nor below it.
Walk outsideOf(const QString &path)
{
    Walk walk;
    walk.verdict = Verdict::Outside;
    walk.offending = QDir::cleanPath(path);
    return walk;
}

// The walk below an opened root 'current' named base.
Walk walkBelow(Handle current, const QString &base, QStringList parts, bool withLast, bool create,
               bool followLinks)
{
    Walk walk;
    if (!withLast) {
        if (parts.isEmpty()) {
            walk.verdict = Verdict::Outside; // the root itself has no folder here
            walk.offending = base;
            return walk;
        }
        walk.name = parts.takeLast();
    }
    QString walked = base;
    const int linkFlag = followLinks ? 0 : O_NOFOLLOW;
    for (const QString &part : std::as_const(parts)) {
        walked = walked.endsWith(QLatin1Char('/')) ? walked + part : walked + QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(part);
        int fd = ::openat(current.fd(), name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | linkFlag);
        if (fd < 0 && errno == ENOENT && create) {
            // Made here and opened at once; another process may have made
            // it meanwhile, which the open then checks like any folder.
            if (::mkdirat(current.fd(), name.constData(), 0777) != 0 && errno != EEXIST) {
                walk.error = errno;
                walk.verdict = Verdict::SystemError;
                walk.offending = walked;
                return walk;
            }
            fd = ::openat(current.fd(), name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | linkFlag);
        }
        if (fd < 0) {
            walk.error = errno;
            walk.verdict = whyNotOpened(current.fd(), name, walk.error);
            walk.offending = walked;
            return walk;
        }
        current = Handle(fd);
    }
    walk.folder = std::move(current);
    walk.verdict = Verdict::Inside;
    return walk;
}

} // namespace

Walk open(const QString &root, const QString &path, bool withLast, bool create, bool followLinks)
{
    Walk walk;
    QStringList parts;
    if (!components(root, path, &parts))
        return outsideOf(path);
    const QString base = QDir::cleanPath(QDir::fromNativeSeparators(root));
    Handle current(::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current.isValid()) {
        walk.error = errno;
        walk.verdict = walk.error == ENOENT ? Verdict::Missing : Verdict::SystemError;
        walk.offending = base;
        return walk;
    }
    return walkBelow(std::move(current), base, parts, withLast, create, followLinks);
}

Verdict Root::open(const QString &path, bool create, int *error)
{
    close();
    m_path = QDir::cleanPath(QDir::fromNativeSeparators(path));
    int failure = 0;
    if (m_path.isEmpty()) {
        if (error)
            *error = ENOENT;
        return Verdict::Missing;
    }
    const QByteArray name = QFile::encodeName(m_path);
    int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && create && QDir().mkpath(m_path))
        fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        failure = errno;
        if (error)
            *error = failure;
        return whyNotOpened(AT_FDCWD, name, failure);
    }
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        failure = errno;
        ::close(fd);
        if (error)
            *error = failure;
        return Verdict::SystemError;
    }
    m_handle = Handle(fd);
    m_device = quint64(status.st_dev);
    m_inode = quint64(status.st_ino);
    return Verdict::Inside;
}

void Root::close()
{
    m_handle = Handle();
    m_device = 0;
    m_inode = 0;
}

bool Root::isStill() const
{
    if (!m_handle.isValid())
        return false;
    struct stat status;
    if (::lstat(QFile::encodeName(m_path).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    return quint64(status.st_dev) == m_device && quint64(status.st_ino) == m_inode;
}

Walk Root::walk(const QString &path, bool withLast, bool create) const
{
    Walk walk;
    QStringList parts;
    if (!components(m_path, path, &parts))
        return outsideOf(path);
    // Opened anew, not duplicated: a duplicate would share the reading
    // position of the folder's entries with every other walk of the run.
    Handle current(::openat(m_handle.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current.isValid()) {
        walk.error = errno;
        walk.verdict = Verdict::SystemError;
        walk.offending = m_path;
        return walk;
    }
    return walkBelow(std::move(current), m_path, parts, withLast, create, false);
}

} // namespace ConfinedPath
