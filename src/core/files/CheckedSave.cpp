#include "core/files/CheckedSave.h"

#include "core/files/FileSystemUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace CheckedSave {

bool commit(QSaveFile &file)
{
    // Every byte accepted by write() counts, buffered or not.
    const qint64 meant = file.pos();
    if (!file.flush() || file.error() != QFileDevice::NoError || file.size() != meant) {
        file.cancelWriting();
        return false;
    }
    const QString path = file.fileName();
    if (!file.commit())
        return false;
    if (QFileInfo(path).size() != meant) {
        QFile::remove(path);
        return false;
    }
    return true;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    FileSystemUtil::createPathFolders(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return commit(file);
}

} // namespace CheckedSave
