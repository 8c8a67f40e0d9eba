/*
 * Carries out the copy worker's file-system calls with Qt and, where Qt does not offer what is
 * needed, with POSIX calls. A copy passes through here as openSource() and createTemporary(), then
 * read() and write() in turn, then syncFile(), replace() and syncFolder(). No state is kept
 * between calls, and failure is told only by the return value: null, false or a negative count.
 */
#include "filecopy/copier/CopyFileOperations.h"

#include "core/files/CheckedSave.h"
#include "core/files/TemporaryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

std::unique_ptr<QFileDevice> CopyFileOperations::openSource(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile()) // follows a link to its target; false for special files
        return nullptr;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

std::unique_ptr<QFileDevice> CopyFileOperations::createTemporary(const QString &destination)
{
    // A name the sweeps know: a killed copy leaves nothing they miss.
    auto file = std::make_unique<QTemporaryFile>(TemporaryNames::partTemplateBeside(destination));
    // The file on disk belongs to the caller, who renames it into place or removes it; destroying
    // the object must not delete it.
    file->setAutoRemove(false);
    if (!file->open())
        return nullptr;
    return file;
}

qint64 CopyFileOperations::read(QFileDevice &file, char *data, qint64 maxSize)
{
    return file.read(data, maxSize);
}

qint64 CopyFileOperations::write(QFileDevice &file, const char *data, qint64 size)
{
    return file.write(data, size);
}

bool CopyFileOperations::syncFile(QFileDevice &file)
{
    // fsync() sees only what the system already has, so Qt's own buffer is emptied first.
    if (!file.flush())
        return false;
    // A signal can interrupt the call before the data is down; that is no failure, so it is tried
    // again.
    while (::fsync(file.handle()) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool CopyFileOperations::syncFolder(const QString &folder)
{
    return CheckedSave::syncFolder(folder);
}

bool CopyFileOperations::replace(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool CopyFileOperations::rename(const QString &from, const QString &to)
{
    const QFileInfo target(to);
    // The system call below would silently replace an existing file. The link test also finds a
    // dangling link, for which exists() is false.
    if (target.exists() || target.isSymLink())
        return false;
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool CopyFileOperations::removeFile(const QString &path)
{
    return QFile::remove(path);
}

bool CopyFileOperations::removeFolder(const QString &path)
{
    return QDir().rmdir(path);
}

bool CopyFileOperations::makeFolder(const QString &path)
{
    return QDir().mkdir(path);
}

bool CopyFileOperations::makeLink(const QString &target, const QString &linkPath)
{
    return QFile::link(target, linkPath);
}

bool CopyFileOperations::setPermissions(const QString &path, QFileDevice::Permissions permissions)
{
    return QFile::setPermissions(path, permissions);
}
