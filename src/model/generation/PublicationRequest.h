#pragma once

#include <QString>

class OpenSite;

// The data of one build: where it writes, whether it is a local preview and
// which project it builds.
struct PublicationRequest
{
    QString outputFolder;
    bool preview = false;
    OpenSite *project = nullptr;
};
