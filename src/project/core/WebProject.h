#pragma once

#include "core/files/BackgroundFileWriter.h"
#include "core/files/WrittenFile.h"
#include "core/xml/XmlMapping.h"
#include "model/files/FileInfoList.h"
#include "model/index/ReferenceIndex.h"
#include "model/site/OpenSite.h"
#include "model/sync/ModificationStamp.h"
#include "project/core/BuildChanges.h"
#include "project/core/CustomPageNames.h"
#include "project/core/PageCache.h"
#include "project/core/SiteFileContributions.h"
#include "project/core/ProjectContext.h"
#include "project/history/WebPageHistory.h"
#include "model/language/ProjectLanguages.h"
#include "project/settings/ProjectGeneralSettings.h"

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class ColorPalette;
class ElementReference;
class QLockFile;
class HyperLink;
class MarketSettings;
class ProjectVisitable;
class ProjectVisitor;
class SearchIndex;
class PageReading;
class PageFileListing;
class PageSaveWork;
class ProjectFileSnapshot;
class QThreadPool;
namespace StrictXmlFile {
struct Parsed;
}
class SiteDataFile;
class SiteGlobalSettings;
using SiteGlobalSettingsFile = SiteGlobalSettings;
class SitemapFile;
class UsedFonts;
class UserSettings;
class VirtualDir;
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
class WebProject : public QObject, public XmlMapping, public OpenSite
{
    Q_OBJECT
public:
    // Page id masks of pageIds(): OpenSite::PageMask (WebProject::Pages, ...).
    // Renderings of a site.
    enum Rendering { NoRendering = 0, HtmlRendering = 1, FlashRendering = 2 };

    explicit WebProject(QObject *parent = nullptr);
    ~WebProject() override;

    // ---------------------------------------------------------------------
    // The open site (WebProject.cpp)
    // ---------------------------------------------------------------------

    // Level of the generated-site engine; sites saved below it get every page
    // rebuilt once.
    static constexpr int currentWebEngineVersion = 1;

    // The settings of the profile the site is open under (its publication
    // account, the folders its user last chose); null before one is given.
    // Given by the window on the interface thread: what a worker needs of
    // them (whether the site's private folder needs its access file) is
    // taken as a value now.
    std::shared_ptr<UserSettings> userSettings() const { return m_userSettings; }
    void setUserSettings(std::shared_ptr<UserSettings> user);
    // Whether the user was told already, in this run, that the pages of the
    // previous format were kept in the folder; the first caller gets true
    // and tells. A notice that could not be shown is given back.
    bool claimPreviousFormatNotice(const QString &folder);
    void giveBackPreviousFormatNotice(const QString &folder);
    // Empties the site's content folders (files directly inside them) and
    // removes those left empty; sub-folders, "$synchro/" and the project file
    // stay. Returns 0.
    static int removeSiteFolders(const QString &siteFolder);
    // Creates the folder tree of a site in the folder (resources, pages,
    // snapshots, publication and preview folders); false when one cannot be made.
    static bool createFolders(const QString &siteFolder);
    // Before the program ends: drops the cached pages and every connection.
    void release();
    // The lock that keeps a second editor off the open site; released when
    // the site closes.
    void holdSiteLock(std::unique_ptr<QLockFile> lock);

    // A site is open exactly when it has a name (its folder's last component).
    bool hasOpenSite() const { return !m_siteName.isEmpty(); }
    QString siteName() const { return m_siteName; }
    // The project file's name inside the site folder ("web_project.xml").
    QString fileName() const { return m_fileName; }

    ProjectContext &context() { return m_context; }
    const ProjectContext &context() const { return m_context; }
    WebPageHistory &pageHistory() { return m_pageHistory; }

    ProjectLanguages &languages() { return m_languages; }
    const ProjectLanguages &languages() const override { return m_languages; }
    void setLanguages(const ProjectLanguages &languages);

    ProjectGeneralSettings &generalSettings() { return m_generalSettings; }
    const ProjectGeneralSettings &generalSettings() const { return m_generalSettings; }
    const SearchIndexationSettings &searchIndexation() const override;
    // The context's folder of user files.
    QString filesFolder() const override;
    void setGeneralSettings(const ProjectGeneralSettings &settings);

