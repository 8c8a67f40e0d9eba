#pragma once

#include "project/core/ProjectContext.h"
#include "project/languages/ProjectLanguages.h"
#include "project/virtualdir/VirtualDir.h"
#include "project/settings/ProjectGeneralSettings.h"
#include "model/files/FileInfoList.h"
#include "model/index/ReferenceIndex.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class ElementReference;
class HyperLink;
class ProjectVisitor;
class WebLibraries;
class WebPageData;

// The open site: its folder, languages, renderings, pages and page tree.
//
// The class is implemented in several files, one per concern:
//   WebProject.cpp            the object, its project file, open/save/close,
//                             version upgrade, element cache, renderings
//   WebProjectPages.cpp       the pages: cache, current page, save, create,
//                             duplicate, erase, rebuild, HTML file names
//   WebProjectReferences.cpp  references, queries, refresh, site data upkeep,
//                             image import
class WebProject : public QObject
{
    Q_OBJECT
public:
    // Page id masks of pageIds().
    enum PageMask { Pages = 1, Templates = 2 };
    // Renderings of a site.
    enum Rendering { NoRendering = 0, HtmlRendering = 1, FlashRendering = 2 };

    explicit WebProject(QObject *parent = nullptr);
    ~WebProject() override;

    // ---------------------------------------------------------------------
    // The open site (WebProject.cpp)
    // ---------------------------------------------------------------------

    // The open project, or null when none is open.
    static WebProject *current();
    static void setCurrent(WebProject *project);
    // Empties the site's content folders (files directly inside them) and
    // removes those left empty; sub-folders, "$synchro/" and the project file
    // stay. Returns 0.
    static int removeSiteFolders(const QString &siteFolder);

    ProjectContext &context() { return m_context; }
    const ProjectContext &context() const { return m_context; }

    ProjectLanguages &languages() { return m_languages; }
    const ProjectLanguages &languages() const { return m_languages; }

    int mainRendering() const { return m_mainRendering; }
    void setMainRendering(int rendering) { m_mainRendering = rendering; }
    // The rendering of a Flash site's mobile version (NoRendering without one).
    int secondaryRendering() const { return m_secondaryRendering; }
    void setSecondaryRendering(int rendering) { m_secondaryRendering = rendering; }

    ProjectGeneralSettings &generalSettings() { return m_generalSettings; }
    const ProjectGeneralSettings &generalSettings() const { return m_generalSettings; }

    // (open site: further declarations go here)

    // ---------------------------------------------------------------------
    // Pages (WebProjectPages.cpp)
    // ---------------------------------------------------------------------

    // The page of an id: from the page cache when fromCache is set, else a page
    // read from its file. Null, with error set, when there is no such page.
    virtual WebPageData *page(const QString &id, bool fromCache, QString *error = nullptr);
    // Puts a page into the page cache (owned by the project from now on).
    WebPageData *addPage(std::unique_ptr<WebPageData> page);

    // Ids of the page files in the project's "web_pages/" folder: "*.wpml" for
    // Pages, "*.wtml" for Templates.
    virtual QStringList pageIds(int mask) const;

    // The language part of generated file names: empty for an empty code, for
    // the site's first language and when the site has no languages; else the code.
    QString fileLanguageSuffix(const QString &code) const;
    // The HTML file name of a page for a language.
    virtual QString pageHtmlFileName(const WebPageData &page, const QString &language) const;

    // (pages: further declarations go here)

    // ---------------------------------------------------------------------
    // References, queries and site data upkeep (WebProjectReferences.cpp)
    // ---------------------------------------------------------------------

    // Keys of the virtual folders; they name the folders' store files.
    static QString imagesDirKey() { return QStringLiteral("vdir_my_images"); }
    static QString pagesDirKey() { return QStringLiteral("vdir_pages"); }
    static QString templatesDirKey() { return QStringLiteral("vdir_templates"); }
    static QString filesDirKey() { return QStringLiteral("vdir_my_files"); }

    // The virtual folder roots; null before the first updateReferences.
    VirtualDir *imagesVirtualDir() const { return m_imagesVirtualDir.get(); }
    VirtualDir *pagesVirtualDir() const { return m_pagesVirtualDir.get(); }
    VirtualDir *templatesVirtualDir() const { return m_templatesVirtualDir.get(); }
    VirtualDir *filesVirtualDir() const { return m_filesVirtualDir.get(); }

    // Visits the listed pages in order (through the page cache), ending when
    // the visitor is stopped; pages that cannot be loaded are skipped.
    void runItemQuery(ProjectVisitor *visitor, const QStringList &pageIds);
    // runItemQuery over every page and template.
    void collectPages(ProjectVisitor *visitor);
    ReferenceIndex &referenceIndex() { return m_referenceIndex; }
    FileInfoList &filesInfo() { return m_filesInfo; }

    // The runtime files the generated site needs.
    WebLibraries *webLibraries() const { return m_webLibraries.get(); }
    // Rebuilds the virtual folders, the reference index and the file registry;
    // with emitLoaded, announces the site as loaded.
    void updateReferences(bool emitLoaded);
    // Forces the whole site to be published again.
    void refresh();
    // Brings the site-wide data files in step with the pages.
    void updateSiteFiles();

    // The pages and templates that reference the element, sorted.
    QStringList pagesReferencing(const ElementReference &element);
    bool elementInUse(const ElementReference &element);
    // The pages and templates holding a link that matches the given one, sorted.
    QStringList pagesUsingLink(const HyperLink &link);
    bool linkInUse(const HyperLink &link);
    // New stamps for every image of the site, keeping their published names.
    void renewImageStamps();
    // Brings the images that foreign data uses (a page or components of
    // another site, visited through visitItem) into this site, renaming them
    // where this site holds another image of that name and reusing those it
    // holds already. sourceResourcesFolder is the other site's "resources/".
    // False when an image could not be copied.
    bool importImages(const std::function<void(ProjectVisitor *)> &visitItem,
                      const QString &sourceResourcesFolder);

    // (references: further declarations go here)

signals:
    // (signals: all of the project's signals go here)

private:
    // ---------------------------------------------------------------------
    // State of the open site
    // ---------------------------------------------------------------------
    ProjectContext m_context;
    ProjectLanguages m_languages;
    int m_mainRendering = FlashRendering;
    int m_secondaryRendering = NoRendering;
    ProjectGeneralSettings m_generalSettings;

    // (open site: further members go here)

    // ---------------------------------------------------------------------
    // State of the pages
    // ---------------------------------------------------------------------
    std::map<QString, std::unique_ptr<WebPageData>> m_pages;

    // (pages: further members go here)

    // ---------------------------------------------------------------------
    // State of references and site data upkeep
    // ---------------------------------------------------------------------
    std::unique_ptr<VirtualDir> m_imagesVirtualDir;
    std::unique_ptr<VirtualDir> m_pagesVirtualDir;
    std::unique_ptr<VirtualDir> m_templatesVirtualDir;
    std::unique_ptr<VirtualDir> m_filesVirtualDir;
    ReferenceIndex m_referenceIndex;
    FileInfoList m_filesInfo;

    std::unique_ptr<WebLibraries> m_webLibraries;

    // (references: further members go here)
};
