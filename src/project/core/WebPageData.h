#pragma once

#include "model/sitedata/PageSearchIndex.h"
#include "model/sitedata/UsedFonts.h"
#include "model/background/PageProperties.h"
#include "model/index/ElementReference.h"
#include "model/language/LanguageDependantDataHolder.h"
#include "model/language/MultilanguageSupport.h"
#include "model/site/SitePage.h"
#include "project/virtualdir/VirtualFileEntry.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class GenerationStream;
class PageSaveWork;
class ProjectGeneration;
class ProjectVisitor;
class TmsrlDataGeneric;
class WebCompData;
class WebProject;
namespace StrictXmlFile {
struct Parsed;
}

// One page or master page (template) of the site. Its id is its file name in
// the site's "web_pages/" folder: "*.wpml" for a page, "*.wtml" for a
// template. The page owns its component data objects and its per-language
// texts; the template and footer page it names are looked up through the
// project each time they are needed, never kept.
class WebPageData : public LanguageDependantDataHolder, public SitePage
{
public:
    WebPageData(WebProject *project, const QString &id);
    explicit WebPageData(const QString &id = QString(), WebProject *project = nullptr);
    ~WebPageData() override;

    WebPageData(const WebPageData &) = delete;
    WebPageData &operator=(const WebPageData &) = delete;

    // "web_page".
    QString rootTag() const override;
    // "LanguageDependantDataPage".
    const char *perLanguageClassName() const override;
    void map(XmlMappingContext &ctx) override;

    // --- Identity and relations ------------------------------------------------

    QString id() const override { return m_id; }
    WebProject *project() const;
    // project(), as model code sees it.
    OpenSite *site() const override;
    // The project that keeps the page (its page cache sets it).
    void setProject(WebProject *project);
    // The page file; empty without a project folder or when the id is not
    // safe (isSafeId), so no path is ever made from such an id.
    QString filePath() const;

    // Whether an id may name a page file in "web_pages/": one safe file name
    // that does not start with "$", the mark of the folder's own stores (the
    // pages and templates trees).
    static bool isSafeId(const QString &id);
    // Case-sensitive: "about.WTML" is no template id.
    static bool isTemplateId(const QString &id);
    bool isTemplate() const override { return isTemplateId(m_id); }
    bool hasTemplate() const { return m_properties.hasTemplate(); }
    // The template / footer page through the project's page cache; null when
    // none is named, when the page names itself, or without a project.
    WebPageData *templatePage() const;
    // The same, held: what shows it over several turns keeps it alive
    // however far the page cache moves meanwhile.
    std::shared_ptr<WebPageData> sharedTemplatePage() const;
    WebPageData *footerPage() const;
    // The page file's entry in the project's pages (or templates) tree.
    VirtualFileEntry virtualFile() const;

    // The components in page order. The page owns them; the list is a view,
    // changed only through the operations below.
    QList<TmsrlDataGeneric *> components() const;
    qsizetype componentCount() const { return qsizetype(m_components.size()); }
    TmsrlDataGeneric *componentAt(qsizetype index) const;
    // Adds the component at index (at the end when index is out of range)
    // and returns it; null for a null component.
    TmsrlDataGeneric *addComponent(std::unique_ptr<TmsrlDataGeneric> component, qsizetype index = -1);
    // Removes the component from the page and hands it over; null when it is
    // not on the page.
    std::unique_ptr<TmsrlDataGeneric> takeComponent(const TmsrlDataGeneric *component);
    // The component whose "unid" is unid, or null.
    TmsrlDataGeneric *findComponent(const QString &unid) const;
    // The replacement takes the place of old, and old is deleted; a null
    // replacement only removes old. When old is not on the page nothing
    // changes and the replacement is handed back.
    std::unique_ptr<TmsrlDataGeneric> replaceComponent(const TmsrlDataGeneric *old,
                                                       std::unique_ptr<TmsrlDataGeneric> replacement);
    // The components a build generates: placeholders of components this
    // version does not know are left out, each reported once to the build.
    QList<TmsrlDataGeneric *> componentsToGenerate(ProjectGeneration *build) const;
    void refreshComponents();

