#include "app/loader/ProjectLoaderThread.h"

#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/ProjectGeneralSettings.h"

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
    const QStringList ids = m_project->pageIds(WebProject::Pages | WebProject::Templates);
    const int n = int(ids.size());
    const int total = m_refresh ? n + 2 : n + 1;
    for (int i = 0; i < n; ++i) {
        QString error;
        m_project->page(ids.at(i), true, &error);
        emit messageProgress(tr("Load page %1 of %2").arg(i + 1).arg(n));
        emit loadingProgress(i, total);
    }
    emit messageProgress(tr("Update references of project"));
    m_project->updateReferences(false);
    if (!m_refresh)
        m_needsSave = m_project->checkVersions();
    // After the pages were brought to this version: saving one page later
    // reads that page only.
    m_project->prepareSiteFiles();
    emit loadingProgress(n, total);
    if (m_refresh) {
        emit messageProgress(tr("Refresh project"));
        m_project->renewModificationId();
        ProjectGeneralSettings settings = m_project->generalSettings();
        settings.setDefaultMessageLanguage(m_messageLanguage);
        m_project->setGeneralSettings(settings);
        m_project->refresh();
        if (WebLibraries *libraries = m_project->webLibraries())
            libraries->updateFileList();
    }
}
