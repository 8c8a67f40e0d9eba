/*
 * Takes paths and file names apart by the positions of "/", "@" and "." without touching the disk.
 * A caller splits a plain name, tests candidates with isCopyOf() and then reads their version, as
 * WebLibraries::resolveVersions() does.
 */
#include "project/libraries/VersionedFileName.h"

namespace VersionedFileName {

namespace {

// The index of the "/" that ends the folder part, or -1.
qsizetype folderEnd(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A "/" at index 0 does not count, so "/a.js" as a whole is the last segment.
    return slash > 0 ? slash : -1;
}

} // namespace

QString folderPart(const QString &path)
{
    const qsizetype end = folderEnd(path);
    return end < 0 ? QString() : path.left(end + 1);
}

QString lastSegment(const QString &path)
{
    const qsizetype end = folderEnd(path);
    return end < 0 ? path : path.mid(end + 1);
}

void split(const QString &fileName, QString *stem, QString *extension)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype at = fileName.lastIndexOf(QLatin1Char('@'));
    // "_.htaccess" splits into "_" and ".htaccess", but "a.b@3" stays whole because its "."
    // precedes the "@".
    if (dot > 0 && dot > at) {
        *stem = fileName.left(dot);
        *extension = fileName.mid(dot);
    } else {
        *stem = fileName;
        extension->clear();
    }
}

bool isCopyOf(const QString &name, const QString &stem, const QString &extension)
{
    const QString head = stem + QLatin1Char('@');
    // "a@.js" passes with an empty version, which versionNumber() then rejects.
    return name.size() >= head.size() + extension.size() && name.startsWith(head)
           && name.endsWith(extension);
}

QString versionText(const QString &name, bool digitsOnly)
{
    const qsizetype first = name.indexOf(QLatin1Char('@'));
    if (first < 0)
        return QString();
    const qsizetype lastAt = name.lastIndexOf(QLatin1Char('@'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype end = dot > lastAt ? dot : name.size();
    const QString text = name.mid(first + 1, end - first - 1);
    if (!digitsOnly)
        return text;
    if (text.isEmpty())
        return QString();
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    }
    return text;
}

bool versionNumber(const QString &name, qint64 *number)
{
    bool ok = false;
    const qint64 value = versionText(name).toLongLong(&ok, 10);
    // On empty, non-numeric or overflowing text *number keeps its old value.
    if (ok)
        *number = value;
    return ok;
}

} // namespace VersionedFileName
