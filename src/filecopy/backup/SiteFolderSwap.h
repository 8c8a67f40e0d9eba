#pragma once

#include <QString>

// Puts a restored site folder in the place of the open site's folder without
// ever losing either: the old folder is renamed aside in its own parent, the
// new one moved in (renamed, else copied), and the old one removed only once
// the new one stands; on failure the old folder is put back.
class SiteFolderSwap
{
public:
    enum Result { Done, CannotSetAside, CannotMoveIn };

    virtual ~SiteFolderSwap() = default;

    Result replace(const QString &restoredFolder, const QString &siteFolder);

protected:
    // File-system steps, replaceable in tests.
    virtual bool renameFolder(const QString &from, const QString &to);
    virtual bool copyFolder(const QString &from, const QString &to);
    virtual bool removeFolder(const QString &folder);
};
