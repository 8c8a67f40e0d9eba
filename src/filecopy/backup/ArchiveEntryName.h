#pragma once

#include <QString>

// Checks the name of an archive entry before anything is written for it.
// Backslashes count as separators. Refused: empty names, absolute names (also
// with a drive letter), and any "." or ".." component, so that no entry can
// reach outside the folder it is extracted into.
namespace ArchiveEntryName {

// The entry's name with "/" separators, or an empty string when refused.
QString checked(const QString &storedName);

} // namespace ArchiveEntryName
