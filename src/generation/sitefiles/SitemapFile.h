#pragma once

#include "model/generated/SiteDataFile.h"

// The generated site's sitemap data file: the ids of the pages other pages link to.
class SitemapFile : public SiteDataFile
{
public:
    SitemapFile();
    ~SitemapFile() override;

    bool build(const PublicationRequest &request, const QString &path) override;
};
