/*
 * Runs the publisher's site build by passing its calls to one ProjectGeneration over the request's
 * project. The constructor takes from the open project what the build needs, in a fixed order:
 * first it waits for page writes, then it takes the footprints, the target records and the site
 * marks. Results, stops and progress then come from the generation, while folders, the
 * modification id and file stamps are read from the project at each call.
 */
#include "publishing/publisher/ProjectGenerationSiteBuild.h"

#include "generation/build/PublicationRequest.h"
#include "generation/build/SiteFootprints.h"
#include "generation/page/GeneratedPageMark.h"
#include "model/files/FileInfoItem.h"
#include "model/generation/ProjectGeneration.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"

ProjectGenerationSiteBuild::ProjectGenerationSiteBuild(QObject *parent, PublicationRequest *request,
                                                       WebSiteSynchronizationStatus *state)
    : PublisherSiteBuild(parent)
    , m_request(request)
    , m_generation(new ProjectGeneration(this, request, state))
{
    // Made here, on the thread that owns the project: the build itself runs
    // in the publication's worker.
    if (request && request->project) {
        // The pages saved in the background are written, and the pages
        // know what was saved, before the build reads them.
        request->project->waitForPageWrites();
        m_generation->setFootprints(SiteFootprints::of(*request->project));
        // Stays null without a project, so targetRecords() then returns null; the records are only
        // pointed to and not deleted here.
        m_targetRecords = SiteFootprints::targetRecordsOf(*request->project);
        // Without libraries the current mark and the list of earlier ones stay empty.
        if (const WebLibraries *libraries = request->project->webLibraries()) {
            m_siteMark = GeneratedPageMark::siteMark(libraries->privateIdentifier());
            // Earlier identifiers go through the same siteMark() function as the current one, so
            // that both kinds of mark have the same form.
            for (const QString &earlier : libraries->earlierIdentifiers())
                m_earlierSiteMarks.append(GeneratedPageMark::siteMark(earlier));
        }
    }
    // Signal to signal: what the generation reports goes out again as this object's own signal
    // with the same arguments, so a receiver needs to know only the PublisherSiteBuild.
    connect(m_generation, &ProjectGeneration::generalInformations, this, &PublisherSiteBuild::generalInformations);
    connect(m_generation, &ProjectGeneration::informations, this, &PublisherSiteBuild::informations);
    connect(m_generation, &ProjectGeneration::consoleInformations, this, &PublisherSiteBuild::consoleInformations);
    connect(m_generation, &ProjectGeneration::progressBarMaximumChanged, this,
            &PublisherSiteBuild::progressBarMaximumChanged);
    connect(m_generation, &ProjectGeneration::progressBarValueChanged, this,
            &PublisherSiteBuild::progressBarValueChanged);
    connect(m_generation, &ProjectGeneration::progressMessageChanged, this,
            &PublisherSiteBuild::progressMessageChanged);
}

// The generation is a child and is deleted by QObject; the request is held as a plain pointer and
// must outlive the calls that read it.
ProjectGenerationSiteBuild::~ProjectGenerationSiteBuild() = default;

bool ProjectGenerationSiteBuild::prepare()
{
    return m_generation->buildModifiedElements();
}

bool ProjectGenerationSiteBuild::build()
{
    return m_generation->buildSite();
}

QStringList ProjectGenerationSiteBuild::generatedFiles() const
{
    return m_generation->generatedFiles();
}

QStringList ProjectGenerationSiteBuild::filesToRecord() const
{
    return m_generation->filesToRecord();
}

qint64 ProjectGenerationSiteBuild::generatedSize() const
{
    return m_generation->siteSize();
}

QStringList ProjectGenerationSiteBuild::notices() const
{
    return m_generation->notices();
}

QString ProjectGenerationSiteBuild::failure() const
{
    return m_generation->failure();
}

QStringList ProjectGenerationSiteBuild::failedFiles() const
{
    return m_generation->failedFiles();
}

PageFootprints *ProjectGenerationSiteBuild::footprints() const
{
    return m_generation->footprints();
}

bool ProjectGenerationSiteBuild::isStopped() const
{
    return m_generation->isStopped();
}

void ProjectGenerationSiteBuild::releaseWork()
{
    m_generation->releaseWork();
}

void ProjectGenerationSiteBuild::stopTask()
{
    m_generation->stopTask();
}

QString ProjectGenerationSiteBuild::synchroFolder() const
{
    // Needs a request, but not a project: without one the answer is an empty string, as in the two
    // methods below.
    return m_request->project ? m_request->project->context().synchroFolder() : QString();
}

QString ProjectGenerationSiteBuild::filesFolder() const
{
    return m_request->project ? m_request->project->filesFolder() : QString();
}

QString ProjectGenerationSiteBuild::projectModificationId() const
{
    return m_request->project ? m_request->project->modificationId() : QString();
}

bool ProjectGenerationSiteBuild::userFileStamp(const QString &key, QString *stamp) const
{
    if (!m_request->project)
        return false;
    FileInfoItem item;
    // False means either no project or a key the registry doesn't hold; in both cases the caller's
    // stamp keeps its value. On success stamp is written without a null test, so it must be given.
    if (!m_request->project->filesInfo().find(key, item))
        return false;
    *stamp = item.idModif();
    return true;
}

#include "moc_ProjectGenerationSiteBuild.cpp"
