/*
 * Makes new files and folders under temporary names beside a target, and clears away those left
 * behind. Creation tries a name and lets the file system refuse one that exists, so nothing
 * present is overwritten; it tries again only when the name is taken. Cleanup lists a folder's
 * ".part" entries and deletes just those whose whole name fits a pattern, built from one target's
 * name or from a name ending.
 */
#include "filecopy/backup/PartPaths.h"

#include "core/files/FileSystemUtil.h"
#include "core/files/TemporaryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

constexpr int PartNameAttempts = 100;

QString partPathBeside(const QString &target)
{
    return TemporaryNames::partBeside(target);
}

} // namespace

namespace PartPaths {

bool createFile(QFile &file, const QString &target, bool ownerOnly)
{
    // The mode asked for here is narrowed by the umask when the file is created.
    const QFileDevice::Permissions mode = ownerOnly
        ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    for (int attempt = 0; attempt < PartNameAttempts; ++attempt) {
        file.setFileName(partPathBeside(target));
        // NewOnly makes open() fail on an existing name, so checking and creating are one step.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, mode))
            return true;
        // exists() is false for a dangling link although its name is taken, hence the second test.
        if (QFileInfo::exists(file.fileName()) || QFileInfo(file.fileName()).isSymLink())
            continue; // the name is taken: draw another
        // The name is free, so the failure has another cause, such as a missing folder, that a new
        // name would not cure.
        return false;
    }
    return false;
}

QString createFolder(const QString &target)
{
    for (int attempt = 0; attempt < PartNameAttempts; ++attempt) {
        const QString path = partPathBeside(target);
        // mkdir refuses an existing name, so the folder is always a new one.
        if (QDir().mkdir(path))
            return path;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return {};
    }
    return {};
}

} // namespace PartPaths

namespace PartPaths {

namespace {

// Removes the entries of 'folder' whose whole name matches 'pattern'.
QStringList removeMatching(const QString &folder, const QString &pattern)
{
    QStringList left;
    const QRegularExpression ours(QRegularExpression::anchoredPattern(pattern));
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral(".*.part")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!ours.match(entry.fileName()).hasMatch())
            continue;
        const QString path = entry.absoluteFilePath();
        // isDir() is also true for a link to a folder; such a link is deleted as a file, so that
        // its destination stays untouched.
        const bool removed = entry.isDir() && !entry.isSymLink() ? FileSystemUtil::removeFolder(path, true)
                                                                 : QFile::remove(path);
        if (!removed)
            left << path;
    }
    return left;
}

QString partSuffixPattern()
{
    return TemporaryNames::partSuffixPattern();
}

} // namespace

QStringList removeStale(const QString &target)
{
    // A target ending in "/" has no file name, and then nothing is removed.
    const QFileInfo info(target);
    const QString name = info.fileName();
    if (name.isEmpty())
        return {};
    return removeMatching(info.absolutePath(),
                          QLatin1String("\\.") + QRegularExpression::escape(name) + partSuffixPattern());
}

QStringList removeStaleIn(const QString &folder, const QString &nameEnd)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    // With ".zip" as ending, ".site.zip" plus a part suffix matches; an empty ending accepts any
    // name of at least one character.
    return removeMatching(folder,
                          QLatin1String("\\..+") + QRegularExpression::escape(nameEnd) + partSuffixPattern());
}

} // namespace PartPaths
