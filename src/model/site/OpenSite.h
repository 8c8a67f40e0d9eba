#pragma once

#include <QString>
#include <QStringList>

class ProjectLanguages;
class ProjectVisitable;
class ProjectVisitor;
class SearchIndexationSettings;
class SitePage;

// The open site as the data model sees it: its languages, its pages by id, its
// folders and the settings model code reads while it writes or indexes. The
// project implements it (OpenSite); model code never needs the project
// itself, so the model library sits below the project library.
class OpenSite
{
public:
    // Page id masks of pageIds().
    enum PageMask { Pages = 1, Templates = 2 };

    virtual ~OpenSite();

    // The folder of the site's data files on the server ("tamsorel_files").
    static QString dataFilesFolderName() { return QStringLiteral("tamsorel_files"); }

    virtual const ProjectLanguages &languages() const = 0;
    // The language of the generated site's messages: the chosen one when it
    // is one of the site's languages, else the main language, else "en".
    virtual QString messageLanguage() const = 0;
    // The ids of the pages and/or templates (PageMask bits).
    virtual QStringList pageIds(int mask) = 0;
    // A page through the site's page cache; null when it cannot be read.
    virtual SitePage *sitePage(const QString &id, QString *error = nullptr) = 0;
    // Carries a query through every page.
    virtual void collectPages(ProjectVisitor *visitor) = 0;
    // The suffix of a language's file names ("" for the main language).
    virtual QString fileLanguageSuffix(const QString &code) const = 0;
    // The folder of the site's own files.
    virtual QString filesFolder() const = 0;
    virtual const SearchIndexationSettings &searchIndexation() const = 0;
    // Where the page tree shows a page file: its folder path ("a/b/") and name.
    // Copies the images an item refers to from another site's resources
    // folder into this site and points the item at the copies; false when an
    // image could not be brought in (the item is then left as it was).
    virtual bool importImages(ProjectVisitable &item, const QString &sourceResourcesFolder) = 0;
    virtual void pagePlace(const QString &pageFile, QString *virtualPath, QString *virtualName) const = 0;
};
