#include "project/publication/PublicationTargetLock.h"

#include "project/publication/PublicationTarget.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The holder's file is small; more is not read.
constexpr qsizetype LargestHolderFile = 4096;

QByteArray field(const char *key, const QString &value)
{
    // One line each, whatever the site's name holds.
    return QByteArray(key) + '=' + QUrl::toPercentEncoding(value) + '\n';
}

QByteArray describe(const PublicationTargetLock::Holder &holder)
{
    return field("pid", QString::number(holder.pid)) + field("host", holder.host) + field("site", holder.site)
           + field("profile", holder.profile);
}

PublicationTargetLock::Holder readHolder(int fd)
{
    QByteArray bytes(LargestHolderFile, '\0');
    const ssize_t read = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
    bytes.truncate(read > 0 ? qsizetype(read) : 0);
    PublicationTargetLock::Holder holder;
    for (const QByteArray &line : bytes.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = line.left(equals);
        const QString value = QUrl::fromPercentEncoding(line.mid(equals + 1));
        if (key == "pid")
            holder.pid = value.toLongLong();
        else if (key == "host")
            holder.host = value;
        else if (key == "site")
            holder.site = value;
        else if (key == "profile")
            holder.profile = value;
    }
    return holder;
}

bool writeHolder(int fd, const QByteArray &text)
{
    if (::ftruncate(fd, 0) != 0)
        return false;
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t now = ::pwrite(fd, text.constData() + written, size_t(text.size() - written), written);
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            return false;
        written += now;
    }
    return true;
}

// Whether the open file still is the one at path (a holder letting go
// removes its file, and the next one makes another).
bool stillAt(int fd, const QString &path)
{
    struct stat open;
    struct stat named;
    return ::fstat(fd, &open) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

QString PublicationTargetLock::lockFilePath(const PublicationTarget &target)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::tempPath();
    // The user's id too: the temporary folder is every user's.
    return folder + QStringLiteral("/pavoline-publication-%1-%2.lock").arg(::getuid()).arg(target.digest());
}

PublicationTargetLock::Taking PublicationTargetLock::take(const PublicationTarget &target, const Holder &self)
{
    Taking taking;
    const QString path = lockFilePath(target);
    const QByteArray name = QFile::encodeName(path);
    // A few turns at most: each one lost only to a holder that let go of the
    // file between its opening and its lock here.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            taking.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                        QString::fromLocal8Bit(std::strerror(errno)));
            return taking;
        }
        int locked;
        do
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK) {
                taking.heldElsewhere = true;
                taking.holder = readHolder(fd);
            } else {
                taking.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                            QString::fromLocal8Bit(std::strerror(error)));
            }
            ::close(fd);
            return taking;
        }
        if (!stillAt(fd, path)) {
            ::close(fd);
            continue;
        }
        // Held: a file left by a process that died says who it was, and is
        // told afresh now.
        if (!writeHolder(fd, describe(self)))
            qWarning("publication lock %s: its holder could not be written", name.constData());
        taking.lock.reset(new PublicationTargetLock(path, fd));
        return taking;
    }
    taking.error = QStringLiteral("%1: taken and let go again and again").arg(QDir::toNativeSeparators(path));
    return taking;
}

PublicationTargetLock::PublicationTargetLock(const QString &path, int fd)
    : m_path(path)
    , m_fd(fd)
{
}

PublicationTargetLock::~PublicationTargetLock()
{
    // Removed while still held, so that a publication that opened it
    // meanwhile finds it gone once it holds it, and makes its own.
    if (stillAt(m_fd, m_path))
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}
