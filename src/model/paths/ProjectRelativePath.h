#pragma once

#include <QString>

// Names that project and page files give for files inside the project folder
// are untrusted: joined to their folder, they may not lead out of it.
namespace ProjectRelativePath {

// False for absolute names ("/x", "\x", "C:x"), names holding a NUL, and
// names with a ".." component (backslashes count as separators); true
// otherwise, also for an empty name.
bool isSafe(const QString &name);

} // namespace ProjectRelativePath
