#include "project/core/PublishedStatesCarry.h"

#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "project/core/ProjectContext.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cerrno>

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

bool carryInto(const QString &siteFolder, const QString &newTree, QString *error)
{
    const QString from = ProjectContext(siteFolder).synchroFolder();
    const QString to = ProjectContext(newTree).synchroFolder();
    // Regular files only: a link in the folder is nobody's state.
    const auto filesOf = [](const QString &folder) {
        return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    };
    bool carried = true;
    // The first failure is the one told; the others are logged.
    const auto failed = [&carried, error](const QString &what) {
        qWarning().noquote() << what;
        if (carried && error)
            *error = what;
        carried = false;
    };
    QSet<QString> carriedStates;
    QSet<QString> carriedMarks;
    for (const QFileInfo &file : filesOf(from)) {
        if (!FileSystemUtil::copyFile(file.absoluteFilePath(), to + file.fileName())) {
            // The copy's last call failed: errno holds its reason.
            const int reason = errno;
            failed(QStringLiteral("%1 (%2)").arg(qt_error_string(reason ? reason : EIO), to + file.fileName()));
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
            QFile stale(to + mark);
            if (!carriedMarks.contains(mark) && stale.exists() && !stale.remove())
                failed(QStringLiteral("%1 (%2)").arg(stale.errorString(), to + mark));
            continue;
        }
        // Synced and checked like any file the user relies on: a mark lost
        // to a power cut would let an old record pass for its target's.
        QString reason;
        if (!CheckedSave::writeFile(to + mark, QByteArray(), &reason))
            failed(reason);
    }
    return carried;
}

} // namespace PublishedStatesCarry
