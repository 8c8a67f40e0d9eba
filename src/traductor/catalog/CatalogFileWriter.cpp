#include "traductor/catalog/CatalogFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool writeCatalogFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    if (fileName.isEmpty()) {
        if (error)
            *error = QStringLiteral("No file name");
        return false;
    }
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}
