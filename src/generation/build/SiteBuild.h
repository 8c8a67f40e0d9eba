#pragma once

// The two phases of a site build over the open project: the font library
// first, then support files, screenshot, sitemap, every page in every
// language, the site-wide data files, the images and the clean-up of the
// output folder. Installed once at start-up (installSiteBuild) as the
// driver that ProjectGeneration hands its phases to.

#include "model/generation/GenerationTarget.h"
#include "model/generation/SiteBuildDriver.h"

class FontRenderingSettings;

class SiteBuild : public SiteBuildDriver
{
public:
    // The text vectorisation preferences as a build is handed them.
    static GenerationTarget::TextOutlines textOutlinesOf(const FontRenderingSettings &preferences);

    GenerationTarget target(const PublicationRequest &request) const override;
    bool buildModifiedElements(ProjectGeneration &generation) override;
    bool buildSite(ProjectGeneration &generation) override;
    bool generatePage(ProjectGeneration &generation, GenerationStream &stream,
                      SitePage &page) override;
};

// Installs SiteBuild as the site build driver; call once at start-up.
void installSiteBuild();
