#pragma once

#include <QString>

// Names of versioned copies of installation files: "pv_search.js" is installed
// beside "pv_search@9.js", "pv_search@10.js"..., the number being the version.
namespace VersionedFileName {

// The folder part of a "/"-separated path, with its final "/" (empty when the
// only "/" is the first character or there is none).
QString folderPart(const QString &path);
// The last segment of a path, split the same way.
QString lastSegment(const QString &path);

// Splits a file name into stem and extension (with its "."): the extension
// starts at the last "." unless that is the first character or comes before
// the last "@".
void split(const QString &fileName, QString *stem, QString *extension);

// Whether name is a versioned copy of stem + extension: stem, "@", anything,
// extension (compared exactly).
bool isCopyOf(const QString &name, const QString &stem, const QString &extension);

// The version text of a copy's name: the text after its first "@", up to its
// last "." when that comes after the last "@". With digitsOnly, anything but
// a non-empty run of decimal digits gives an empty text.
QString versionText(const QString &name, bool digitsOnly = false);
// The version number; false when the text is no decimal integer.
bool versionNumber(const QString &name, qint64 *number);

} // namespace VersionedFileName