    // Opens the site whose folder or project file the path names, closing the
    // open one first (asking about the current page). With force, a site
    // without a project file opens with default properties. A project file
    // that exists but cannot be read (damaged, not a project) never opens, not
    // even with force, so that no save can replace it: the result is false and
    // error names the file and what is wrong with it.
    bool open(const QString &path, bool force, QString *error = nullptr);
    // Writes the project file, the virtual folders and the file registry,
    // each only when it changed since this site wrote or read it.
    bool save();
    // The same, the project file and the virtual folders handed to the
    // site's file writer from a copy of their text taken now: nothing here
    // waits for the disk. Their failures are told (sig_error_occured) when
    // they happen, and the next save writes them again; false only when no
    // site is open or what was asked could not be handed over.
    bool saveInBackground();
    // Closes the open site. Mode as closeCurrentPage(); a non-zero mode also
    // saves the project. False when no site is open or the closing of the
    // current page was refused (accepted then false).
    bool close(int mode, bool &accepted);
    bool closeProject(int mode);
    // Brings the site up to the running program and page engine; true when it
    // changed anything. A site that names no program version is refreshed
    // whole once after it opens, not at each call.
    bool checkVersions();
    void emitProjectLoaded();

    // A stamp renewed by a full refresh, on opening and whenever it would be
    // stored empty; publications keep it with their state.
    QString modificationId() const { return m_modificationId; }
    void renewModificationId();
    // The program version that last saved the site, and its page engine level.
    QString programVersion() const { return m_programVersion; }
    int webEngineVersion() const { return m_webEngineVersion; }

    // Named site data files ("common_message_container", "market_print_form_php").
    // Null when there is no such entry or, with a class name, when the entry
    // is of another class.
    SiteDataFile *element(const QString &name, const QString &className = QString()) const;
    // Marks the entry for rebuilding; false when there is none.
    bool updateElement(const QString &name);
    QStringList elementNames() const;

    // The site data files of the open site (null before a site is opened).
    UsedFonts *usedFonts() const { return m_usedFonts.get(); }
    SearchIndex *searchIndex() const { return m_searchIndex.get(); }
    SitemapFile *sitemap() const { return m_sitemap.get(); }
    SiteGlobalSettingsFile *siteGlobalSettings() const { return m_siteGlobalSettings.get(); }
    // The site's shop settings, read from its file on first use after the
    // site opened; they go with the site when it closes (restore and import
    // close and reopen, so a replaced file is read again).
    MarketSettings &marketSettings();
    // The site's colour theme (the default colours before a site is open).
    ColorPalette palette() const;
    ModificationStamp &screenshotStamp() { return m_screenshotStamp; }

    // From the site properties: Flash, else HTML.
    int mainRendering() const;
    // HTML beside a Flash site that has a mobile version; NoRendering otherwise.
    int secondaryRendering() const;
    // Write the two rendering flags of the site properties.
    void setMainRendering(int rendering);
    void setSecondaryRendering(int rendering);
    bool hasHtmlRendering() const;
    bool hasFlashRendering() const;
    // The language of the generated site's messages: the default message
    // language when it is one of the site's languages (or the site has only
    // one), else the main language; "en" when nothing else is known.
    QString messageLanguage() const override;

    QString rootTag() const override { return QStringLiteral("web_project"); }
    void map(XmlMappingContext &ctx) override;

    // (open site: further declarations go here)

    // ---------------------------------------------------------------------
    // Pages (WebProjectPages.cpp)
    // ---------------------------------------------------------------------

