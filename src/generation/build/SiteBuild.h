#pragma once

// The two phases of a site build over the open project: the font library
// first, then support files, screenshot, sitemap, every page in every
// language, the site-wide data files, the images and the clean-up of the
// output folder. Installed once at start-up (installSiteBuild) as the
// driver that ProjectGeneration hands its phases to.

#include "model/generation/SiteBuildDriver.h"

class SiteBuild : public SiteBuildDriver
{
public:
    GenerationTarget target(const PublicationRequest &request) const override;
    bool buildModifiedElements(ProjectGeneration &generation) override;
    bool buildSite(ProjectGeneration &generation) override;
    bool generatePage(ProjectGeneration &generation, GenerationStream &stream,
                      SitePage &page) override;
};

// Installs SiteBuild as the site build driver; call once at start-up.
void installSiteBuild();
