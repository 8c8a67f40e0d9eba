// What the project file stores, copied at a save so that a worker can write
// it while the window goes on.
//
// The project file names every page of the sitemap: its text grows with the
// site. A new page or a deleted page stores the project file at once, and
// building that text on the interface thread made each of them cost in
// proportion to the site. The save copies the parts instead (Qt's values
// are shared until changed: a page list is copied by a pointer) and the
// background writer turns the copy into text, compares it with the file
// and writes it.
//
// The parts are mapped by one function for the project itself (reading and
// writing) and for a copy, so that both write the same file.
#pragma once

#include "core/xml/XmlMapping.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

// The project file's parts, in the file's order. A null part is written as
// the project writes a site file it does not have.
struct ProjectFileParts
{
    XmlMapping *languages = nullptr;
    XmlMapping *generalSettings = nullptr;
    XmlMapping *context = nullptr;
    XmlMapping *webLibraries = nullptr;
    XmlMapping *usedFonts = nullptr;
    XmlMapping *searchIndex = nullptr;
    XmlMapping *sitemap = nullptr;
    std::vector<std::pair<QString, XmlMapping *>> elements;
    XmlMapping *siteGlobalSettings = nullptr;
    XmlMapping *screenshotStamp = nullptr;
    QString *modificationId = nullptr;
    QString *programVersion = nullptr;
    int *webEngineVersion = nullptr;
};

// Reads or writes the parts under the project file's tags.
void mapProjectFile(XmlMappingContext &ctx, const ProjectFileParts &parts);

class ModificationStamp;
class ProjectContext;
class ProjectGeneralSettings;
class ProjectLanguages;
class SearchIndex;
class SiteDataFile;
class SiteGlobalSettings;
class SitemapFile;
class UsedFonts;
class WebLibraries;

class ProjectFileSnapshot : public XmlMapping
{
public:
    // What the project holds at a save (a missing part stays missing).
    struct Live
    {
        const ProjectLanguages &languages;
        const ProjectGeneralSettings &generalSettings;
        const ProjectContext &context;
        const WebLibraries *webLibraries;
        const UsedFonts *usedFonts;
        const SearchIndex *searchIndex;
        const SitemapFile *sitemap;
        const std::map<QString, std::unique_ptr<SiteDataFile>> &elements;
        const SiteGlobalSettings *siteGlobalSettings;
        const ModificationStamp &screenshotStamp;
        QString modificationId;
        QString programVersion;
        int webEngineVersion = 0;
    };
    // Copies every part: in time that does not grow with the site.
    explicit ProjectFileSnapshot(const Live &live);
    ~ProjectFileSnapshot() override;
    ProjectFileSnapshot(const ProjectFileSnapshot &) = delete;
    ProjectFileSnapshot &operator=(const ProjectFileSnapshot &) = delete;

    QString rootTag() const override { return QStringLiteral("web_project"); }
    void map(XmlMappingContext &ctx) override;

    // The file's text, as the project would write it at the moment of the
    // copy; empty when it could not be made.
    QByteArray text();
    // A digest of what the file tells every page's build: the file without
    // the parts made from the pages themselves (the fonts' characters, the
    // search words' checksum, the sitemap's list, the screenshot's stamp),
    // each of which is a site file of its own that no page shows. A typed
    // word changes those parts only, and must not make the next build
    // compare every page.
    QByteArray pagesSettingsDigest();

private:
    std::vector<std::unique_ptr<XmlMapping>> m_owned;
    QString m_modificationId;
    QString m_programVersion;
    int m_webEngineVersion = 0;
    ProjectFileParts m_parts;
};
