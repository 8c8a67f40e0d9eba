#pragma once

#include "model/generated/SiteDataFile.h"

// The generated site's search index file.
class SearchIndex : public SiteDataFile
{
public:
    SearchIndex();
    ~SearchIndex() override;

    bool build(const PublicationRequest &request, const QString &path) override;
};
