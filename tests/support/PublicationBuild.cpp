#include "PublicationBuild.h"

#include "core/locale/Translators.h"

#include "generation/build/SiteFootprints.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/site/OpenSite.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebProject.h"

#include <QDir>

namespace PublicationBuild {

QString resourceLinePrefix()
{
    return translateText("ProjectGeneration", "generation_resource %1").section(QStringLiteral("%1"), 0, 0);
}

std::optional<QStringList> run(WebProject &project, const QString &output, const QString &internetAddress)
{
    WebSiteSynchronizationStatus state;
    const QString statePath = output + QString(WebSiteSynchronizationStatus::fileName);
    // The footprints the open site keeps belong to its thread: a build run
    // in a worker (as a publication's) starts from no recorded state.
    PageFootprints *kept = SiteFootprints::of(project);
    if (kept)
        kept->loadState(output, statePath, state);
    state.setProjectModificationId(project.modificationId());
    QDir().mkpath(output);
    GenerationTarget target;
    target.project = &project;
    target.outputFolder = output;
    target.preview = false;
    target.internetAddress = internetAddress;
    ProjectGeneration generation(target, &state);
    QStringList written;
    const QString resource = resourceLinePrefix();
    QObject::connect(&generation, &ProjectGeneration::consoleInformations, &generation,
                     [&written, &resource](const QString &text) {
                         if (text.startsWith(resource))
                             written.append(text.mid(resource.size()));
                     },
                     Qt::DirectConnection);
    generation.buildModifiedElements();
    if (!generation.buildSite())
        return std::nullopt;
    // The publisher records every file it sent, the user's own files aside
    // (those the build took over from the last one are recorded already).
    const QString userFiles = OpenSite::dataFilesFolderName() + QLatin1Char('/');
    for (const QString &name : generation.filesToRecord()) {
        if (!name.startsWith(userFiles))
            state.markElement(name, QString(), false);
    }
    if (kept)
        kept->saveState(output, statePath, state);
    return written;
}

bool runStopped(WebProject &project, const QString &output, const QString &internetAddress)
{
    WebSiteSynchronizationStatus state;
    const QString statePath = output + QString(WebSiteSynchronizationStatus::fileName);
    if (PageFootprints *kept = SiteFootprints::of(project))
        kept->loadState(output, statePath, state);
    state.setProjectModificationId(project.modificationId());
    QDir().mkpath(output);
    GenerationTarget target;
    target.project = &project;
    target.outputFolder = output;
    target.preview = false;
    target.internetAddress = internetAddress;
    ProjectGeneration generation(target, &state);
    QObject::connect(&generation, &ProjectGeneration::progressBarValueChanged, &generation,
                     [&generation](int) { generation.stopTask(); }, Qt::DirectConnection);
    generation.buildModifiedElements();
    return !generation.buildSite() && generation.isStopped();
}

} // namespace PublicationBuild
