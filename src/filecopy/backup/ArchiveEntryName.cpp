/*
 * Turns the separators of an entry's name into "/", then answers with an empty string unless the
 * rest is a plain relative path.
 */
#include "filecopy/backup/ArchiveEntryName.h"

#include <QStringList>

QString ArchiveEntryName::checked(const QString &storedName)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return QString();
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return QString(); // "C:/..." or "C:name"
    if (name.contains(QChar(0)))
        return QString();
    QStringList parts = name.split(QLatin1Char('/'));
    const bool folderEntry = name.endsWith(QLatin1Char('/'));
    // The final "/" of "a/b/" leaves an empty last part, which the loop would otherwise refuse.
    if (folderEntry)
        parts.removeLast();
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return QString();
    }
    return name;
}
