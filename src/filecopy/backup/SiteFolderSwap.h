#pragma once

#include "core/files/FolderSwap.h"

#include <QString>

// Puts a restored site folder in the place of the open site's folder without
// ever losing either, through FolderSwap: the restored tree is synced and
// brought beside the site, the old folder renamed aside, the new one renamed
// in, and the old one removed only once the new one stands; on failure the
// old folder is put back, and a swap cut by a crash is finished at the next
// start.
class SiteFolderSwap : public FolderSwap::Steps
{
public:
    // Interrupted: neither finished nor undone (the disk refused both); the
    // site's next opening finishes it.
    // DoneUnconfirmed: done, but the disk reported an error on its last sync.
    enum Result { Done, CannotSetAside, CannotMoveIn, Interrupted, DoneUnconfirmed };

    Result replace(const QString &restoredFolder, const QString &siteFolder);

protected:
    // File-system steps, replaceable in tests.
    bool renameFolder(const QString &from, const QString &to) override;
    bool copyFolder(const QString &from, const QString &to) override;
    bool removeFolder(const QString &folder) override;
};
