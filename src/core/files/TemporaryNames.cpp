/*
 * Builds temporary names from fixed marks and random parts, and recognises them again with
 * anchored patterns. Makers and patterns share the suffix length and the swap prefixes, but other
 * marks are spelled out in each, so a change of form must reach both. removeWriteTemporaries()
 * checks the starting folder and sweep() then walks it and deletes what matches; a swap's
 * leftovers are only recognised here, not deleted.
 */
#include "core/files/TemporaryNames.h"

#include "core/files/FileSystemUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace TemporaryNames {

namespace {

// QTemporaryFile needs at least six X in its template, so a smaller length would break
// partTemplateBeside().
constexpr int PartSuffixLength = 6;
// What saveSuffix() makes, as a pattern.
const QLatin1String saveSuffixPattern("\\.pv[0-9a-f]{8}~");

// A save's, an unsynced write's and a copy's names, whole.
const QRegularExpression &writeTemporaryPattern()
{
    // Matches "page.html.pv00ff12ab~", "page.html.part~" and ".site.aB3xY9.part", but not
    // "site.part". The anchoring groups the alternatives, so whichever applies must cover the
    // whole name.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QLatin1String(".+") + saveSuffixPattern
        + QStringLiteral("|.+\\.part~|\\..+\\.[A-Za-z0-9]{%1}\\.part").arg(PartSuffixLength)));
    return pattern;
}

// What comes before the number in the name of a replacement's copy.
QString swapCopyPrefix(const QString &folderName, SwapCopy copy)
{
    return QLatin1Char('.') + folderName + (copy == SwapCopy::New ? QLatin1String(".new-") : QLatin1String(".old-"));
}

void sweep(const QString &folder, bool recursive, QStringList &left)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // Tested before the name, so a link is neither followed nor removed, even when it is named
        // like a temporary.
        if (entry.isSymLink())
            continue;
        const QString path = entry.absoluteFilePath();
        // A matching folder goes whole, whatever the names inside it; only folders that do not
        // match are walked, and only with recursive.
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
    // The number has 32 bits, so it never needs more than eight digits; the padding turns ff into
    // 000000ff, which the pattern's exact count requires.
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

QString swapBesideName(const QString &folderName, SwapCopy copy)
{
    // Base 36 gives digits and lower-case letters, the set isSwapLeftover() accepts.
    return swapCopyPrefix(folderName, copy) + QString::number(QRandomGenerator::global()->generate(), 36);
}

QString swapJournalName(const QString &folderName)
{
    return QLatin1Char('.') + folderName + QLatin1String(".swap");
}

bool isWriteTemporary(const QString &fileName)
{
    return writeTemporaryPattern().match(fileName).hasMatch();
}

// The folder's name is escaped, so the dot in "my.site" matches only a dot. The pattern depends on
// that name and is therefore built at each call.
bool isSwapLeftover(const QString &fileName, const QString &folderName)
{
    // The names made above, and the journal's save; and the copy that
    // earlier versions made before a replacement, not hidden:
    // "<name>.new-" and the time in milliseconds.
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(swapJournalName(folderName)) + saveSuffixPattern + QLatin1Char('|')
        + QRegularExpression::escape(swapCopyPrefix(folderName, SwapCopy::New)) + QLatin1String("[0-9a-z]+|")
        + QRegularExpression::escape(swapCopyPrefix(folderName, SwapCopy::Old)) + QLatin1String("[0-9a-z]+|")
        + QRegularExpression::escape(folderName) + QLatin1String("\\.new-[0-9]+")));
    return leftover.match(fileName).hasMatch();
}

QStringList removeWriteTemporaries(const QString &folder, bool recursive)
{
    QStringList left;
    // sweep() looks for links only among a folder's entries, so the starting folder is tested
    // here. A missing folder also gives an empty list.
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink())
        sweep(folder, recursive, left);
    return left;
}

} // namespace TemporaryNames
