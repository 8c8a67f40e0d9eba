#include "project/core/PageFiles.h"

#include "model/site/OpenSite.h"
#include "project/core/ProjectContext.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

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
    return QDir(context.pagesFolder()).entryList(filters, QDir::Files, QDir::Name);
}

bool hasPageFiles(const ProjectContext &context, int mask)
{
    const QStringList filters = filtersOf(context, mask);
    return !filters.isEmpty() && QDirIterator(context.pagesFolder(), filters, QDir::Files).hasNext();
}