    PageProperties &pageProperties() { return m_properties; }
    const PageProperties &pageProperties() const { return m_properties; }
    void setPageProperties(const PageProperties &properties) { m_properties = properties; }
    QString customPageName() const { return m_properties.customPageName(); }
    // The custom name as the page file last read or written holds it (empty
    // before either): the name its published files take, since a build
    // publishes the saved site. Any thread may ask, while the interface
    // thread edits the page and records its saves.
    QString storedCustomName() const;
    QString headCode() const { return m_properties.headCode(); }

    MultilanguageSupport &multilanguageSupport() { return m_multilanguage; }
    const MultilanguageSupport &multilanguageSupport() const { return m_multilanguage; }
    void setMultilanguageSupport(const MultilanguageSupport &support);
    // The page's own flag counts only on a multilingual site.
    bool isMultilanguage() const override;

    bool isProtected() const { return m_protected; }
    void setProtected(bool on) { m_protected = on; }
    // Protected, and the site has an access password.
    bool isPasswordProtected() const override;
    // With a stream: never during a local preview build.
    bool isUnderConstruction(const GenerationStream *stream = nullptr) const override;
    void setUnderConstruction(bool on) { m_underConstruction = on; }

    // Publication stamps of the Flash rendering's page (also standing for the
    // data file), of the page data file and of the HTML rendering's page.
    ElementReference &pageReference() { return m_pageReference; }
    ElementReference &dataReference() { return m_dataReference; }
    ElementReference &htmlReference() { return m_htmlReference; }
    // The modification stamp of the page reference.
    QString modificationStamp() const { return m_pageReference.synchroModification(); }
    QDateTime modificationTime() const { return m_modificationTime; }
    double version() const { return m_version; }

    // Recomputed at every save.
    const UsedFonts &usedFonts() const { return m_usedFonts; }
    const PageSearchIndex &searchIndex() const { return m_searchIndex; }

    // --- Files -----------------------------------------------------------------

    // Reads the page from path, or from its own file when path is empty. A
    // file that is not a page (another root element) is not read: false, as
    // for a damaged one, so it is never taken for an empty page and saved over.
    bool load(const QString &path = QString(), QString *error = nullptr);
    // The same from the page file read and parsed already (on another
    // thread, say): only taking the document in happens here.
    bool load(const StrictXmlFile::Parsed &parsed, QString *error = nullptr);
    // Refreshes the reference index, the fonts and the search words, then
    // writes the page file atomically; false (with error) when it was not written.
    // The first rewrite of a file of the previous page format first keeps a
    // copy of it in previousFormatFolder() (once: an existing copy stays), and
    // the user is told where (once per folder and run); when the copy cannot be
    // made, the page is not written.
    bool save(QString *error = nullptr);
    // The same save in two halves, so that a long page does not hold the
    // thread that owns it. beginSave(), on that thread, does what touches
    // the site (the reference index, the copy of a previous-format file) and
    // takes an exact copy of the page and of the pages its template and
    // footer lead to; null (error set) when nothing may be written. The
    // work's run(), on any thread, collects the fonts and words and writes
    // the file from the copy, the bytes save() writes. endSave(), back on the
    // owner's thread after a run that wrote the file, gives the page what
    // was written.
    std::shared_ptr<PageSaveWork> beginSave(QString *error = nullptr);
    void endSave(const PageSaveWork &work);
    // True from the reading of a page file that held components of the
    // previous format until the page is written.
    bool readFromPreviousFormat() const { return m_readPreviousFormat; }
    // Whether the page holds what its file does not: it was read from the
    // previous format and not written since, its last save failed, or a
    // background write of it is under way. The page cache never lets go of
    // such a page: read again, it would come back without what it holds.
    bool holdsUnwrittenState() const;
    // A background write that beginSave() took ended, written or not.
    void endWrite(bool written);
    // A background write of the page is under way (begun, not ended).
    bool writeUnderWay() const { return m_writesUnderWay > 0; }
    // "web_pages/previous_format/" of the site; empty without a site folder.
    QString previousFormatFolder() const;
    // New publication stamps: the next build generates the page again.
    void setModified();
    void removeSnapshots();
    // The snapshots, then the page file.
    void removeFiles();

