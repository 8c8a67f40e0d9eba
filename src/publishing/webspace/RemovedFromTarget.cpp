/*
 * Builds the record of one publication target and later clears the ids of published files that are
 * about to be removed from it. recordOf() gathers paths and the access kind into a plain value,
 * and forget() needs only that value to load the record file, match its entries against the
 * removed path and save it again.
 */
#include "publishing/webspace/RemovedFromTarget.h"

#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/WebSiteEntry.h"
#include "publishing/publisher/PublicationFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace {

// The browser and the publication name one file with or without a leading
// "/" (both count from the account's start folder).
QString comparable(const QString &path)
{
    // Every leading slash goes, so "/www/a.html" and "www/a.html" both give "www/a.html", and "/"
    // gives an empty string.
    qsizetype start = 0;
    while (start < path.size() && path.at(start) == QLatin1Char('/'))
        ++start;
    return path.mid(start);
}

} // namespace

namespace RemovedFromTarget {

Record recordOf(const QString &recordsFolder, const PublicationProfile &profile, const WebSiteEntry &site)
{
    Record record;
    // The browser looks at a server account; a site published into a folder
    // on this computer has no record here.
    if (recordsFolder.isEmpty() || profile.isLocalPublication())
        return record;
    const int type = profile.accessKind();
    record.path = PublicationFiles::targetStatePath(recordsFolder, profile, site, type);
    record.remoteRoot = PublicationFiles::remoteRoot(profile, site, type);
    record.accessKind = type;
    return record;
}

bool forget(const Record &record, const QString &removedPath, QString *reason)
{
    // Without a record there is nothing to rewrite, and true lets the removal go on.
    if (record.path.isEmpty() || !QFileInfo::exists(record.path))
        return true;
    const QString removed = comparable(removedPath);
    // An empty result has two meanings: "/" is the whole account and goes on, matching every entry
    // below, while a path that was empty from the start names nothing.
    if (removed.isEmpty() && !removedPath.endsWith(QLatin1Char('/')))
        return true;
    const bool folder = removedPath.endsWith(QLatin1Char('/'));
    WebSiteSynchronizationStatus state;
    state.loadFromFile(record.path);
    QStringList forgotten;
    for (auto it = state.elements().cbegin(); it != state.elements().cend(); ++it) {
        // The trailing "/" of a folder is kept in the comparison: "www/img/" matches
        // "www/img/a.png" but not "www/img2/a.png". Entries whose id is already empty are passed
        // over, so they alone cause no rewrite.
        const QString remote =
            comparable(record.remoteRoot + PublicationFiles::remoteFileName(it.key(), false, record.accessKind));
        if ((folder ? remote.startsWith(removed) : remote == removed) && !it->id().isEmpty())
            forgotten << it.key();
    }
    if (forgotten.isEmpty())
        return true;
    state.setAllPresent(true);
    // The names were collected first, so the elements are not changed while they are being
    // iterated.
    for (const QString &name : std::as_const(forgotten))
        state.addElement(name, QString(), true);
    QString error;
    if (state.saveToFile(record.path, &error))
        return true;
    *reason = QCoreApplication::translate("WebSpaceManagementDialog",
                                          "Nothing was removed: the site's record of what it published there "
                                          "could not be written (%1: %2).")
                  .arg(QDir::toNativeSeparators(record.path), error);
    return false;
}

} // namespace RemovedFromTarget
