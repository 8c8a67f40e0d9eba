/*
 * Runs the site generator as a publication does and works out from its console lines which files
 * it wrote. A run loads the recorded state, builds the modified elements, then the site, marks the
 * files to record and saves the state for the next run. The log is matched against the translated
 * wordings, so the same catalogues must be loaded while building and while reading the log. Output
 * folders are joined to names directly and must end with "/".
 */
#include "PublicationBuild.h"

#include "core/locale/Translators.h"

#include "generation/build/SiteFootprints.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/site/OpenSite.h"
#include "model/sitedata/SitemapFile.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebProject.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace PublicationBuild {

namespace {

QString statePathOf(const QString &output)
{
    return output + QString(WebSiteSynchronizationStatus::fileName);
}

// The state a publication into output starts from, made ready as the
// publisher does; the footprints the open site keeps for the folder, if any.
// They belong to its thread: a build run in a worker (as a publication's)
// starts from no recorded state.
PageFootprints *loadState(WebProject &project, const QString &output, WebSiteSynchronizationStatus &state)
{
    // Without kept footprints the state stays as constructed, apart from the modification id set
    // below, and the caller gets null, which tells it not to save.
    PageFootprints *kept = SiteFootprints::of(project);
    if (kept)
        kept->loadState(output, statePathOf(output), state);
    state.setProjectModificationId(project.modificationId());
    QDir().mkpath(output);
    return kept;
}

GenerationTarget targetOf(WebProject &project, const QString &output, const QString &internetAddress)
{
    GenerationTarget target;
    target.project = &project;
    target.outputFolder = output;
    target.preview = false;
    target.internetAddress = internetAddress;
    return target;
}

} // namespace

QString resourceLinePrefix()
{
    // The text before the "%1" marker is the prefix: "Writing %1" gives "Writing ".
    return translateText("ProjectGeneration", "generation_resource %1").section(QStringLiteral("%1"), 0, 0);
}

QStringList writtenFiles(const QStringList &log, WebProject &project, const QString &output)
{
    const QString resource = resourceLinePrefix();
    // Passing the marker itself as the name shows where names go in the wording. Were it "File %1
    // updated", the part before would be "File " and the part after " updated".
    const QString updated = ProjectGeneration::updatedLine(QStringLiteral("%1"));
    const QString updatedBefore = updated.section(QStringLiteral("%1"), 0, 0);
    const QString updatedAfter = updated.section(QStringLiteral("%1"), 1);
    const QString sitemapLine = translateText("SiteBuild", "Site map updated !");
    const QString screenshotLine = translateText("SiteBuild", "Site screenshot updated !");
    QStringList written;
    QSet<QString> seen;
    // The set answers whether a name was told before, while the list keeps the order of first
    // mention.
    const auto add = [&](const QString &name) {
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            written.append(name);
        }
    };
    for (const QString &line : log) {
        if (line.startsWith(resource))
            add(line.mid(resource.size()));
        else if (line == sitemapLine && project.sitemap())
            add(project.sitemap()->fileName());
        else if (line == screenshotLine)
            add(project.screenshotStamp().name());
        else if (line.size() > updatedBefore.size() + updatedAfter.size() && line.startsWith(updatedBefore)
                 && line.endsWith(updatedAfter)) {
            const QString name =
                line.mid(updatedBefore.size(), line.size() - updatedBefore.size() - updatedAfter.size());
            // An updated line may name something that is not a file, such as a stamp; those are
            // left out.
            if (QFileInfo(output + name).isFile())
                add(name);
        }
    }
    return written;
}

std::optional<QStringList> run(WebProject &project, const QString &output, const QString &internetAddress)
{
    return run(project, output, internetAddress, CheckedSave::DiskSync(), nullptr);
}

std::optional<QStringList> run(WebProject &project, const QString &output, const QString &internetAddress,
                               const CheckedSave::DiskSync &sync, QString *failure)
{
    WebSiteSynchronizationStatus state;
    PageFootprints *kept = loadState(project, output, state);
    ProjectGeneration generation(targetOf(project, output, internetAddress), &state);
    generation.setDiskSync(sync);
    QStringList log;
    // The direct connection appends each line during the emission itself, so the log needs no
    // event loop to fill.
    QObject::connect(&generation, &ProjectGeneration::consoleInformations, &generation,
                     [&log](const QString &text) { log.append(text); }, Qt::DirectConnection);
    generation.buildModifiedElements();
    // A failed build leaves here, before anything is marked or saved, so the next run does not
    // start from a half-made state.
    if (!generation.buildSite()) {
        if (failure)
            *failure = generation.failure();
        return std::nullopt;
    }
    // The publisher records every file it sent, the user's own files aside
    // (those the build took over from the last one are recorded already).
    const QString userFiles = OpenSite::dataFilesFolderName() + QLatin1Char('/');
    // A name below the user's data folder is skipped; the others are marked with an empty second
    // value.
    for (const QString &name : generation.filesToRecord()) {
        if (!name.startsWith(userFiles))
            state.markElement(name, QString(), false);
    }
    if (kept)
        kept->saveState(output, statePathOf(output), state);
    return writtenFiles(log, project, output);
}

bool runStopped(WebProject &project, const QString &output, const QString &internetAddress)
{
    // The footprints returned by loadState are ignored on purpose: a stopped build saves no state.
    WebSiteSynchronizationStatus state;
    loadState(project, output, state);
    ProjectGeneration generation(targetOf(project, output, internetAddress), &state);
    // Stopping inside the signal takes effect before the build goes on from its first progress
    // report; a queued call would come too late.
    QObject::connect(&generation, &ProjectGeneration::progressBarValueChanged, &generation,
                     [&generation](int) { generation.stopTask(); }, Qt::DirectConnection);
    generation.buildModifiedElements();
    // Both conditions count: a build that failed for another reason, or that finished despite the
    // request, gives false.
    return !generation.buildSite() && generation.isStopped();
}

} // namespace PublicationBuild
