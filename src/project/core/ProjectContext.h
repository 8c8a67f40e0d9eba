#pragma once

#include "core/xml/XmlMapping.h"
#include "model/index/ElementReference.h"

#include <QString>

// Where a site lives on disk, and which of its pages is the home page. Only
// the home page reference is stored ("home_page"); the folder is set when a
// site is opened.
class ProjectContext : public XmlMapping
{
public:
    ProjectContext() = default;
    explicit ProjectContext(const QString &folder);
    ProjectContext(const ProjectContext &) = default;
    ProjectContext &operator=(const ProjectContext &) = default;

    // The site folder, ending in "/" (empty when none is set).
    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);

    // The site's folder of user files: the site folder + "resources/tamsorel_files/".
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

    // The id of the home page; empty when the site has none.
    QString homePageId() const { return m_homePage.ref(); }
    ElementReference &homePage() { return m_homePage; }
    const ElementReference &homePage() const { return m_homePage; }
    // A fresh reference to the page, marked modified at once.
    void setHomePage(const QString &pageId);
    // New stamp and no publication name: whatever shows the home page is
    // generated again at the next publication.
    void markHomePageModified();

    QString rootTag() const override { return QStringLiteral("project_context"); }
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    ElementReference m_homePage;
    QString m_folder;
};
