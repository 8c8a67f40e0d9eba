#pragma once

#include "model/generated/SiteDataFile.h"

// The search words of one page.
class PageSearchIndex : public SiteDataFile
{
public:
    PageSearchIndex();
    ~PageSearchIndex() override;

    bool build(const PublicationRequest &request, const QString &path) override;
};
