#pragma once

#include "model/sitedata/SiteDataFile.h"

// The generated site's global settings data file.
class SiteGlobalSettingsFile : public SiteDataFile
{
public:
    SiteGlobalSettingsFile();
    ~SiteGlobalSettingsFile() override;

    bool build(const PublicationRequest &request, const QString &path) override;
};
