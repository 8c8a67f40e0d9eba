#pragma once

// What a site's publication targets hold is a fact of the targets, not of the
// site's pages: when another tree takes the place of an open site's folder (a
// backup restored, a site imported, a new site made in its place), the state
// files of the site's "$synchro/" folder go into that tree before the swap,
// so that the next publication knows every file it put on each target
// (removing the pages the new site no longer has, replacing the others
// without asking). A state file the tree brought for a target the open site
// knows too is replaced: the open site's is the later.

#include <QString>

namespace PublishedStatesCarry {

// Copies the state files of the site at siteFolder into newTree's own
// "$synchro/". False when one could not be copied (the others are).
bool carryInto(const QString &siteFolder, const QString &newTree);

} // namespace PublishedStatesCarry
