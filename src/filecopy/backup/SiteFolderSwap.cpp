#include "filecopy/backup/SiteFolderSwap.h"

#include "core/files/FileSystemUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace {

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

bool SiteFolderSwap::renameFolder(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return false;
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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
    const QString restored = withoutTrailingSlash(QDir::cleanPath(restoredFolder));
    const QString site = withoutTrailingSlash(QDir::cleanPath(siteFolder));
    const QFileInfo siteInfo(site);
    const QString aside = siteInfo.absolutePath() + QLatin1String("/.") + siteInfo.fileName() + QLatin1String(".old-")
        + QString::number(QRandomGenerator::global()->generate(), 36);

    const bool hadSite = siteInfo.exists();
    if (hadSite && !renameFolder(site, aside))
        return CannotSetAside;

    bool movedIn = renameFolder(restored, site);
    if (!movedIn) {
        // Another file system: copy, and keep the restored copy until it stands.
        movedIn = copyFolder(restored, site);
        if (movedIn)
            removeFolder(restored);
        else
            removeFolder(site);
    }
    if (!movedIn) {
        if (hadSite)
            renameFolder(aside, site);
        return CannotMoveIn;
    }
    if (hadSite && !removeFolder(aside))
        qWarning("SiteFolderSwap: can't remove the old copy %s", qPrintable(aside));
    return Done;
}
