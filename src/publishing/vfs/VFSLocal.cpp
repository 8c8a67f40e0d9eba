#include "publishing/vfs/VFSLocal.h"

#include "core/files/ConfinedPath.h"
#include "core/files/FileSystemUtil.h"
#include "filecopy/copier/QtFileCopier.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

// The progress interval of the copier, and the step of the wait for it.
constexpr int localCopyStepMs = 125;

int unixPermissions(QFileDevice::Permissions permissions)
{
    int bits = 0;
    if (permissions & QFileDevice::ReadOwner) bits |= VirtualFile::ReadOwner;
    if (permissions & QFileDevice::WriteOwner) bits |= VirtualFile::WriteOwner;
    if (permissions & QFileDevice::ExeOwner) bits |= VirtualFile::ExeOwner;
    if (permissions & QFileDevice::ReadGroup) bits |= VirtualFile::ReadGroup;
    if (permissions & QFileDevice::WriteGroup) bits |= VirtualFile::WriteGroup;
    if (permissions & QFileDevice::ExeGroup) bits |= VirtualFile::ExeGroup;
    if (permissions & QFileDevice::ReadOther) bits |= VirtualFile::ReadOther;
    if (permissions & QFileDevice::WriteOther) bits |= VirtualFile::WriteOther;
    if (permissions & QFileDevice::ExeOther) bits |= VirtualFile::ExeOther;
    return bits;
}

} // namespace

VFSLocal::VFSLocal(QObject *parent)
    : VirtualFileSystem(parent)
{
    setType(LocalType);
}

VFSLocal::~VFSLocal() = default;

bool VFSLocal::connect(const VFSConnectionParameters &parameters)
{
    setConnectionParameters(parameters);
    setConnected(true);
    return true;
}

void VFSLocal::disconnect() {}

bool VFSLocal::reconnect() { return true; }

VFSInformations VFSLocal::getInformations()
{
    return markInformationsValid();
}

VirtualFileList VFSLocal::list(const QString &path)
{
    clearError();
    if (!isConfined(path, true))
        return {};
    QDir folder(path);
    if (path.isEmpty() || !folder.exists()) {
        setError(GeneralError, tr("Folder don't exists: %1").arg(path));
        return {};
    }
    VirtualFileList entries;
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList infos =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Unsorted);
    for (const QFileInfo &info : infos) {
        VirtualFile file;
        QString name = QDir::fromNativeSeparators(info.absoluteFilePath());
        if (info.isDir())
            name += QLatin1Char('/');
        file.setName(name);
        file.setPermissions(unixPermissions(info.permissions()));
        file.setOwner(info.owner());
        file.setGroup(info.group());
        file.setSize(info.size());
        file.setLastModified(info.lastModified());
        file.setLastRead(now);
        file.setDir(info.isDir());
        file.setFile(info.isFile());
        file.setSymLink(info.isSymLink());
        file.setWritable(info.isWritable());
        file.setReadable(info.isReadable());
        file.setExecutable(info.isExecutable());
        entries.append(file);
    }
    return entries;
}

VirtualFileList VFSLocal::listRemote(const QString &path)
{
    return list(path);
}

