#include "project/core/PageFiles.h"

#include "model/site/OpenSite.h"
#include "project/core/ProjectContext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>

namespace {

// The name filters of the mask; empty when the site has no pages folder.
QStringList filtersOf(const ProjectContext &context, int mask)
{
    QStringList filters;
    if (mask & OpenSite::Pages)
        filters << QStringLiteral("*.wpml");
    if (mask & OpenSite::Templates)
        filters << QStringLiteral("*.wtml");
    if (context.folder().isEmpty() || !QFileInfo(context.pagesFolder()).isDir())
        filters.clear();
    return filters;
}

} // namespace

QStringList pageFileIds(const ProjectContext &context, int mask)
{
    const QStringList filters = filtersOf(context, mask);
    if (filters.isEmpty())
        return QStringList();
    // The folder's entries by name alone, as a listing of files that
    // match the filters (any case, no hidden name, links to files kept)
    // gives them: every build lists the pages, and matching each name to
    // wildcard patterns and asking each entry's kind cost several times
    // what reading the names does.
    const QString folder = context.pagesFolder();
    DIR *directory = ::opendir(QFile::encodeName(folder).constData());
    if (!directory)
        return QDir(folder).entryList(filters, QDir::Files, QDir::Name);
    QStringList ids;
    while (const dirent *entry = ::readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        const bool page = (mask & OpenSite::Pages) && name.endsWith(QLatin1String(".wpml"), Qt::CaseInsensitive);
        const bool model = (mask & OpenSite::Templates) && name.endsWith(QLatin1String(".wtml"), Qt::CaseInsensitive);
        if (!page && !model)
            continue;
        if (entry->d_type != DT_REG && !QFileInfo(folder + name).isFile())
            continue;
        ids.append(name);
    }
    ::closedir(directory);
    ids.sort();
    return ids;
}

bool hasPageFiles(const ProjectContext &context, int mask)
{
    const QStringList filters = filtersOf(context, mask);
    return !filters.isEmpty() && QDirIterator(context.pagesFolder(), filters, QDir::Files).hasNext();
}
