#include "core/files/CheckedSave.h"

#include "core/files/FileSystemUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (path.isEmpty())
        return false;
    FileSystemUtil::createPathFolders(path);
    QSaveFile file(path);
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = (reason.isEmpty() ? QStringLiteral("write error") : reason) + QStringLiteral(" (")
                     + QFileInfo(path).fileName() + QLatin1Char(')');
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (ownerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!commit(file))
        return fail(file.errorString() == QLatin1String("Unknown error") ? QString() : file.errorString());
    return true;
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
