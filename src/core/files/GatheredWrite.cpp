#include "core/files/GatheredWrite.h"

#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"

#include <QFileInfo>

#include <sys/uio.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace {

// Hands every part to the descriptor, as many at a time as the system
// takes, going on after a short write; the bytes written, or -1.
qint64 writeAll(int fd, const QList<QByteArrayView> &parts)
{
    std::vector<iovec> pending;
    pending.reserve(size_t(parts.size()));
    for (const QByteArrayView part : parts) {
        if (!part.isEmpty())
            pending.push_back({const_cast<char *>(part.data()), size_t(part.size())});
    }
    qint64 total = 0;
    size_t first = 0;
    while (first < pending.size()) {
        const int count = int(std::min<size_t>(pending.size() - first, IOV_MAX));
        const ssize_t written = ::writev(fd, pending.data() + first, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return -1; // errno says why
        }
        if (written == 0) {
            errno = EIO;
            return -1;
        }
        total += written;
        // Skips what went out: whole parts, then the start of the next.
        size_t left = size_t(written);
        while (first < pending.size() && left >= pending[first].iov_len) {
            left -= pending[first].iov_len;
            ++first;
        }
        if (left > 0) {
            pending[first].iov_base = static_cast<char *>(pending[first].iov_base) + left;
            pending[first].iov_len -= left;
        }
    }
    return total;
}

} // namespace

namespace GatheredWrite {

bool writeFile(const QString &path, const QList<QByteArrayView> &parts, QString *error, bool ownerOnly)
{
    if (path.isEmpty())
        return false;
    qint64 meant = 0;
    for (const QByteArrayView part : parts)
        meant += part.size();
    // Inside a build, through the folders its batch keeps open.
    if (const std::optional<bool> batched = CheckedSave::writeInBatchFolder(
            path, [&parts](int fd) { return writeAll(fd, parts); }, meant, ownerOnly, error))
        return *batched;
    QString folderError;
    if (!FileSystemUtil::createPathFolders(path, &folderError)) {
        if (error)
            *error = folderError;
        return false;
    }
    CheckedSaveFile file(path);
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = (reason.isEmpty() ? QStringLiteral("write error") : reason) + QStringLiteral(" (")
                     + QFileInfo(path).fileName() + QLatin1Char(')');
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (ownerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The descriptor's position moved past what was written; the file's
    // own position is brought there too, as the commit's check of the
    // size reads it.
    const qint64 written = writeAll(file.handle(), parts);
    // The system's reason (a full disk, a file-size limit) is the one told.
    const QString reason = written < 0 ? qt_error_string(errno) : QString();
    if (written != meant || !file.seek(written)) {
        file.cancelWriting();
        return fail(reason);
    }
    if (!CheckedSave::commit(file))
        return fail(file.errorString() == QLatin1String("Unknown error") ? QString() : file.errorString());
    return true;
}

} // namespace GatheredWrite
