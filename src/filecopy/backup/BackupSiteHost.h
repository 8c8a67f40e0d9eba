#pragma once

#include <QString>

#include <functional>

// What the site backup dialog needs of the open site and of the main window
// to replace a site by a restored copy. The application shell provides it
// over its project and main window.
class BackupSiteHost
{
public:
    virtual ~BackupSiteHost() = default;

    // The open site's folder, ending with "/"; empty when no site is open.
    virtual QString siteFolder() const = 0;
    // True when a second project object opens the folder as a site.
    virtual bool isSiteFolder(const QString &folder) = 0;
    // Closes the open site (before its folder is replaced).
    virtual bool closeSite() = 0;
    // Opens the site folder in the main window again, with a refresh, and
    // tells done once the opening has ended: false when there is no main
    // window or the site did not open.
    virtual void reopenSite(const QString &folder, std::function<void(bool opened)> done) = 0;
    virtual bool hasMainWindow() const = 0;
    // The application's data folder, ending with "/", and its name.
    virtual QString dataFolder() const = 0;
    virtual QString applicationName() const = 0;
};
