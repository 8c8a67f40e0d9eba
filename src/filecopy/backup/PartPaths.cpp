#include "filecopy/backup/PartPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

constexpr int PartNameAttempts = 100;

QString partPathBeside(const QString &target)
{
    const QFileInfo info(target);
    QString suffix;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.') + suffix
        + QLatin1String(".part");
}

} // namespace

namespace PartPaths {

bool createFile(QFile &file, const QString &target, bool ownerOnly)
{
    // The mode asked for here is narrowed by the umask when the file is created.
    const QFileDevice::Permissions mode = ownerOnly
        ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    for (int attempt = 0; attempt < PartNameAttempts; ++attempt) {
        file.setFileName(partPathBeside(target));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, mode))
            return true;
        if (QFileInfo::exists(file.fileName()) || QFileInfo(file.fileName()).isSymLink())
            continue; // the name is taken: draw another
        return false;
    }
    return false;
}

QString createFolder(const QString &target)
{
    for (int attempt = 0; attempt < PartNameAttempts; ++attempt) {
        const QString path = partPathBeside(target);
        // mkdir refuses an existing name, so the folder is always a new one.
        if (QDir().mkdir(path))
            return path;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return {};
    }
    return {};
}

} // namespace PartPaths
