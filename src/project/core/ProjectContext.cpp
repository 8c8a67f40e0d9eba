/*
 * Keeps the site's folder and its home page reference, from which the site's other paths and the
 * stored project_context element are made.
 */
#include "project/core/ProjectContext.h"

#include "project/settings/ApplicationSettings.h"

ProjectContext::ProjectContext(const QString &folder)
{
    setFolder(folder);
}

void ProjectContext::setFolder(const QString &folder)
{
    m_folder = folder;
    // "/sites/a" becomes "/sites/a/", since the folder getters append names directly. An empty
    // folder stays empty: a slash alone would make them lead to the file system's root.
    if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

QString ProjectContext::filesFolder() const
{
    return m_folder + QStringLiteral("resources/") + ApplicationSettings::dataFilesFolderName()
           + QLatin1Char('/');
}

void ProjectContext::setHomePage(const QString &pageId)
{
    m_homePage = ElementReference(pageId);
    markHomePageModified();
}

void ProjectContext::markHomePageModified()
{
    m_homePage.setModified(true);
    m_homePage.applyModification();
}

void ProjectContext::map(XmlMappingContext &ctx)
{
    // The project file never says where the home page was published.
    if (ctx.isWriting())
        m_homePage.setSynchroPublication(QString());
    mapObject(ctx, QStringLiteral("home_page"), m_homePage);
}
