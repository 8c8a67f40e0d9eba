#pragma once

#include "model/generated/SiteDataFile.h"

// The fonts and glyphs a page or the site uses.
class UsedFonts : public SiteDataFile
{
public:
    UsedFonts();
    ~UsedFonts() override;

    bool build(const PublicationRequest &request, const QString &path) override;
};
