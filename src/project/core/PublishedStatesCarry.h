#pragma once

// What a site's publication targets hold is a fact of the targets, not of the
// site's pages: when another tree takes the place of an open site's folder (a
// backup restored, a site imported, a new site made in its place), the state
// files of the site's "$synchro/" folder go into that tree before the swap,
// so that the next publication knows every file it put on each target
// (removing the pages the new site no longer has, replacing the others
// without asking). A state file the tree brought for a target the open site
// knows too is replaced: the open site's is the later.
//
// A state the tree brought and the open site did not replace may be older
// than its target (published again since the backup): it is marked
// unverified, by an empty file of its name and a suffix beside it. The next
// publication to that target takes its names as files of its own only, and
// learns the rest from the target; its first write of a new state removes
// the mark.

#include <QString>

namespace PublishedStatesCarry {

// Copies the state files of the site at siteFolder into newTree's own
// "$synchro/", and marks the tree's other states unverified. False when one
// could not be copied or marked (the others are), with the system's reason
// and the file in error: the tree would then take a record for its
// target's that is not, and must not replace the site.
bool carryInto(const QString &siteFolder, const QString &newTree, QString *error = nullptr);

// The mark beside a state file that may be older than its target.
QString unverifiedMarkOf(const QString &statePath);

} // namespace PublishedStatesCarry
