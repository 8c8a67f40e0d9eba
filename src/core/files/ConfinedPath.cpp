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
    }
    if (error == ENOENT)
        return Verdict::Missing;
    if (error == ELOOP)
        return Verdict::LinkOnTheWay;
    if (error == ENOTDIR)
        return Verdict::NotAFolder;
    return Verdict::SystemError;
}

} // namespace

Walk open(const QString &root, const QString &path, bool withLast, bool create, bool followLinks)
{
    Walk walk;
    QStringList parts;
    if (!components(root, path, &parts)) {
        walk.verdict = Verdict::Outside;
        walk.offending = QDir::cleanPath(path);
        return walk;
    }
    const QString base = QDir::cleanPath(QDir::fromNativeSeparators(root));
    Handle current(::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current.isValid()) {
        walk.error = errno;
        walk.verdict = walk.error == ENOENT ? Verdict::Missing : Verdict::SystemError;
        walk.offending = base;
        return walk;
    }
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

} // namespace ConfinedPath
