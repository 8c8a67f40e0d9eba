#pragma once

#include <QString>

// Where a project lives on disk.
class ProjectContext
{
public:
    ProjectContext() = default;
    explicit ProjectContext(const QString &folder);

    // The project folder, ending in "/" (empty when none is set).
    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);

    // The site's folder of user files: the project folder + "resources/tamsorel_files/".
    QString filesFolder() const;
    // The other folders of the site; none of them is created here.
    QString resourcesFolder() const { return m_folder + QStringLiteral("resources/"); }
    QString imagesFolder() const { return resourcesFolder() + QStringLiteral("images/"); }
    QString pagesFolder() const { return m_folder + QStringLiteral("web_pages/"); }
    QString snapshotsFolder() const { return pagesFolder() + QStringLiteral("snaps/"); }
    QString previewFolder() const { return m_folder + QStringLiteral("$preview/"); }
    QString distantFolder() const { return m_folder + QStringLiteral("$distant/"); }
    QString synchroFolder() const { return m_folder + QStringLiteral("$synchro/"); }
    // Kept for callers of the old layout; nothing lies there (the site
    // screenshot is in "screenshot/").
    QString screenshotFolder() const { return m_folder + QStringLiteral("snapshot/"); }

private:
    QString m_folder;
};
