#pragma once

#include <QString>

// Replaces a site folder's content by a copy of another folder (a model site
// or a site being imported) without ever leaving a mixed or half-copied site:
// the copy is made complete in a folder beside the site, then the two are
// swapped and the old site is removed last. A failed copy leaves the old site
// as it was.
namespace SiteFolderReplacement {

// SwapInterrupted: the disk refused both to finish the swap and to undo it;
// the site's next opening finishes it (the copy is complete).
// ReplacedUnconfirmed: replaced, but the disk reported an error on the swap's
// last sync.
enum Result { Replaced, SourceInsideSite, CopyFailed, SwapFailed, SwapInterrupted, ReplacedUnconfirmed };

// The source may not be the site folder or lie inside it (the copy would
// read what it is replacing).
Result replace(const QString &siteFolder, const QString &sourceFolder);

bool isInside(const QString &folder, const QString &parent);

} // namespace SiteFolderReplacement
