#pragma once

#include <QString>

class WebPageData;

// The thumbnail of a page built on a template is the page's own snapshot
// drawn over the template's, in a file named after both stamps. These are
// the names that takes, as values: a worker composes the file long after
// the page (or its site) may be gone, so that the thumbnails of a whole
// folder are never drawn on the interface thread.
struct SnapshotComposition
{
    // The site's snapshot folder.
    QString folder;
    // The template's snapshot and the page's own (names in folder); empty
    // for a page of its own, whose snapshot is drawn as it is.
    QString background;
    QString foreground;
    // The thumbnail's file name in folder.
    QString result;
    // The drawings over older stamps start with this and go on with "_".
    QString stalePrefix;

    bool isNull() const { return result.isEmpty(); }
    bool needsDrawing() const { return !background.isEmpty(); }
    QString resultPath() const { return isNull() ? QString() : folder + result; }
};

// The thumbnail of a page; null without a site folder, for an unsafe id or
// stamp, or when the template is missing.
SnapshotComposition snapshotComposition(const WebPageData &page);
// Draws the thumbnail when it is missing (or always, forced) from the two
// snapshots; true when it drew one. Any thread: it reads and writes files only.
bool composeSnapshotFile(const SnapshotComposition &composition, bool force);
// Removes the drawings of that page over older stamps. Any thread; it reads
// the whole folder, so never the interface thread's.
void removeStaleSnapshots(const SnapshotComposition &composition);
