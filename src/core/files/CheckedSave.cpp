#include "core/files/CheckedSave.h"

#include "core/files/FileSystemUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

thread_local int batchDepth = 0;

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

SyncBatch::SyncBatch(const QString &folder)
    : m_folder(folder)
{
    ++batchDepth;
}

SyncBatch::~SyncBatch()
{
    if (--batchDepth > 0)
        return;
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
    if (!file.flush() || file.error() != QFileDevice::NoError || file.size() != meant
        || (syncsEachFile() && ::fdatasync(file.handle()) != 0)) {
        file.cancelWriting();
        return false;
    }
    const QString temporary = file.fileName();
    const QString target = file.targetName();
    file.close();
    file.setFileName(target);
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    if (QFileInfo(target).size() != meant) {
        QFile::remove(target);
        return false;
    }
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
    const QString path = file.fileName();
    if (!file.commit())
        return false;
    if (QFileInfo(path).size() != meant) {
        QFile::remove(path);
        return false;
    }
    return true;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    FileSystemUtil::createPathFolders(path);
    CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return commit(file);
}

} // namespace CheckedSave
