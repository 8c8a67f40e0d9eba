#include "project/core/PublishedStatesCarry.h"

#include "core/files/FileSystemUtil.h"
#include "project/core/ProjectContext.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace PublishedStatesCarry {

bool carryInto(const QString &siteFolder, const QString &newTree)
{
    const QString from = ProjectContext(siteFolder).synchroFolder();
    const QString to = ProjectContext(newTree).synchroFolder();
    // Regular files only: a link in the folder is nobody's state.
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    bool carried = true;
    for (const QFileInfo &file : files) {
        if (!FileSystemUtil::copyFile(file.absoluteFilePath(), to + file.fileName())) {
            qWarning().noquote() << "publication state not carried into the new site:" << file.absoluteFilePath();
            carried = false;
        }
    }
    return carried;
}

} // namespace PublishedStatesCarry
