/*
 * Reads the whole file into memory at once; an empty file also succeeds.
 */
#include "core/image/ImageChecksum.h"

#include <QFile>

bool imageFileChecksum(const QString &path, quint16 &checksum)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    checksum = qChecksum(file.readAll());
    return true;
}
