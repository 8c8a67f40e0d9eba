/*
 * Refuses an empty file name, then hands the bytes to CheckedSave::writeFile and wraps its reason
 * in a message that names the file; error may be null.
 */
#include "traductor/catalog/CatalogFileWriter.h"

#include "core/files/CheckedSave.h"

bool writeCatalogFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    if (fileName.isEmpty()) {
        if (error)
            *error = QStringLiteral("No file name");
        return false;
    }
    QString reason;
    if (!CheckedSave::writeFile(fileName, bytes, &reason)) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(fileName, reason);
        return false;
    }
    return true;
}
