#include "core/files/TemporaryNames.h"

#include "core/files/FileSystemUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace TemporaryNames {

namespace {

constexpr int PartSuffixLength = 6;

// A save's, an unsynced write's and a copy's names, whole.
const QRegularExpression &writeTemporaryPattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral(".+\\.pv[0-9a-f]{8}~|.+\\.part~|\\..+\\.[A-Za-z0-9]{%1}\\.part").arg(PartSuffixLength)));
    return pattern;
}

void sweep(const QString &folder, bool recursive, QStringList &left)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString path = entry.absoluteFilePath();
        if (isWriteTemporary(entry.fileName())) {
            const bool removed =
                entry.isDir() ? FileSystemUtil::removeFolder(path, true) : QFile::remove(path);
            if (removed) {
                qInfo("removed what an interrupted write left: %s", qPrintable(path));
            } else {
                qWarning("what an interrupted write left could not be removed: %s", qPrintable(path));
                left << path;
            }
        } else if (recursive && entry.isDir()) {
            sweep(path, true, left);
        }
    }
}

} // namespace

QByteArray saveSuffix()
{
    return QStringLiteral(".pv%1~").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')).toLatin1();
}

QString unsyncedPartOf(const QString &path)
{
    return path + QStringLiteral(".part~");
}

QString partBeside(const QString &target)
{
    const QFileInfo info(target);
    QString suffix;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int i = 0; i < PartSuffixLength; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.') + suffix
           + QLatin1String(".part");
}

QString partSuffixPattern()
{
    return QStringLiteral("\\.[A-Za-z0-9]{%1}\\.part").arg(PartSuffixLength);
}

QString partTemplateBeside(const QString &target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.')
           + QString(PartSuffixLength, QLatin1Char('X')) + QLatin1String(".part");
}

QString swapBesideName(const QString &folderName, const char *kind)
{
    return QLatin1Char('.') + folderName + QLatin1Char('.') + QLatin1String(kind) + QLatin1Char('-')
           + QString::number(QRandomGenerator::global()->generate(), 36);
}

QString swapJournalName(const QString &folderName)
{
    return QLatin1Char('.') + folderName + QLatin1String(".swap");
}

bool isWriteTemporary(const QString &fileName)
{
    return writeTemporaryPattern().match(fileName).hasMatch();
}

bool isSwapLeftover(const QString &fileName, const QString &folderName)
{
    const QString name = QRegularExpression::escape(folderName);
    // A copy being made may also be a plain, not hidden, ".new-" name.
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QLatin1String("\\.") + name + QLatin1String("\\.swap\\.pv[0-9a-f]{8}~|\\.?") + name
        + QLatin1String("\\.new-[0-9a-z]+|\\.") + name + QLatin1String("\\.old-[0-9a-z]+")));
    return leftover.match(fileName).hasMatch();
}

QStringList removeWriteTemporaries(const QString &folder, bool recursive)
{
    QStringList left;
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink())
        sweep(folder, recursive, left);
    return left;
}

} // namespace TemporaryNames