    // The id with every "." as "_", then "_snap.png".
    static QString snapshotFileName(const QString &id);
    // The page's snapshot; for a page built on a template the snapshot drawn
    // over the template's (made when missing). Null when the template is
    // missing.
    QString snapshotFilePath() const;
    void composeSnapshot(bool force) const;

    // --- Names of generated files ----------------------------------------------

    QString htmlFileName(const QString &language) const;
    // The HTML name with ".html" replaced by "_m.html".
    QString mobileFileName(const QString &language) const;
    // The HTML name with ".html" replaced by "_datas.xml".
    static QString dataFileName(const QString &htmlFileName);
    // The file of the HTML rendering for a language; empty when the site has none.
    QString publishedHtmlFileName(const QString &language) const override;
    // The file of the Flash rendering for a language; empty when the site has none.
    QString publishedFlashFileName(const QString &language) const override;

    // --- Visiting --------------------------------------------------------------

    // Once per query: the page's own texts, references, look and components,
    // then its template and footer page; saves the page when the query
    // changed something in it or republishes everything.
    void visit(ProjectVisitor *visitor) override;
    void collectFonts();
    void collectSearchIndex();

    // (page generation: further declarations go here)

private:
    friend class PageSaveWork;
    // Records the custom name the page file now holds; true when it differs
    // from the one recorded before (or none was).
    bool recordStoredCustomName(const QString &name);
    // The site's custom page names are learnt again at the next question.
    void forgetSiteNames();
    // A copy of the page that writes what the page writes: its fields, and
    // its components copied with their texts as they are.
    std::unique_ptr<WebPageData> exactCopy() const;
    // The page of an id among the copies when this is a copy, else the
    // site's; null for an empty id.
    std::shared_ptr<WebPageData> pageOfRelation(const QString &id) const;
    // Tells every component which page holds it, on this page and on the
    // footer and template pages it leads to.
    void assignComponentPages();
    void readComponents(XmlMappingContext &ctx);
    void writeComponents(XmlMappingContext &ctx);
    std::unique_ptr<TmsrlDataGeneric> convertLegacyComponent(WebCompData &legacy);
    // A stand-in that writes element back as the file held it, placed where
    // the previous-format component was (when it was read).
    static std::unique_ptr<TmsrlDataGeneric> keptAsItStands(const QDomElement &element, const QString &text,
                                                            const WebCompData *legacy);
    bool keepPreviousFormatFile(const QString &path, QString *error);
    bool isHomePage() const;
    QString snapshotsFolder() const;
    WebPageData *relatedPage(const QString &id) const;
    // The template and footer page, held: the walks along chains of them keep
    // every page they are on alive, however far the page cache has moved.
    std::shared_ptr<WebPageData> sharedRelatedPage(const QString &id) const;
    // Steps 1 to 8 of a visit, on this page alone; false when the visit ends
    // here (the page was visited before, or the visitor is stopped).
    bool visitOwnData(ProjectVisitor *visitor);

    QPointer<WebProject> m_project;
    QString m_id;
    PageProperties m_properties;
    std::vector<std::unique_ptr<TmsrlDataGeneric>> m_components;
    MultilanguageSupport m_multilanguage;
    ElementReference m_pageReference;
    ElementReference m_dataReference;
    ElementReference m_htmlReference;
    bool m_underConstruction = false;
    bool m_protected = false;
    double m_version = 2;
    bool m_readPreviousFormat = false;
    // Set when a save failed, cleared by the next one that succeeds.
    bool m_saveFailed = false;
    // Background writes taken and not yet ended.
    int m_writesUnderWay = 0;
    UsedFonts m_usedFonts;
    PageSearchIndex m_searchIndex;
    QDateTime m_modificationTime;
    // The custom name as the page file holds it; unset before the page was
    // read or written.
    std::optional<QString> m_storedCustomName;
    // Guards m_storedCustomName: a build's worker reads it while the
    // interface thread records a save.
    mutable QMutex m_storedNameLock;
    // Set on the copies a background save takes: every copy of the set by
    // id. A copy's relations lead to the other copies, never to the site's
    // pages, which the owner's thread goes on changing.
    // The save's work owns them; a copy only looks them up.
    std::weak_ptr<const QHash<QString, std::shared_ptr<WebPageData>>> m_copies;
    bool m_isCopy = false;
};
