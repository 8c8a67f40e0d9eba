#include "project/core/ProjectContext.h"

#include "project/settings/ApplicationSettings.h"

ProjectContext::ProjectContext(const QString &folder)
{
    setFolder(folder);
}

void ProjectContext::setFolder(const QString &folder)
{
    m_folder = folder;
    if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

QString ProjectContext::filesFolder() const
{
    return m_folder + QStringLiteral("resources/") + ApplicationSettings::dataFilesFolderName()
           + QLatin1Char('/');
}
