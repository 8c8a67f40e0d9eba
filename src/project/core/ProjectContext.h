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

private:
    QString m_folder;
};
