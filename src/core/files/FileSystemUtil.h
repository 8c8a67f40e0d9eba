#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QRegularExpression;

// File and folder operations shared by the whole program. Paths are absolute,
// with "/" separators. Every outcome is in the return value; nothing is shown.
//
// Recursive operations never follow symbolic links: a linked folder is not
// entered (so link loops end) and removal takes away the link, not its target.
class FileSystemUtil : public QObject
{
    Q_OBJECT
public:
    // A size as a person reads it ("1.50 MB", "1,50 Mo", "1 octet"): its unit
    // from the catalogues and its number in the language's format, in the
    // interface language, or in the language given (a site's).
    static QString sizeToString(qint64 size);
    static QString sizeToString(qint64 size, const QString &languageCode);

    // Creates the missing folders of the path's folder part (up to the last
    // "/"). False when that folder is not there afterwards, with the
    // system's reason and the level that failed in error: the write that
    // follows would otherwise fail with a reason that names no folder.
    static bool createPathFolders(const QString &path, QString *error = nullptr);

    static bool equalFiles(const QString &first, const QString &second);
    // CRC-16 (ISO 3309) of the whole file; false when it cannot be read.
    static bool fileChecksum(const QString &path, quint16 &checksum);

    // Copies a file; a destination ending in "/" takes the source's name.
    // The destination is replaced only by a complete copy, and a copy onto
    // the source itself is refused (false) and leaves it untouched.
    static bool copyFile(const QString &source, const QString &destination);

    // The first free name base.ext, base0.ext, base1.ext... in the folder,
    // avoiding the reserved names too.
    static QString uniqueFileName(const QString &folder, const QString &baseName, const QString &extension,
                                  const QStringList *reserved = nullptr);

    // Removes the files matching the filter; the filter applies to the
    // sub-folders entered too. Returns the number removed.
    static int removeFiles(const QString &folder, const QString &nameFilter, bool recursive);
    static bool isFolderEmpty(const QString &folder);
    static int removeEmptyFolders(const QString &folder, bool recursive);
    // Sub-folders must match the wildcard filter as a whole (empty: all). A
    // destination inside the source is refused (false, nothing copied).
    static bool copyFolder(const QString &source, const QString &destination, const QString &folderFilter);
    static bool removeFolder(const QString &folder, bool recursive);
    // Files without the owner's write permission; with makeWritable the owner
    // gets it and only the files that cannot be changed are counted.
    static int countReadOnlyFiles(const QString &folder, bool recursive, bool makeWritable);
    // Appends prefix + relative name of every file, in name order ignoring
    // case, sub-folders' files where the sub-folder falls in that order.
    static int listFiles(const QString &folder, QStringList &files, bool recursive,
                         const QRegularExpression *folderFilter, const QString &prefix = QString());
};
