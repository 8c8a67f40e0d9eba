#pragma once

#include <QString>
#include <QStringList>

class QFile;

// New files and folders made beside a target ("." + its name + ".XXXXXX.part")
// that take its place once complete. Unlike QTemporaryFile and QTemporaryDir,
// which are always private (0600, 0700), they get the user's ordinary modes
// (the umask decides), since they become the user's archives and folders;
// only what holds a secret is made private.
namespace PartPaths {

// Creates a new file beside 'target' and opens it for writing; with
// 'ownerOnly' only its owner may read it. False when none can be created.
bool createFile(QFile &file, const QString &target, bool ownerOnly);

// Creates a new, empty folder beside 'target'; its path, or empty on failure.
QString createFolder(const QString &target);

// Removes what a killed task left beside 'target': the files and folders
// named as above for that target (a folder without following its links).
// Nothing else beside it is touched. The names of what could not be
// removed, or an empty list.
QStringList removeStale(const QString &target);

// The same at start-up, when the targets are not known: what a killed task
// left in 'folder' for any target whose name ends with 'nameEnd' (".zip" for
// the archives in a user's folder; empty in the program's own folders).
QStringList removeStaleIn(const QString &folder, const QString &nameEnd);

} // namespace PartPaths