    // The page of an id. With fromCache, the page comes from (or goes into)
    // the page cache and belongs to it; the pointer is valid while the page is
    // cached: keep sharedPage() to hold a page beyond the current statement.
    // Without fromCache, a page read afresh that the caller owns. Null, with
    // error set, when the page cannot be read. A path reads another file than
    // the page's own.
    virtual WebPageData *page(const QString &id, bool fromCache, QString *error = nullptr);
    WebPageData *page(const QString &id, bool fromCache, const QString &path, QString *error);
    // The cached page of an id (read when needed), held for as long as the
    // caller keeps it: never evicted meanwhile, and alive after removal.
    std::shared_ptr<WebPageData> sharedPage(const QString &id, QString *error = nullptr);
    // A page read afresh from its file (or path), owned by the caller.
    std::unique_ptr<WebPageData> readPage(const QString &id, const QString &path = QString(),
                                          QString *error = nullptr);
    // Puts a page into the page cache (owned by the project from now on).
    WebPageData *addPage(std::unique_ptr<WebPageData> page);
    PageCache &pageCache() { return m_pageCache; }

    // Ids of the readable pages of the project's "web_pages/" folder, in name
    // order: "*.wpml" for Pages, "*.wtml" for Templates. The first ask reads
    // every page into the cache; later asks read only the files that came,
    // went or were written since (the others still read as they did). A
    // page file that cannot be read is left out (so nothing ever saves over
    // it), asked about again each time, and reported once per open site
    // through sig_error_occured.
    QStringList pageIds(int mask) override;
    // page(id, true, error), for model code.
    SitePage *sitePage(const QString &id, QString *error = nullptr) override;
    // Some page (templates aside) is multilingual.
    bool hasMultilingualPage();

    // The page being edited; empty when none.
    QString currentPageId() const { return m_currentPageId; }
    // Closes the current page. Mode 1 saves it, 2 asks the page view (which
    // may refuse: accepted false, the page stays current), any other drops it.
    // Its save is written in the background; should that write fail, the
    // page is opened again, unsaved.
    void closeCurrentPage(int mode, bool &accepted);
    // Makes the page current; false when it is already current, when the
    // closing of the current one is refused, or when it cannot be read (its id
    // is current all the same).
    bool openPage(const QString &id, bool addToHistory);
    // The same opening, for the window: a page not read yet has its file
    // read and parsed by a worker first, so that a long page does not hold
    // the window, and opens once it is read (the current page's closing is
    // asked then, so that edits made meanwhile are asked about too). A page
    // read already opens at once. True when the page opened or its reading
    // began. A later opening of either kind replaces a reading not over.
    bool openPageInBackground(const QString &id, bool addToHistory);
    // The page whose reading for an opening is not over; empty when none.
    QString pageBeingRead() const;
    // The current page with the page view's edits copied into it; null when
    // none is current or it cannot be read.
    WebPageData *syncCurrentPage();
    // A copy of the current page with the page view's edits, owned by the caller.
    std::unique_ptr<WebPageData> currentPageCopy();

