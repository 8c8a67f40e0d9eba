#include "core/crypto/PrivateXmlFile.h"

#include "core/xml/XmlMapping.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions groupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

bool savePrivateXmlFile(XmlMapping &object, const QString &path, const QString &tag, QString *error)
{
    if (path.isEmpty())
        return false;
    // The atomic save gives the new file the permissions of the one it
    // replaces; so the target is made private (or created empty and private)
    // before anything is written, and the new contents never show to others.
    const QFileInfo info(path);
    bool placeholder = false;
    if (info.exists()) {
        // A read-only file is left alone: the save refuses it anyway.
        if (info.isFile() && info.permission(QFileDevice::WriteOwner) && (QFile::permissions(path) & groupAndOthers))
            QFile::setPermissions(path, ownerOnly);
    } else {
        const int lastSlash = path.lastIndexOf(QLatin1Char('/'));
        if (lastSlash > 0)
            QDir().mkpath(path.left(lastSlash));
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            placeholder = true;
        }
    }
    const bool saved = object.saveFile(path, tag, error);
    if (!saved && placeholder)
        QFile::remove(path);
    return saved;
}

bool writePrivateFile(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.setPermissions(ownerOnly);
        file.write(data);
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}
