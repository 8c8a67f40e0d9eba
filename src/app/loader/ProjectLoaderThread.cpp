#include "app/loader/ProjectLoaderThread.h"

#include "core/files/CheckedSave.h"
#include "core/files/TemporaryNames.h"
#include "model/color/ColorPalette.h"
#include "project/core/PageFiles.h"
#include "project/core/PageOrder.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/ProjectGeneralSettings.h"

#include <algorithm>

ProjectLoaderThread::ProjectLoaderThread(QObject *, WebProject *project, bool refresh,
                                         const QString &messageLanguage)
    : m_project(project)
    , m_messageLanguage(messageLanguage)
    , m_refresh(refresh)
{
}

void ProjectLoaderThread::run()
{
    if (!m_project)
        return;
    // Colours compared or drawn while loading are the site's own.
    const ColorPalette::Scope palette(m_project->palette());
    // What interrupted saves left among the pages goes first; then the
    // files are listed by name only: each page is read below, one step of
    // the progress each, so the dialog moves from the first page on.
    CheckedSave::removeStaleTemporaries(m_project->context().pagesFolder(),
                                        {QStringLiteral(".xml"), QStringLiteral(".wpml"), QStringLiteral(".wtml")});
    // The pages' pictures too, one a page, made again when missing.
    CheckedSave::removeStaleTemporaries(m_project->context().snapshotsFolder(), {QStringLiteral(".png")});
    // And what any other writer killed or refused left anywhere in the
    // site: the resource library's imports and refreshes, an album's
    // copies, pasted pictures, a publication's build output. Nobody else
    // writes in a site its editor is opening, and the next backup would
    // carry them.
    TemporaryNames::removeWriteTemporaries(m_project->context().folder(), true);
    const QStringList ids = pageFileIds(m_project->context(), WebProject::Pages | WebProject::Templates);
    const int n = int(ids.size());
    // Every page is walked three times: read, then read into the index of
    // references, then into the site files' table. Each walk is told page
    // by page, so that the time left covers the whole opening and not its
    // reading only, and Esc is heard until the site is shown. A page read
    // counts as readWeight steps of the later walks: reading one took about
    // that many times as long as indexing it or reading it into the table
    // (1,000 pages: 8.7 s, then 0.5 s for both walks); the box's pace of
    // the last seconds corrects the rest.
    constexpr int readWeight = 8;
    const int walked = readWeight * n;
    const int total = (m_refresh ? walked + 2 * n + 2 : walked + 2 * n + 1);
    for (int i = 0; i < n; ++i) {
        if (stopRequested()) {
            m_result.stopped = true;
            return;
        }
        QString error;
        if (m_project->page(ids.at(i), true, &error))
            m_result.loadedIds << ids.at(i);
        else
            m_result.unreadable.append({ids.at(i), error});
        emit messageProgress(tr("Load page %1 of %2").arg(i + 1).arg(n));
        emit loadingProgress(readWeight * (i + 1) - 1, total);
    }
    if (stopRequested()) {
        m_result.stopped = true;
        return;
    }
    // Without a single readable page the site is not opened (the caller
    // sets it aside): it is left exactly as it is on disk.
    const bool somePageRead = std::any_of(m_result.loadedIds.cbegin(), m_result.loadedIds.cend(),
                                          [](const QString &id) { return !WebPageData::isTemplateId(id); });
    if (!somePageRead)
        return;
    QStringList pages;
    for (const QString &id : std::as_const(m_result.loadedIds))
        if (!WebPageData::isTemplateId(id))
            pages << id;
    m_result.pageOrder = PageOrder::sorted(pages);
    emit messageProgress(tr("Update references of project"));
    // A walk that meets more pages than were read (a page file come since)
    // stays on its last step.
    const auto walkStep = [this, n, walked, total](int walk) {
        const int first = walked + (walk - 1) * n;
        return [this, n, total, first, done = 0]() mutable {
            ++done;
            emit loadingProgress(first + qMin(done, n) - 1, total);
            return !stopRequested();
        };
    };
    if (!m_project->updateReferences(false, walkStep(1)) || stopRequested()) {
        m_result.stopped = true;
        return;
    }
    if (!m_refresh)
        m_result.needsSave = m_project->checkVersions();
    if (stopRequested()) {
        m_result.stopped = true;
        m_result.needsSave = false;
        return;
    }
    // After the pages were brought to this version: saving one page later
    // reads that page only.
    if (!m_project->prepareSiteFiles(walkStep(2))) {
        m_result.stopped = true;
        m_result.needsSave = false;
        return;
    }
    emit loadingProgress(walked + 2 * n, total);
    if (m_refresh) {
        emit messageProgress(tr("Refresh project"));
        m_project->renewModificationId();
        ProjectGeneralSettings settings = m_project->generalSettings();
        settings.setDefaultMessageLanguage(m_messageLanguage);
        m_project->setGeneralSettings(settings);
        m_project->refresh();
        if (WebLibraries *libraries = m_project->webLibraries())
            libraries->updateFileList();
        // A site of an older page engine gets every page rewritten: here,
        // behind the progress, not in the save that follows the opening on
        // the interface thread.
        m_project->checkVersions();
    }
    // The memory reading every page took and let go of stays with the
    // process for what comes next: handing it back to the system holds each
    // heap's lock while it walks what was freed, and the window, allocating
    // as it shows the site, waited on it for as long (see ClosedSite.h).
}

#include "moc_ProjectLoaderThread.cpp"