bool VFSLocal::resourceExists(const QString &path)
{
    clearError();
    if (!isConfined(path, false))
        return false;
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool VFSLocal::isConfined(const QString &path, bool withLast)
{
    // A space without a root of its own (browsing a whole disk) is not
    // confined; a publication always names its root.
    const QString root = QDir::cleanPath(connectionParameters().path);
    if (root.isEmpty() || root == QLatin1String("/") || path.isEmpty())
        return true;
    QString offending;
    switch (ConfinedPath::check(root, path, withLast, &offending)) {
    case ConfinedPath::Verdict::Inside:
        return true;
    case ConfinedPath::Verdict::Outside:
        setError(GeneralError, tr("%1 lies outside the folder %2: refused.").arg(offending, root));
        return false;
    case ConfinedPath::Verdict::LinkOnTheWay:
        setError(GeneralError,
                 tr("%1 is a symbolic link: nothing is read, written or removed through it.").arg(offending));
        return false;
    }
    return false;
}

bool VFSLocal::prepareTarget(const QString &path, bool overwrite)
{
    if (!isConfined(path, false))
        return false;
    const QFileInfo target(path);
    // A dangling symbolic link exists too, as far as replacing it goes.
    if (target.exists() || target.isSymLink()) {
        if (!overwrite) {
            setError(GeneralError, tr("Target exists, and want not to force: %1").arg(path));
            return false;
        }
        const bool removed = target.isDir() && !target.isSymLink()
                                 ? FileSystemUtil::removeFolder(path, true)
                                 : QFile::remove(path);
        if (!removed) {
            setError(GeneralError, tr("Can't delete target: %1").arg(path));
            return false;
        }
    }
    if (!QDir().mkpath(target.absolutePath())) {
        setError(GeneralError, tr("Can't create target folder for file: %1").arg(path));
        return false;
    }
    return true;
}

bool VFSLocal::putData(const QByteArray &data, const QString &path, bool overwrite)
{
    clearError();
    if (!prepareTarget(path, overwrite))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(GeneralError, tr("Can't create target: %1").arg(path));
        return false;
    }
    if (!writeWhole(file, data)) {
        setError(GeneralError,
                 tr("An error occur while writing datas for %1").arg(QFileInfo(path).fileName()));
        return false;
    }
    emit progressUpload(path, data.size(), data.size());
    return true;
}

bool VFSLocal::writeWhole(QFile &file, const QByteArray &data)
{
    // A short write (a full disk, a file-size limit) is a failure as much as
    // -1 is, and what it left goes.
    const bool written = file.write(data) == data.size() && file.flush();
    file.close();
    if (written && QFileInfo(file.fileName()).size() == data.size())
        return true;
    file.remove();
    return false;
}

bool VFSLocal::copySmallFile(const QString &source, const QString &path)
{
    // Read whole and written once: no temporary file and no wait for the
    // disk's synchronisation per file (a published folder is rewritten file
    // by file anyway, as "cp -r" does), which had made small files the bulk
    // of a local publication's time.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !writeWhole(out, bytes))
        return false;
    QFile::setPermissions(path, in.permissions());
    return true;
}

bool VFSLocal::putFile(const QString &source, const QString &path, bool overwrite)
{
    clearError();
    const int abortsBefore = m_abortCount;
    const QFileInfo sourceInfo(source);
    if (source.isEmpty() || !sourceInfo.exists()) {
        setError(GeneralError, tr("Source %1 not exists").arg(source));
        return false;
    }
    if (!prepareTarget(path, overwrite))
        return false;
    m_total = sourceInfo.size();
    if (m_total <= DirectCopyLimit) {
        if (!copySmallFile(source, path) || !hasSize(path, m_total)) {
            setError(GeneralError, tr("Can't copy file: %1").arg(source));
            return false;
        }
        emit progressUpload(path, m_total, m_total);
        return true;
    }
    if (copyWithCopier(source, path, abortsBefore) && hasSize(path, m_total))
        return true;
    setError(GeneralError, tr("An error occur while copying file: %1").arg(QFileInfo(path).fileName()));
    return false;
}

bool VFSLocal::hasSize(const QString &path, qint64 size)
{
    // A copy cut short (a full disk, a file-size limit) is not a copy: it goes,
    // so that nothing takes it for the file.
    if (QFileInfo(path).size() == size)
        return true;
    QFile::remove(path);
    return false;
}

