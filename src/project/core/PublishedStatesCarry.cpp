#include "project/core/PublishedStatesCarry.h"

#include "core/files/FileSystemUtil.h"
#include "project/core/ProjectContext.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace PublishedStatesCarry {

namespace {

const QLatin1String markSuffix(".unverified");

bool isMark(const QString &fileName)
{
    return fileName.endsWith(markSuffix);
}

} // namespace

QString unverifiedMarkOf(const QString &statePath)
{
    return statePath + markSuffix;
}

bool carryInto(const QString &siteFolder, const QString &newTree)
{
    const QString from = ProjectContext(siteFolder).synchroFolder();
    const QString to = ProjectContext(newTree).synchroFolder();
    // Regular files only: a link in the folder is nobody's state.
    const auto filesOf = [](const QString &folder) {
        return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    };
    bool carried = true;
    QSet<QString> carriedStates;
    QSet<QString> carriedMarks;
    for (const QFileInfo &file : filesOf(from)) {
        if (!FileSystemUtil::copyFile(file.absoluteFilePath(), to + file.fileName())) {
            qWarning().noquote() << "publication state not carried into the new site:" << file.absoluteFilePath();
            carried = false;
            continue;
        }
        (isMark(file.fileName()) ? carriedMarks : carriedStates).insert(file.fileName());
    }
    // The tree's own states: those the open site replaced are as verified as
    // the open site's; the others may be older than their targets.
    for (const QFileInfo &file : filesOf(to)) {
        const QString name = file.fileName();
        if (isMark(name))
            continue;
        const QString mark = unverifiedMarkOf(name);
        if (carriedStates.contains(name)) {
            if (!carriedMarks.contains(mark) && QFileInfo::exists(to + mark) && !QFile::remove(to + mark)) {
                qWarning().noquote() << "publication state left marked unverified:" << to + name;
                carried = false;
            }
            continue;
        }
        QSaveFile marking(to + mark);
        if (!marking.open(QIODevice::WriteOnly) || !marking.commit()) {
            qWarning().noquote() << "publication state not marked unverified:" << to + name;
            carried = false;
        }
    }
    return carried;
}

} // namespace PublishedStatesCarry
