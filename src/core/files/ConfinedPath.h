#pragma once

// Whether a path stays inside a root folder on the disk: it must name the
// root or something below it (after "." and ".." are resolved), and no
// existing entry between the root and it may be a symbolic link, since a link
// would carry a read, a write or a removal to a folder that is not the root's.
// The root itself may be a link: it is the place the user chose.

#include <QString>

namespace ConfinedPath {

enum class Verdict { Inside, Outside, LinkOnTheWay };

// withLast: the path's own last entry must not be a link either (for reads
// and listings; a write or a removal replaces or removes a link itself).
// offending receives the path of the link met, or the cleaned path when it
// lies outside.
Verdict check(const QString &root, const QString &path, bool withLast, QString *offending = nullptr);

} // namespace ConfinedPath
