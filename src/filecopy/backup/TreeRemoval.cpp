/*
 * Deletes a path depth first, emptying a folder before its own rmdir, and goes on after a failed
 * entry so that as much as possible is removed.
 */
#include "filecopy/backup/TreeRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TreeRemoval::remove(const QString &path)
{
    const QFileInfo info(path);
    // isSymLink() is asked first because exists() follows the link and is false for a dangling
    // one.
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QFile::remove(info.absoluteFilePath());
    if (!info.exists())
        return true;
    bool ok = true;
    const QFileInfoList entries = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            ok = remove(entry.absoluteFilePath()) && ok;
        else
            ok = QFile::remove(entry.absoluteFilePath()) && ok;
    }
    return QDir().rmdir(info.absoluteFilePath()) && ok;
}
