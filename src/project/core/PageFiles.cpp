#include "project/core/PageFiles.h"

#include "model/site/OpenSite.h"
#include "project/core/ProjectContext.h"

#include <QDir>
#include <QFileInfo>

QStringList pageFileIds(const ProjectContext &context, int mask)
{
    QStringList filters;
    if (mask & OpenSite::Pages)
        filters << QStringLiteral("*.wpml");
    if (mask & OpenSite::Templates)
        filters << QStringLiteral("*.wtml");
    const QString folder = context.pagesFolder();
    if (filters.isEmpty() || context.folder().isEmpty() || !QFileInfo(folder).isDir())
        return QStringList();
    return QDir(folder).entryList(filters, QDir::Files, QDir::Name);
}
