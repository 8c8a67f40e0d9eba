#pragma once

#include "project/publication/PublicationProfile.h"
#include "project/publication/WebSiteEntry.h"
#include "project/settings/FontRenderingSettings.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class WebProject;
struct PublicationRequest;

// What the main window hands the publisher for one publication or preview,
// field by field in the order the publisher's record has them.
struct PublicationRequestData
{
    bool preview = false;
    QString startAddress;
    QString accountRoot;
    QString siteAddress;
    QString extra;            // left empty by the main window
    QString outputFolder;     // ends with "/"
    QString login;
    PublicationProfile profile;
    WebSiteEntry site;
    FontRenderingSettings fontRendering;
    WebProject *project = nullptr;

    // The publisher's record of the same request.
    void fill(PublicationRequest &request) const;
};

// The publishing dialogs the main window runs: the publisher, the web-space
// browser and the redirection to the site. Installed by the publishing
// library; while none is installed, the commands are logged and do nothing.
class ShellPublishing
{
public:
    virtual ~ShellPublishing() = default;

    // Runs the publisher modally on the request; openWebSite is called when
    // the user asks to see the result.
    virtual void publish(QWidget *parent, PublicationRequestData &request,
                         const std::function<void()> &openWebSite) = 0;
    // recordsFolder: the open site's records of its targets, where what is
    // removed there is written.
    virtual void manageWebSpace(QWidget *parent, const PublicationProfile &profile,
                                const WebSiteEntry &site, const QString &recordsFolder) = 0;
    virtual void redirectToSite(const WebSiteEntry &site, const PublicationProfile &profile,
                                QWidget *parent) = 0;

    static ShellPublishing *installed();
    static void install(std::unique_ptr<ShellPublishing> publishing);
};
