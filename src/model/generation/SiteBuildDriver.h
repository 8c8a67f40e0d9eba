#pragma once

// The two phases of a site build reach the project's pages, support files and
// site files, which live above the model. ProjectGeneration owns the build's
// state and the services writers call; the build floor implements this
// interface and installs it at start-up, and ProjectGeneration hands its
// phases to it.

#include "model/generation/GenerationTarget.h"

#include <memory>

class GenerationStream;
class ProjectGeneration;
class SitePage;
struct PublicationRequest;

class SiteBuildDriver
{
public:
    virtual ~SiteBuildDriver();

    // The parts of a request the build state keeps.
    virtual GenerationTarget target(const PublicationRequest &request) const = 0;
    // First phase (the font library); runs in the thread that starts the
    // publication.
    virtual bool buildModifiedElements(ProjectGeneration &generation) = 0;
    // Second phase (everything else); runs in the publisher's worker thread.
    virtual bool buildSite(ProjectGeneration &generation) = 0;
    // Writes one language of a page through the stream.
    virtual bool generatePage(ProjectGeneration &generation, GenerationStream &stream,
                              SitePage &page) = 0;

    // The installed driver, or null.
    static SiteBuildDriver *installed();
    static void install(std::unique_ptr<SiteBuildDriver> driver);
};
