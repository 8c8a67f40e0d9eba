#include "app/sites/SiteFolderReplacement.h"

#include "core/files/FileSystemUtil.h"
#include "core/files/FolderSwap.h"
#include "core/files/TemporaryNames.h"
#include "project/core/PublishedStatesCarry.h"
#include "project/core/WebProject.h"

#include <QDir>
#include <QFileInfo>

namespace SiteFolderReplacement {

namespace {

QString withoutSlash(QString path)
{
    path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

bool isInside(const QString &folder, const QString &parent)
{
    const QString inner = withoutSlash(QFileInfo(folder).canonicalFilePath().isEmpty()
                                           ? folder
                                           : QFileInfo(folder).canonicalFilePath());
    const QString outer = withoutSlash(QFileInfo(parent).canonicalFilePath().isEmpty()
                                           ? parent
                                           : QFileInfo(parent).canonicalFilePath());
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

Result replace(const QString &siteFolder, const QString &sourceFolder)
{
    const QString site = withoutSlash(siteFolder);
    if (isInside(sourceFolder, site))
        return SourceInsideSite;
    if (!QFileInfo(sourceFolder).isDir())
        return CopyFailed;
    // The copy is made complete beside the site, then swapped in (see
    // FolderSwap: a crash during the swap is finished at the next start),
    // under a name of the swap's that the site's next opening removes when
    // a kill cut the copy.
    const QFileInfo siteInfo(site);
    const QString staging = siteInfo.absolutePath() + QLatin1Char('/')
                            + TemporaryNames::swapBesideName(siteInfo.fileName(), TemporaryNames::SwapCopy::New);
    if (!WebProject::createFolders(staging)
        || !FileSystemUtil::copyFolder(withoutSlash(sourceFolder) + QLatin1Char('/'), staging + QLatin1Char('/'),
                                       QString())) {
        FileSystemUtil::removeFolder(staging, true);
        return CopyFailed;
    }
    // What the site put on its targets stays known to the one replacing it;
    // a copy that could not learn it is not complete.
    if (!PublishedStatesCarry::carryInto(site, staging)) {
        FileSystemUtil::removeFolder(staging, true);
        return CopyFailed;
    }
    const FolderSwap::Result swapped = FolderSwap::replace(staging, site);
    if (swapped == FolderSwap::Interrupted)
        return SwapInterrupted; // the journal names the copy: it stays
    if (swapped == FolderSwap::DoneUnconfirmed)
        return ReplacedUnconfirmed;
    if (swapped != FolderSwap::Done) {
        FileSystemUtil::removeFolder(staging, true);
        return swapped == FolderSwap::CannotPrepare ? CopyFailed : SwapFailed;
    }
    return Replaced;
}

} // namespace SiteFolderReplacement
