#pragma once

// The record of one publication or local preview: prepared by the main window,
// owned by the caller for the whole publication, read by the publisher and by
// the site build (which keeps a pointer to it).

#include "project/publication/PublicationProfile.h"
#include "project/publication/WebSiteEntry.h"
#include "project/settings/FontRenderingSettings.h"

#include <QString>

class WebProject;

struct PublicationRequest
{
    // A local preview build: nothing is transferred.
    bool preview = false;
    // Address of the site's home page, shown at the end.
    QString webSiteUrl;
    // Address of the root of the hosting account, shown at the end.
    QString urlWebSpaceRoot;
    // Base address of the site, without a file name.
    QString siteUrl;
    // Root folder of the site on the back-end; written by the publisher.
    QString remoteRoot;
    // Output folder of the build, ending with "/" (the project's "$preview/"
    // or "$distant/").
    QString workPath;
    // Login of the current user.
    QString user;
    // Copy of the site's resolved publication account.
    PublicationProfile profile;
    // Copy of the selected site of the account.
    WebSiteEntry site;
    // The program's text vectorisation preferences when it was asked.
    FontRenderingSettings fontRendering;
    // The project being published; not owned.
    WebProject *project = nullptr;
};