    // Saves a page (an empty id names the current page, and is replaced by its
    // id); a template also re-saves the pages built on it.
    bool savePage(QString &id);
    bool savePage(const QString &id);
    // The same save, but the page's file is made and written by a worker
    // from a copy of the page taken now, so that a long page does not hold
    // the window; true when the save was asked. Its outcome is told when the
    // write is over: sig_page_saved, or sig_error_occured and
    // sig_page_not_saved. A template's file is written the same way; the
    // pages built on it are then rewritten, once it is written.
    bool savePageInBackground(const QString &id);
    // Returns once the pages handed to the worker are written or failed; on
    // the thread that owns the project, their outcomes are told first.
    // Everything that reads page files or works on every page from a worker
    // waits for them.
    void waitForPageWrites();
    // Whether pages handed to the worker are still being written.
    bool hasPageWrites() const;
    // Calls then on this thread once the pages handed to the worker so far
    // are written or failed (their outcomes told first), without waiting
    // for the disk here: on a slow disk that is seconds.
    void afterPageWrites(std::function<void()> then);
    // Runs work on the site's folder (removing files it no longer needs) on
    // a pool this site owns, not on a process-wide one: closing the site
    // waits for it, so a site restored or opened again at once never meets a
    // task still removing files in its folder.
    void runFolderTask(std::function<void()> task);
    // Writes a file of the site (a page's thumbnail) on the site's writer
    // thread, after the writes asked before it and waited for with them:
    // make gives the bytes there, from values only (nothing is written when
    // they are empty). A newer write of the same file asked before this one
    // began replaces it, and only the newer is told. done, on this thread,
    // tells whether the file was written.
    void writeFileInBackground(const QString &path, std::function<QByteArray()> make,
                               std::function<void(bool written, const QString &error)> done);
    // Returns once the folder tasks started are done (or after the time-out,
    // false).
    bool waitForFolderTasks(int msecs = 120000);
    // The threads at work on folder tasks: none once every task started is
    // done (a task waiting to run waits behind one that runs).
    int pendingFolderTasks() const;
    // A new page (or template) numbered after the existing ones; "" when the
    // page view refuses it.
    QString createPage(bool isTemplate, bool showWizard);
    QString duplicatePage(const QString &id);
    // Erases the page and its files: the id to show next; "" for no page,
    // the page's own id when the deletion is refused.
    QString erasePage(WebPageData *page, bool noConfirmation);
    // erasePage() after the checks of the pages tree: the home page, the only
    // page and pages other pages use stay (the given id comes back).
    QString deletePage(const QString &id, bool noConfirmation);
    // Some other page or template uses the page.
    bool pageReferencedElsewhere(const QString &id);
    // Ids of the pages (and templates) that use the page, without its own.
    QStringList pagesUsing(const QString &id);
    // Marks every page modified and saves it; false when a page could not
    // be written (told, see tellUnwrittenPages).
    bool rebuildPages(bool includeCurrent);
    // Saves the password-protected pages again.
    void resaveProtectedPages();
    // What became of one page's write in a rewrite of many pages (or a
    // query that changes pages), from any thread: a page left as it was is
    // kept until told, one written since is forgotten.
    void notePageRewrite(const QString &id, bool written, const QString &error);
    // Tells the pages left as they were, by the names the user knows, with
    // what to do; true when there are none. Away from the site's thread, or
    // while a worker has the site, they are kept for a later call (false).
    bool tellUnwrittenPages();

    // The language part of generated file names: empty for an empty code, for
    // the site's first language and when the site has no languages; else the code.
    QString languageSuffix(const QString &code) const;
    // The suffixes the page files of the further languages carry ("fr" in
    // "news_fr.html"); empty for a site of one language.
    QStringList languageFileSuffixes() const;
    QString fileLanguageSuffix(const QString &code) const override { return languageSuffix(code); }
    // The HTML file name of a page for a language ("@lng@" for a name whose
    // language part is filled in later). A custom page name that is not one
    // plain name, or that another page's file already has, is not used.
    virtual QString pageHtmlFileName(const WebPageData &page, const QString &language) const;
    // The custom page names in use are learnt again: a page was saved, added
    // or removed.
    void forgetPageNames();

    // (pages: further declarations go here)

    // ---------------------------------------------------------------------
    // References, queries and site data upkeep (WebProjectReferences.cpp)
    // ---------------------------------------------------------------------

    // Keys of the virtual folders; they name the folders' store files.
    static inline const QString imagesVirtualDirKey = QStringLiteral("vdir_my_images");
    static inline const QString pagesVirtualDirKey = QStringLiteral("vdir_pages");
    static inline const QString templatesVirtualDirKey = QStringLiteral("vdir_templates");
    static inline const QString filesVirtualDirKey = QStringLiteral("vdir_my_files");

    // The virtual folder roots; null before the first updateReferences.
    VirtualDir *imagesVirtualDir() const { return m_imagesVirtualDir.get(); }
    VirtualDir *pagesVirtualDir() const { return m_pagesVirtualDir.get(); }
    VirtualDir *templatesVirtualDir() const { return m_templatesVirtualDir.get(); }
    VirtualDir *filesVirtualDir() const { return m_filesVirtualDir.get(); }

    // Visits the listed pages in order (through the page cache), ending when
    // the visitor is stopped; pages that cannot be loaded are skipped.
    void runItemQuery(ProjectVisitor *visitor, const QStringList &pageIds);
    // runItemQuery over every page and template.
    void collectPages(ProjectVisitor *visitor) override;
    // The entry of the pages tree for a page file.
    void pagePlace(const QString &pageFile, QString *virtualPath, QString *virtualName) const override;
    ReferenceIndex &referenceIndex() { return m_referenceIndex; }
    FileInfoList &filesInfo() { return m_filesInfo; }

