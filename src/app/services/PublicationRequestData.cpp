/*
 * Copies the main window's request into the publisher's record, where some fields change name:
 * extra becomes remoteRoot and outputFolder becomes workPath, while project remains a plain
 * pointer.
 */
#include "app/services/ShellPublishing.h"

#include "generation/build/PublicationRequest.h"

void PublicationRequestData::fill(PublicationRequest &request) const
{
    request.preview = preview;
    request.webSiteUrl = startAddress;
    request.urlWebSpaceRoot = accountRoot;
    request.siteUrl = siteAddress;
    request.remoteRoot = extra;
    request.workPath = outputFolder;
    request.user = login;
    request.profile = profile;
    request.site = site;
    request.fontRendering = fontRendering;
    request.project = project;
}
