#pragma once

#include "model/sitedata/SiteDataFile.h"

// The generated site's common messages data file.
class CommonMessagesFile : public SiteDataFile
{
public:
    CommonMessagesFile();
    ~CommonMessagesFile() override;

    bool build(const PublicationRequest &request, const QString &path) override;
};