    // The runtime files the generated site needs.
    WebLibraries *webLibraries() const { return m_webLibraries.get(); }
    // Rebuilds the virtual folders, the reference index and the file registry;
    // with emitLoaded, announces the site as loaded. step, when given, is
    // called after each page read into the index; false stops there (the
    // site is left half indexed, to be let go of) and gives false.
    bool updateReferences(bool emitLoaded, const std::function<bool()> &step = {});
    // Forces the whole site to be published again.
    void refresh();
    // Brings the site-wide data files in step with the pages, reading every
    // page.
    void updateSiteFiles();
    // The same after pages were saved, created or removed: only the pages
    // whose files were written since the last update are read again (every
    // page when the site files were never brought in step).
    void updateSiteFilesAfterChanges();
    // Replaces the parts of the pages saved or removed since the last time;
    // false when there is no table of parts made under today's conditions.
    bool refreshSiteFileParts();
    // Reads what every page gives to the site files, on the loader's thread,
    // so that the first save of the session reads one page too. step as for
    // updateReferences: stopped, nothing is prepared and it gives false.
    bool prepareSiteFiles(const std::function<bool()> &step = {});
    // Each page's part of the site files (a page's save marks it changed).
    SiteFileContributions &siteFileContributions() { return m_siteFileContributions; }
    // What changed since each build started (a page's save marks it).
    BuildChanges &buildChanges() { return m_buildChanges; }

    // The pages and templates that reference the element, sorted.
    QStringList pagesReferencing(const ElementReference &element);
    bool elementInUse(const ElementReference &element);
    // The pages and templates holding a link that matches the given one, sorted.
    QStringList pagesUsingLink(const HyperLink &link);
    bool linkInUse(const HyperLink &link);
    // New stamps for every image of the site, keeping their published names.
    void renewImageStamps();
    // Brings the images that foreign data uses (a page or components of
    // another site) into this site, renaming them where this site holds
    // another image of that name and reusing those it holds already.
    // sourceResourcesFolder is the other site's "resources/". False, with the
    // item left as it was, when an image could not be copied.
    bool importImages(ProjectVisitable &item, const QString &sourceResourcesFolder) override;

    // (references: further declarations go here)

signals:
    // Questions (answered through the reference arguments; connect directly).
    void sig_ConfirmationClosingCurrentPage(bool &accept, bool &save);
    void sig_ConfirmationDeletePage(const QString &id, bool &accept);
    void sig_sendWarning(const QString &title, const QString &mess);
    // The page view copies its edits into the page.
    void sig_saving_page(WebPageData *page, bool resetModifiedFlag);
    void sig_reading_page(WebPageData *page);
    void sig_error_reading_page(const QString &idPage);
    void sig_error_occured(const QString &errorString);
    void sig_create_new_page(WebPageData *page, bool showWizard, bool &accept);
    void sig_project_saved();
    void sig_page_saved(const QString &id);
    // A page's save failed: it is to be shown as unsaved again.
    void sig_page_not_saved(const QString &id);
    void sig_project_closed();
    void sig_project_loaded();
    // A site was opened (its project file read), before its pages load.
    void sig_site_opened();
    void sig_page_loaded(const QString &id);
    void sig_new_page(const QString &id);
    void sig_delete_page(const QString &id, const QString &nextId);

protected slots:
    void protected_slot_dummy() {}

private:
    // ---------------------------------------------------------------------
    // State of the open site
    // ---------------------------------------------------------------------
    // Drops the site data files and the element cache, and makes them anew.
    void deleteSiteFiles();
    void createSiteFiles();
    // Resets what the project file holds to a new site's values.
    void resetStoredState();
    // The home page's snapshot, scaled, as "screenshot/ascreen.jpg".
    void writeScreenshot();
    // A home page that cannot be read gives way to the first page.
    void checkHomePage();
    // The project file and the virtual folders' files, each when it changed:
    // written before the return, or (inBackground) handed to the site's file
    // writer from a copy of their text taken now, their failures told
    // through sig_error_occured when they happen. False when the project
    // file could not be written (always true in the background).
    bool saveSite(bool inBackground);
    // A copy of what the project file stores, as the site holds it now.
    std::shared_ptr<ProjectFileSnapshot> fileSnapshot();
    void saveVirtualFolders(bool inBackground = false);
    // Returns once the writes handed to the file writer are on the disk (or
    // failed): before a write now, a close, the program's end.
    void waitForFileWrites();
    void projectFileWritten(const BackgroundFileWriter::Outcome &outcome, bool changed);
    void virtualFolderWritten(const BackgroundFileWriter::Outcome &outcome);
    // Hands the page's file to the page writer, made from a copy of the
    // page taken now; false (told) when nothing may be written. With
    // reopenIfFailed (the page is being closed), a write that fails opens
    // the page again, unsaved: its edits are neither lost nor out of sight.
    bool writePageInBackground(const std::shared_ptr<WebPageData> &page, const QString &id, bool reopenIfFailed);
    // The new page's file, written unsynced, synced with its folder by the
    // site's file writer; a failure is told and leaves the page unsaved.
    void confirmNewPageFile(const QString &id, const QString &path);
    void newPageFileConfirmed(const QString &id, const BackgroundFileWriter::Outcome &outcome);
    void pageWritten(const QString &id, const PageSaveWork &work, const BackgroundFileWriter::Outcome &outcome,
                     bool reopenIfFailed);

