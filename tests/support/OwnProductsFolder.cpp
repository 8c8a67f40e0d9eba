/*
 * Builds an installation-data root out of links to the entries of the current one, with a real
 * products folder in place of the linked one.
 */
#include "OwnProductsFolder.h"

#include "core/installation/InstallationData.h"

#include <QDir>
#include <QFile>

namespace OwnProductsFolder {

QString create(const QString &folder)
{
    const QString installed = InstallationData::dataRoot();
    const QString root = QDir(folder).filePath(QStringLiteral("datas")) + QLatin1Char('/');
    if (!QDir().mkpath(root + QStringLiteral("products")))
        return QString();
    const QStringList entries = QDir(installed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry == QLatin1String("products"))
            continue;
        // Both paths are joined without a separator, so the current root must end with "/" as the
        // new one does.
        if (!QFile::link(installed + entry, root + entry))
            return QString();
    }
    return root;
}

} // namespace OwnProductsFolder