bool VFSLocal::copyWithCopier(const QString &source, const QString &path, int abortsBefore)
{
    auto copier = std::make_unique<QtFileCopier>();
    copier->setProgressInterval(localCopyStepMs);
    QtFileCopier *raw = copier.get();
    const qint64 total = m_total;
    QObject::connect(raw, &QtFileCopier::dataTransferProgress, this,
                     [this, raw, total](int id, qint64 progress) {
                         emit progressUpload(raw->destinationPath(id), progress, total);
                     }, Qt::DirectConnection);
    // The wait ends as soon as the copier reports its end (or an abort
    // comes), not at the next step of a clock.
    QEventLoop loop;
    QObject::connect(raw, &QtFileCopier::done, this, [this, &loop](bool error) {
        // Set first: once done is seen the wait reads the outcome. A report
        // after an abort never turns the aborted copy into a success.
        if (error)
            m_copyFailed = true;
        m_copyDone = true;
        loop.quit();
    }, Qt::DirectConnection);

    m_copyDone = false;
    m_copyFailed = false;
    {
        QMutexLocker locker(&m_copierMutex);
        m_copier = std::move(copier);
        m_waitLoop = &loop;
    }
    // The target was made free above, and the copier never asks.
    const int id = raw->copy(source, path, QtFileCopier::NoQuestions);
    if (id < 0)
        m_copyFailed = m_copyDone = true;
    // An abort that came after this putFile began but before the copier
    // was there to be cancelled ends the copy all the same.
    if (m_abortCount != abortsBefore)
        m_copyFailed = m_copyDone = true;
    // A safety net only: the loop is woken by the copier's end or the abort.
    QTimer safety;
    safety.callOnTimeout(&loop, [this, &loop] {
        if (m_copyDone)
            loop.quit();
    });
    safety.start(localCopyStepMs);
    while (!m_copyDone)
        loop.exec();
    bool ok = !m_copyFailed;
    {
        QMutexLocker locker(&m_copierMutex);
        m_waitLoop = nullptr;
        if (m_copier->state() != QtFileCopier::Idle) {
            // Aborted while it still works: stop it before it goes.
            m_copier->cancelAll();
            ok = false;
        }
        copier = std::move(m_copier);
    }
    copier.reset();
    return ok;
}

QByteArray VFSLocal::getData(const QString &path)
{
    clearError();
    if (!isConfined(path, true))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(GeneralError, file.errorString());
        return QByteArray();
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(GeneralError, file.errorString());
        return QByteArray();
    }
    return data;
}

bool VFSLocal::removeResource(const QString &path)
{
    clearError();
    if (!isConfined(path, false))
        return false;
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink())) {
        setError(GeneralError, tr("Resource not exists: %1").arg(path));
        return false;
    }
    if (info.isDir() && !info.isSymLink()) {
        const bool removed = FileSystemUtil::removeFolder(path, true);
        if (!removed)
            setError(GeneralError, tr("Can't remove resource: %1").arg(path));
        return removed;
    }
    QFile file(path);
    const bool removed = file.remove();
    if (!removed)
        setError(GeneralError, file.errorString());
    return removed;
}

bool VFSLocal::removeEmptyFolder(const QString &path)
{
    clearError();
    QString folder = path;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (!isConfined(folder, true))
        return false;
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || info.isSymLink() || !QDir().rmdir(folder)) {
        setError(GeneralError, tr("Can't remove resource: %1").arg(path));
        return false;
    }
    return true;
}

bool VFSLocal::createDirectory(const QString &path)
{
    clearError();
    if (!isConfined(path, true))
        return false;
    const bool made = !path.isEmpty() && QDir().mkpath(path);
    if (!made)
        setError(GeneralError, tr("Can't create folder: %1").arg(path));
    return made;
}

void VFSLocal::abort()
{
    setError(AbortError, tr("Abort by user"));
    VirtualFileSystem::abort();
    ++m_abortCount;
    m_copyFailed = true;
    m_copyDone = true;
    QMutexLocker locker(&m_copierMutex);
    if (m_copier)
        m_copier->cancelAll();
    if (m_waitLoop)
        QMetaObject::invokeMethod(m_waitLoop, &QEventLoop::quit, Qt::QueuedConnection);
}
