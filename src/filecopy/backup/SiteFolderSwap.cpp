/*
 * Supplies the file-system steps for FolderSwap::replace() and translates its outcome into this
 * class's own result. The object passes itself as the steps, so overrides in a derived class take
 * effect. Copying recurses through the tree and stops at the first failure, leaving what was
 * already copied in place.
 */
#include "filecopy/backup/SiteFolderSwap.h"

#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"

#include <QDir>
#include <QFileInfo>

bool SiteFolderSwap::renameFolder(const QString &from, const QString &to)
{
    return CheckedSave::renameSynced(from, to);
}

bool SiteFolderSwap::copyFolder(const QString &from, const QString &to)
{
    // Dot-files included (".htaccess"); links are never followed.
    if (!QDir().mkpath(to))
        return false;
    const QFileInfoList entries = QDir(from).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // Must come before isDir(), which is true for a link to a folder; a skipped link does not
        // make the copy fail.
        if (entry.isSymLink())
            continue;
        if (entry.isDir() ? !copyFolder(entry.absoluteFilePath(), target)
                          : !FileSystemUtil::copyFile(entry.absoluteFilePath(), target))
            return false;
    }
    return true;
}

bool SiteFolderSwap::removeFolder(const QString &folder)
{
    return FileSystemUtil::removeFolder(folder, true);
}

SiteFolderSwap::Result SiteFolderSwap::replace(const QString &restoredFolder, const QString &siteFolder)
{
    switch (FolderSwap::replace(restoredFolder, siteFolder, this)) {
    case FolderSwap::Done:
        return Done;
    case FolderSwap::CannotSetAside:
        return CannotSetAside;
    case FolderSwap::Interrupted:
        return Interrupted;
    case FolderSwap::DoneUnconfirmed:
        return DoneUnconfirmed;
    // Callers cannot tell a failed preparation from a failed move: both come back as CannotMoveIn.
    case FolderSwap::CannotPrepare:
    case FolderSwap::CannotMoveIn:
        break;
    }
    return CannotMoveIn;
}