    QString m_siteName;
    QString m_fileName;
    ProjectContext m_context;
    WebPageHistory m_pageHistory;
    ProjectLanguages m_languages;
    std::unique_ptr<SiteGlobalSettingsFile> m_siteGlobalSettings;
    std::unique_ptr<UsedFonts> m_usedFonts;
    std::unique_ptr<MarketSettings> m_marketSettings;
    std::unique_ptr<SearchIndex> m_searchIndex;
    ModificationStamp m_screenshotStamp;
    std::unique_ptr<SitemapFile> m_sitemap;
    // Two entries, never evicted: a plain map in name order.
    std::map<QString, std::unique_ptr<SiteDataFile>> m_elements;
    QString m_modificationId;
    quint32 m_stampOwner;
    QString m_programVersion;
    // Whether the site, saved by no known version, still owes its one full
    // refresh. Decided when the site opens: a running program that cannot
    // name its own version (no installed record) records none, and must not
    // take every later save for a first one.
    bool m_refreshOwed = false;
    int m_webEngineVersion = 0;
    ProjectGeneralSettings m_generalSettings;

    // (open site: further members go here)

    // ---------------------------------------------------------------------
    // State of the pages
    // ---------------------------------------------------------------------
    // Emits the question and gives the answer.
    bool confirmClosingCurrentPage(bool &save);
    // The current page's save as it closes: written in the background, and
    // opened again should that write fail.
    bool savePageBeforeClosing();
    std::shared_ptr<WebPageData> newPage(const QString &id);
    std::shared_ptr<WebPageData> beginNewPage(const QString &extension, QString *previous);
    // copiedName: the name of the page a duplicate copies (empty for a new page).
    QString acceptNewPage(const std::shared_ptr<WebPageData> &page, bool accepted, const QString &previous,
                          const QString &copiedName = QString());
    void setCurrentPage(const QString &id, std::shared_ptr<WebPageData> page);
    // openPage() with the page taken from a parsed file (null: read here).
    bool openReadPage(const QString &id, bool addToHistory, const StrictXmlFile::Parsed *parsed);
    // Saves the pages built on a template (one level of templates deep).
    void resavePagesBuiltOn(const QString &templateId);
    void reportUnreadablePage(const QString &id, const QString &error);
    // The name the user gave a page, as the pages panel shows it; its file's
    // name without extension where the panel's tree cannot be asked.
    QString shownPageName(const QString &id) const;
    // Gives the pictures of pages converted from the previous format their
    // published names.
    void publishConvertedPictures();

    // Which custom page names may be used, learnt from the pages on first
    // need for the site folder it was learnt in. A build's worker asks for
    // file names while the user's saves forget the names: each asker holds
    // its own unchanging copy, and the cached one is only read or replaced
    // under the lock. The count of forgets keeps a copy learnt before a
    // forget from being cached after it.
    std::shared_ptr<const CustomPageNames> pageNames() const;
    mutable QMutex m_pageNamesLock;
    mutable std::shared_ptr<const CustomPageNames> m_pageNames;
    mutable QString m_pageNamesFolder;
    mutable quint64 m_pageNamesForgets = 0;

    PageCache m_pageCache;
    QString m_currentPageId;
    // Held while current: the page view works on this very object.
    std::shared_ptr<WebPageData> m_currentPage;
    // Page files of the open site found unreadable and reported already.
    // Listings run on the interface thread and on a build's: locked.
    QMutex m_reportedUnreadableLock;
    QSet<QString> m_reportedUnreadablePages;
    // Folders of previous-format pages the user was told about: also locked.
    QSet<QString> m_previousFormatNoticed;
    // Why the last save of the site's own file failed, for the question at closing.
    QString m_lastSaveError;
    // Pages a rewrite left as they were, by id, with why; and how many such
    // failures were ever noted (a save compares the count before and after).
    mutable QMutex m_unwrittenLock;
    std::map<QString, QString> m_unwrittenPages;
    quint64 m_unwrittenNoted = 0;
    // The site's own file as this site last wrote it, recorded by whoever
    // wrote it (here or the file writer's worker). Each opened site has its
    // own: a late write of a site left records nothing into the next one.
    std::shared_ptr<SharedWrittenFile> m_writtenProjectFile = std::make_shared<SharedWrittenFile>();
    // The file's path and the digest of the settings every page follows, as
    // the site was read or last saved: a save that finds them unchanged
    // lets the next build make only the pages changed since the last one.
    QString m_pagesSettingsTold;
    // The background write of the project file whose outcome counts (0: none
    // waits, or a later write came from elsewhere).
    quint64 m_projectFileTicket = 0;
    std::unique_ptr<QLockFile> m_siteLock;
    // The reading of a page asked to open, away from the interface thread.
    std::unique_ptr<PageReading> m_pageReading;
    // The pages folder's page files, kept in step with the folder.
    std::unique_ptr<PageFileListing> m_pageListing;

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
    SiteFileContributions m_siteFileContributions;
    BuildChanges m_buildChanges;
    // A table of every page's part made on the loader's thread, taken over by
    // the next update; the sequence of change marks it has read.
    std::unique_ptr<SiteFileContributions::Table> m_preparedSiteFiles;
    QMutex m_preparedSiteFilesMutex;

    // The prepared table, taken under its lock (null when there is none);
    // a table dropped is let go with releaseElsewhere: it holds every page's
    // part.
    std::unique_ptr<SiteFileContributions::Table> takePreparedSiteFiles();
    SiteFileContributions::Conditions siteFileConditions() const;
    // Compares the site files with what the table's sums give; whole: every
    // file, else only those whose sums changed.
    void applySiteFiles(bool whole);

    std::unique_ptr<WebLibraries> m_webLibraries;
    std::shared_ptr<UserSettings> m_userSettings;
    // The profile's database access is protected: the libraries list the
    // access file (read by the loader's and the builds' threads).
    bool m_htaccessNeeded = false;
    // Writes the site's own files that a new or removed page changes, away
    // from the interface thread, in order. Last: its end waits for the writes.
    std::unique_ptr<BackgroundFileWriter> m_fileWriter;
    // Writes the pages saved in the background. Apart from the site's own
    // files: a save of the site waits for those only, not for a long page.
    std::unique_ptr<BackgroundFileWriter> m_pageWriter;
    // Runs the folder tasks; last, so that its end (which waits for them)
    // comes before anything they might still look at goes.
    std::unique_ptr<QThreadPool> m_folderTasks;

    // (references: further members go here)
};
