#include "project/core/WebProject.h"
#include "project/core/SaveFailureText.h"
#include "project/core/SiteWorkerTurn.h"

#include "project/core/WebPageData.h"
#include "project/core/PageFileListing.h"
#include "project/core/PageFiles.h"
#include "project/core/PageOrder.h"
#include "project/core/PageReading.h"
#include "project/core/PageSaveWork.h"
#include "project/core/PageRewrite.h"
#include "project/virtualdir/VirtualDir.h"

#include "core/files/CheckedSave.h"
#include "core/general/TextFunctions.h"
#include "core/web/HtmlText.h"
#include "project/settings/ApplicationSettings.h"
#include "core/modal/ModalSeam.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>

namespace {

const QString pageExtension = QStringLiteral("wpml");
const QString templateExtension = QStringLiteral("wtml");

// The first page in name order, besides this one, that reads (templates
// aside). The site's pages are known in memory: the pages tree holds every
// page file found at opening and placed since, the cache every page read or
// made meanwhile; the order is learnt from them once, then kept. A site
// without a tree yet has its folder listed.
QString firstPageBesides(WebProject &project, const QString &id)
{
    PageOrder &order = PageOrder::of(project);
    if (!order.isKnown()) {
        const VirtualDir *tree = project.pagesVirtualDir();
        QStringList names = tree ? tree->fileNames() : pageFileIds(project.context(), WebProject::Pages);
        const QString suffix = QLatin1Char('.') + pageExtension;
        for (const QString &cached : project.pageCache().keys()) {
            if (cached.endsWith(suffix))
                names << cached;
        }
        order.fill(names);
    }
    const QString folder = project.context().pagesFolder();
    return order.firstBesides(id, [&](const QString &candidate) {
        return QFileInfo::exists(folder + candidate) && project.sharedPage(candidate);
    });
}

// A new page is built like the page the user was on (or, without one, the
// home page): on its master page and footer, with its background and
// workspace, so that it shows the site's header and menu from the start. A
// page made while a master page was shown is built on that master page.
void takeLookOf(WebProject &project, WebPageData &page, const QString &previous)
{
    const QString modelId = previous.isEmpty() ? project.context().homePageId() : previous;
    if (modelId.isEmpty() || modelId == page.id())
        return;
    if (WebPageData::isTemplateId(modelId)) {
        page.pageProperties().setTemplateName(modelId);
        return;
    }
    const std::shared_ptr<WebPageData> model = project.sharedPage(modelId);
    if (!model)
        return;
    const PageProperties &look = model->pageProperties();
    PageProperties &properties = page.pageProperties();
    properties.setTemplateName(look.templateName());
    properties.setPageFooter(look.pageFooter());
    properties.setColor(look.color());
    if (!look.imageRef().isEmpty())
        properties.setImage(look.image());
    properties.setFixedBackground(look.isFixedBackground());
    properties.setWorkspace(look.workspace());
}

} // namespace

void WebProject::checkHomePage()
{
    QString home = m_context.homePageId();
    if (!home.isEmpty() && !sharedPage(home))
        home.clear();
    if (!home.isEmpty())
        return;
    // Each save of a site without a start page asks: the first page that
    // reads, in name order. The kept order finds it without reading every
    // page; it is kept on the project's own thread only. It knows nothing of
    // pages written by other means: when it names none, the folder is
    // listed, and pages are read only until one reads.
    if (QThread::currentThread() == thread())
        home = firstPageBesides(*this, QString());
    if (home.isEmpty()) {
        for (const QString &id : pageFileIds(m_context, Pages)) {
            QString error;
            if (sharedPage(id, &error)) {
                home = id;
                break;
            }
            reportUnreadablePage(id, error);
        }
    }
    if (!home.isEmpty())
        m_context.setHomePage(home);
}

// --- Reading and listing --------------------------------------------------------

std::unique_ptr<WebPageData> WebProject::readPage(const QString &id, const QString &path,
                                                  QString *error)
{
    if (!WebPageData::isSafeId(id)) {
        if (error)
            *error = tr("Invalid page name %1").arg(id);
        return nullptr;
    }
    // A page saved in the background is read as written.
    waitForPageWrites();
    auto page = std::make_unique<WebPageData>(this, id);
    if (!page->load(path, error))
        return nullptr;
    return page;
}

std::shared_ptr<WebPageData> WebProject::sharedPage(const QString &id, QString *error)
{
    if (std::shared_ptr<WebPageData> cached = m_pageCache.object(id))
        return cached;
    std::shared_ptr<WebPageData> page = readPage(id, QString(), error);
    if (!page)
        return nullptr;
    // The loader's thread and the interface may read the same page at once:
    // the first one cached stays the page of its id.
    return m_pageCache.insertIfAbsent(id, std::move(page));
}

WebPageData *WebProject::page(const QString &id, bool fromCache, QString *error)
{
    return page(id, fromCache, QString(), error);
}

WebPageData *WebProject::page(const QString &id, bool fromCache, const QString &path,
                              QString *error)
{
    if (!fromCache)
        return readPage(id, path, error).release(); // the caller owns it
    if (path.isEmpty() || m_pageCache.contains(id))
        return sharedPage(id, error).get();
    std::shared_ptr<WebPageData> read = readPage(id, path, error);
    if (!read)
        return nullptr;
    return m_pageCache.insertIfAbsent(id, std::move(read)).get();
}

WebPageData *WebProject::addPage(std::unique_ptr<WebPageData> page)
{
    if (!page)
        return nullptr;
    page->setProject(this);
    WebPageData *raw = page.get();
    m_pageCache.insert(raw->id(), std::shared_ptr<WebPageData>(std::move(page)));
    forgetPageNames();
    return raw;
}

SitePage *WebProject::sitePage(const QString &id, QString *error)
{
    return page(id, true, error);
}

QStringList WebProject::pageIds(int mask)
{
    PageFileListing::Readable listing = m_pageListing->readable(m_context, mask);
    const QStringList &names = listing.names;
    const auto reads = [this](const QString &name) {
        QString error;
        if (sharedPage(name, &error))
            return true;
        reportUnreadablePage(name, error);
        return false;
    };
    bool allRead = true;
    QStringList ids;
    if (listing.kept) {
        // Only the names that came, went or were written since the last
        // ask are asked about: a page that read then still reads (its file
        // unchanged), and a build asks at every run. Both lists are in name
        // order.
        ids = std::move(*listing.kept);
        for (const QString &name : std::as_const(listing.changed)) {
            const bool listed = std::binary_search(names.cbegin(), names.cend(), name);
            const bool read = listed && reads(name);
            allRead = allRead && (read || !listed);
            const auto place = std::lower_bound(ids.cbegin(), ids.cend(), name);
            const bool kept = place != ids.cend() && *place == name;
            if (read && !kept)
                ids.insert(place - ids.cbegin(), name);
            else if (!read && kept)
                ids.removeAt(place - ids.cbegin());
        }
    } else {
        ids.reserve(names.size());
        for (const QString &name : names) {
            if (reads(name))
                ids << name;
            else
                allRead = false;
        }
    }
    m_pageListing->keepReadable(mask, listing.version, ids, allRead);
    return ids;
}

void WebProject::reportUnreadablePage(const QString &id, const QString &error)
{
    // Once per open site: listings run again and again. While the signals
    // are blocked (the loader's thread reads the site) no one would hear it:
    // it is told at the first listing after.
    if (signalsBlocked())
        return;
    {
        const QMutexLocker lock(&m_reportedUnreadableLock);
        if (m_reportedUnreadablePages.contains(id))
            return;
        m_reportedUnreadablePages.insert(id);
    }
    // The reader's own words (a parser's, in English) are for the log; the
    // user is told which page, by the name the panel shows, and what to do.
    qWarning().noquote() << "page left out:" << id << error;
    emit sig_error_occured(tr("The page %1 cannot be read: it is left out of the site and "
                              "its file is kept as it is.<br>%2")
                               .arg(htmlEntities(shownPageName(id)), htmlEntities(id)));
}

QString WebProject::shownPageName(const QString &id) const
{
    // The trees belong to the site's own thread.
    if (QThread::currentThread() == thread()) {
        for (VirtualDir *tree : {pagesVirtualDir(), templatesVirtualDir()}) {
            const VirtualDir *node = tree ? tree->findFile(id) : nullptr;
            if (node && !node->name().isEmpty())
                return node->name();
        }
    }
    return QFileInfo(id).completeBaseName();
}

bool WebProject::hasMultilingualPage()
{
    const QStringList ids = pageIds(Pages);
    for (const QString &id : ids) {
        const std::shared_ptr<WebPageData> page = sharedPage(id);
        if (page && page->isMultilanguage())
            return true;
    }
    return false;
}

// --- The current page -----------------------------------------------------------

void WebProject::setCurrentPage(const QString &id, std::shared_ptr<WebPageData> page)
{
    m_currentPageId = id;
    m_currentPage = std::move(page);
}

bool WebProject::confirmClosingCurrentPage(bool &save)
{
    bool accept = true;
    save = false;
    emit sig_ConfirmationClosingCurrentPage(accept, save);
    return accept;
}

void WebProject::closeCurrentPage(int mode, bool &accepted)
{
    // A background save of this page that failed leaves it unsaved: known
    // before the page view is asked about it. The writes of other pages (a
    // master page whose menus got an entry) are not waited for: on a slow
    // disk they held the window as it went to another page.
    if (const std::shared_ptr<WebPageData> current = m_pageCache.object(m_currentPageId);
        current && current->writeUnderWay())
        waitForPageWrites();
    accepted = true;
    if (!m_currentPageId.isEmpty()) {
        bool save = mode == 1;
        if (mode == 2 && !confirmClosingCurrentPage(save)) {
            accepted = false;
            emit sig_page_loaded(m_currentPageId);
            return;
        }
        // A page whose save failed stays open, unsaved: closing asks again.
        // Its file is written in the background (a long page would hold the
        // window); a failure found later opens it again.
        if (save && !savePageBeforeClosing()) {
            accepted = false;
            emit sig_page_loaded(m_currentPageId);
            return;
        }
    }
    setCurrentPage(QString(), nullptr);
}

bool WebProject::openPage(const QString &id, bool addToHistory)
{
    if (id.isEmpty() || id == m_currentPageId)
        return false;
    // This opening has the last word over one still reading.
    m_pageReading->cancel();
    return openReadPage(id, addToHistory, nullptr);
}

bool WebProject::openPageInBackground(const QString &id, bool addToHistory)
{
    if (id.isEmpty() || id == m_currentPageId) {
        // Back to the page shown: a page still reading no longer opens.
        if (!id.isEmpty())
            m_pageReading->cancel();
        return false;
    }
    if (m_pageCache.contains(id) || !WebPageData::isSafeId(id) || m_context.folder().isEmpty())
        return openPage(id, addToHistory);
    if (m_pageReading->pendingId() == id)
        return true;
    // A page saved in the background is read as written.
    waitForPageWrites();
    m_pageReading->start(id, m_context.pagesFolder() + id, QStringLiteral("web_page"),
                         [this, addToHistory](const QString &readId, const StrictXmlFile::Parsed &parsed) {
                             openReadPage(readId, addToHistory, &parsed);
                         });
    return true;
}

QString WebProject::pageBeingRead() const
{
    return m_pageReading->pendingId();
}

bool WebProject::openReadPage(const QString &id, bool addToHistory, const StrictXmlFile::Parsed *parsed)
{
    if (id == m_currentPageId)
        return false;
    // A parsed file becomes the page of its id, unless someone else (a
    // listing, a rewrite) read it meanwhile: the cached object stays.
    QString error;
    bool unreadable = false;
    if (parsed && !m_pageCache.contains(id)) {
        auto read = std::make_unique<WebPageData>(this, id);
        unreadable = !read->load(*parsed, &error);
        if (!unreadable)
            m_pageCache.insertIfAbsent(id, std::shared_ptr<WebPageData>(std::move(read)));
    }
    bool accepted = true;
    closeCurrentPage(2, accepted);
    if (!accepted)
        return false;
    const std::shared_ptr<WebPageData> page = unreadable ? nullptr : sharedPage(id, &error);
    // Reading waits for the page writes: the closed page's write failed
    // meanwhile, and that page was opened again, unsaved. It stays shown.
    if (!m_currentPageId.isEmpty())
        return false;
    setCurrentPage(id, page);
    if (!page) {
        emit sig_error_reading_page(id);
        qWarning().noquote() << "page not opened:" << id << error;
        emit sig_error_occured(tr("Error opening page %1<br>%2").arg(htmlEntities(shownPageName(id)), htmlEntities(id)));
        return false;
    }
    if (addToHistory)
        m_pageHistory.add(id);
    emit sig_reading_page(page.get());
    emit sig_page_loaded(id);
    return true;
}

WebPageData *WebProject::syncCurrentPage()
{
    if (m_currentPageId.isEmpty())
        return nullptr;
    const std::shared_ptr<WebPageData> page = sharedPage(m_currentPageId);
    if (!page)
        return nullptr;
    if (!m_currentPage)
        m_currentPage = page;
    emit sig_saving_page(page.get(), true);
    return page.get();
}

std::unique_ptr<WebPageData> WebProject::currentPageCopy()
{
    if (m_currentPageId.isEmpty())
        return nullptr;
    std::unique_ptr<WebPageData> copy = readPage(m_currentPageId);
    if (copy)
        emit sig_saving_page(copy.get(), false);
    return copy;
}

// --- Saving and changing pages --------------------------------------------------

bool WebProject::savePage(const QString &id)
{
    QString given = id;
    return savePage(given);
}

bool WebProject::savePage(QString &id)
{
    if (id.isEmpty())
        id = m_currentPageId;
    const std::shared_ptr<WebPageData> page = sharedPage(id);
    if (!page)
        return false;
    emit sig_saving_page(page.get(), true);
    QString error;
    if (!page->save(&error)) {
        emit sig_error_occured(SaveFailureText::page(page->virtualFile().virtualName(), error));
        emit sig_page_not_saved(id);
        return false;
    }
    emit sig_page_saved(id);
    if (page->isTemplate())
        resavePagesBuiltOn(id);
    updateSiteFilesAfterChanges();
    return true;
}

bool WebProject::savePageInBackground(const QString &givenId)
{
    const QString id = givenId.isEmpty() ? m_currentPageId : givenId;
    const std::shared_ptr<WebPageData> page = sharedPage(id);
    return page && writePageInBackground(page, id, false);
}

bool WebProject::savePageBeforeClosing()
{
    const std::shared_ptr<WebPageData> page = sharedPage(m_currentPageId);
    return page && writePageInBackground(page, m_currentPageId, true);
}

// The one road of a page's save from the editor: the page view's edits
// copied into the page, its file made and written by the page writer, and
// the pages built on a master page written again after it (their rewrite
// waits for its file).
bool WebProject::writePageInBackground(const std::shared_ptr<WebPageData> &page, const QString &id,
                                       bool reopenIfFailed)
{
    emit sig_saving_page(page.get(), true);
    QString error;
    const std::shared_ptr<PageSaveWork> work = page->beginSave(&error);
    if (!work) {
        emit sig_error_occured(SaveFailureText::page(page->virtualFile().virtualName(), error));
        emit sig_page_not_saved(id);
        return false;
    }
    m_pageWriter->write(
        work->path(), QByteArray(),
        [work](const QString &, const QByteArray &, QString *why) { return work->run(why); },
        [this, id, work, reopenIfFailed](const BackgroundFileWriter::Outcome &outcome) {
            pageWritten(id, *work, outcome, reopenIfFailed);
        });
    if (page->isTemplate())
        resavePagesBuiltOn(id);
    return true;
}

void WebProject::pageWritten(const QString &id, const PageSaveWork &work, const BackgroundFileWriter::Outcome &outcome,
                             bool reopenIfFailed)
{
    if (!outcome.written) {
        // The file on the disk is the previous one; the page stays unsaved.
        // A page closed meanwhile holds its edits in memory only: it is
        // shown again, so that they are seen and saved or let go knowingly.
        const std::shared_ptr<WebPageData> page = m_pageCache.object(id);
        if (page)
            page->endWrite(false);
        emit sig_error_occured(SaveFailureText::page(page ? page->virtualFile().virtualName() : id, outcome.error));
        if (reopenIfFailed && hasOpenSite() && id != m_currentPageId && m_pageCache.contains(id))
            openPage(id, false);
        emit sig_page_not_saved(id);
        return;
    }
    if (const std::shared_ptr<WebPageData> page = m_pageCache.object(id)) {
        page->endSave(work);
        page->endWrite(true);
    }
    emit sig_page_saved(id);
    updateSiteFilesAfterChanges();
}

QStringList WebProject::pagesUsing(const QString &id)
{
    QStringList ids = pagesReferencing(ElementReference(id));
    ids.removeAll(id);
    return ids;
}

void WebProject::resavePagesBuiltOn(const QString &templateId)
{
    PageRewrite::rewriteBuiltOn(*this, templateId);
}

std::shared_ptr<WebPageData> WebProject::newPage(const QString &id)
{
    auto page = std::make_shared<WebPageData>(this, id);
    m_pageCache.insert(id, page);
    return page;
}

// The start of a page creation: the current page is closed (asking first)
// and a new page of the kind the extension gives is put into the cache. Null
// when the closing was refused; previous is the page that was current.
std::shared_ptr<WebPageData> WebProject::beginNewPage(const QString &extension, QString *previous)
{
    *previous = m_currentPageId;
    bool accepted = true;
    closeCurrentPage(2, accepted);
    if (!accepted)
        return nullptr;
    // The first number free, asked of each candidate: a few checks rather
    // than a listing of every page. A page being made is in the cache
    // before its file is written.
    const QString folder = m_context.pagesFolder();
    return newPage(uniqueName(
        [&](const QString &name) { return m_pageCache.contains(name) || QFileInfo::exists(folder + name); }, QString(),
        QLatin1Char('.') + extension));
}

// The end of a page creation: a refused page is dropped and the previous
// current page restored; an accepted one is saved with the project. A page
// whose file could not be written is dropped the same way, and the user
// told: a page that is not on the disk is never shown as made (the copy a
// user makes before editing would be lost unseen).
QString WebProject::acceptNewPage(const std::shared_ptr<WebPageData> &page, bool accepted, const QString &previous,
                                  const QString &copiedName)
{
    const QString id = page->id();
    QString error;
    bool written = false;
    if (accepted) {
        // Written and found whole here, so that a full or read-only disk
        // leaves the page unmade as before; the wait for the disk (the file
        // and its folder synced) is the site's file writer's, and its outcome
        // is told when it comes: on a slow disk the syncs held the window.
        // The file is new: no earlier version of it can be lost meanwhile.
        CheckedSave::SyncBatch unsynced(m_context.pagesFolder(), [](int, CheckedSave::SyncScope) { return 0; });
        QString unsyncedError;
        const bool saved = page->save(&error);
        written = unsynced.finish(&unsyncedError) && saved;
        if (saved && !written)
            error = unsyncedError;
    }
    if (!written) {
        m_pageCache.remove(id);
        m_currentPageId = previous;
        m_currentPage = previous.isEmpty() ? nullptr : m_pageCache.object(previous);
        if (!accepted)
            return QString();
        m_referenceIndex.removePage(id);
        const QString advice = tr("Make room on the disk that holds your sites (or make it writable again), or "
                                  "choose a data folder on another disk in the preferences.");
        emit sig_error_occured(
            copiedName.isEmpty()
                ? tr("The new page could not be written, so it was not made: %1.<br>%2 Then create it again.")
                      .arg(htmlEntities(error), advice)
                : tr("The copy of the page \"%1\" could not be written, so it was not made: %2.<br>%3 Then "
                     "duplicate the page again.")
                      .arg(htmlEntities(copiedName), htmlEntities(error), advice));
        return QString();
    }
    if (PageOrder *order = PageOrder::find(*this); order && !page->isTemplate())
        order->add(id);
    updateSiteFilesAfterChanges();
    // The pages tree places the page; then the project file (its sitemap
    // among the site files) and the trees are stored as a full save would
    // store them now, so that a program stopped before the next save leaves
    // a consistent site. They list every page: written in the background.
    emit sig_new_page(id);
    confirmNewPageFile(id, page->filePath());
    saveSite(true);
    return id;
}

void WebProject::confirmNewPageFile(const QString &id, const QString &path)
{
    m_fileWriter->write(
        path, QByteArray(),
        [](const QString &file, const QByteArray &, QString *why) {
            // A page deleted meanwhile has nothing left to confirm.
            if (!QFileInfo::exists(file) || (CheckedSave::syncFile(file) && CheckedSave::syncFolder(QFileInfo(file).absolutePath())))
                return true;
            *why = qt_error_string(errno);
            return false;
        },
        [this, id](const BackgroundFileWriter::Outcome &outcome) { newPageFileConfirmed(id, outcome); });
}

void WebProject::newPageFileConfirmed(const QString &id, const BackgroundFileWriter::Outcome &outcome)
{
    if (outcome.written)
        return;
    // A worker that has the site blocks its signals: told after its end.
    if (SiteWorkerTurn::actAfter(*this, this, [this, id, outcome] { newPageFileConfirmed(id, outcome); }))
        return;
    // Not known to be on the disk: told, and left unsaved, so that the next
    // save (or the close) writes it again.
    const std::shared_ptr<WebPageData> page = m_pageCache.object(id);
    emit sig_error_occured(SaveFailureText::page(page ? page->virtualFile().virtualName() : id, outcome.error));
    emit sig_page_not_saved(id);
}

QString WebProject::createPage(bool isTemplate, bool showWizard)
{
    const QString extension = isTemplate ? templateExtension : pageExtension;
    QString previous;
    const std::shared_ptr<WebPageData> page = beginNewPage(extension, &previous);
    if (!page)
        return QString();
    if (!isTemplate)
        takeLookOf(*this, *page, previous);
    bool accept = true;
    emit sig_create_new_page(page.get(), showWizard, accept);
    return acceptNewPage(page, accept, previous);
}

QString WebProject::duplicatePage(const QString &sourceId)
{
    const std::shared_ptr<WebPageData> source = sharedPage(sourceId);
    if (!source)
        return QString(); // its kind decides the new id: nothing to copy without it
    const QString extension = source->isTemplate() ? templateExtension : pageExtension;
    QString previous;
    const std::shared_ptr<WebPageData> page = beginNewPage(extension, &previous);
    if (!page)
        return QString();
    bool accept = true;
    emit sig_create_new_page(page.get(), false, accept);

    const QString dump = QStringLiteral("dump");
    page->fromXml(source->toXml(dump, true), dump);
    // The copy must not share the source's HTML file name.
    page->pageProperties().setCustomPageName(QString());

    const QString sourceName = source->virtualFile().virtualName();
    return acceptNewPage(page, accept, previous, sourceName.isEmpty() ? sourceId : sourceName);
}

QString WebProject::erasePage(WebPageData *page, bool noConfirmation)
{
    if (!page)
        return QString();
    const QString id = page->id();
    if (!noConfirmation) {
        bool accept = true;
        emit sig_ConfirmationDeletePage(id, accept);
        if (!accept)
            return id;
    }
    // Held until its files are gone, whoever else lets it go meanwhile; a
    // write of it still asked would make its file again. Another page's
    // write (the master page losing the page's menu entries) goes on.
    if (page->writeUnderWay())
        waitForPageWrites();
    std::shared_ptr<WebPageData> held = m_pageCache.object(id);
    if (m_pageReading->pendingId() == id)
        m_pageReading->cancel(); // nothing left to open

    // The page's file goes first: a disk that refuses (read-only, failing)
    // leaves the page where it is, shown and told, rather than shown deleted
    // and back at the next start.
    const QString file = page->filePath();
    if (!file.isEmpty() && (QFileInfo::exists(file) || QFileInfo(file).isSymLink())) {
        QFile removal(file);
        if (!removal.remove()) {
            emit sig_error_occured(tr("The page \"%1\" could not be deleted: %2.<br>Make the disk that holds your "
                                      "sites writable again, then delete the page again.")
                                       .arg(htmlEntities(page->virtualFile().virtualName()),
                                            htmlEntities(removal.errorString())));
            return id;
        }
    }

    QString next = m_pageHistory.delete_page(id);
    if (next.isEmpty())
        next = firstPageBesides(*this, id);
    if (next == id)
        ModalSeam::message(nullptr, ModalQuestion::Information,
                           QStringLiteral("dev error WebProject::erasePage"), id, ModalQuestion::Ok, 0,
                           QStringLiteral("WebProject"));
    emit sig_delete_page(id, next);
    m_referenceIndex.removePage(id);
    if (PageOrder *order = PageOrder::find(*this))
        order->remove(id);
    page->removeFiles();
    notePageRewrite(id, true, QString()); // nothing of it is left to tell
    m_pageCache.remove(id);
    m_siteFileContributions.markChanged(id);
    m_buildChanges.pageChanged(id);
    updateSiteFilesAfterChanges();
    if (next == m_currentPageId || id == m_currentPageId)
        setCurrentPage(QString(), nullptr);
    // Stored once the page is gone from the trees and the site files: what
    // a full save would store now.
    saveSite(true);
    return next;
}

QString WebProject::deletePage(const QString &id, bool noConfirmation)
{
    if (id.isEmpty())
        return QString();
    if (id == m_currentPageId)
        syncCurrentPage();
    const std::shared_ptr<WebPageData> page = sharedPage(id);
    if (!page)
        return QString();
    const QString warning = tr("page_referenced_in_site");
    if (page->isTemplate()) {
        if (!pageReferencedElsewhere(id))
            return erasePage(page.get(), noConfirmation);
        emit sig_sendWarning(QString(), warning);
        return id;
    }
    if (id == m_context.homePageId())
        return id;
    // The last page of a site stays. The kept order answers without listing
    // the pages folder, which grows with the site.
    if (m_context.folder().isEmpty() || firstPageBesides(*this, id).isEmpty())
        return id;
    if (!pageReferencedElsewhere(id))
        return erasePage(page.get(), noConfirmation);
    emit sig_sendWarning(QString(), warning);
    return id;
}

bool WebProject::pageReferencedElsewhere(const QString &id)
{
    return !pagesUsing(id).isEmpty();
}

bool WebProject::rebuildPages(bool includeCurrent)
{
    const QString home = m_context.homePageId();
    if (!home.isEmpty() && (includeCurrent || home != m_currentPageId)
        && QFileInfo::exists(m_context.pagesFolder() + home))
        m_context.markHomePageModified();
    // The page files are listed where the rewrite runs, and read there.
    const QString skipped = includeCurrent ? QString() : m_currentPageId;
    return PageRewrite::rewrite(
        *this,
        [skipped](WebProject &site) {
            QStringList ids = pageFileIds(site.context(), Pages);
            ids.removeOne(skipped);
            return ids;
        },
        PageRewrite::Mode::Refresh);
}

void WebProject::resaveProtectedPages()
{
    // The home page's record is the project's: marked here, on its thread.
    const QString home = m_context.homePageId();
    if (!home.isEmpty() && home != m_currentPageId) {
        const std::shared_ptr<WebPageData> page = sharedPage(home);
        if (page && page->isPasswordProtected())
            m_context.markHomePageModified();
    }
    // Finding them reads every page, and each is written whole: the
    // rewrite's work, behind its progress.
    const QString skipped = m_currentPageId;
    PageRewrite::rewrite(
        *this,
        [skipped](WebProject &site) {
            QStringList ids;
            for (const QString &id : pageFileIds(site.context(), Pages)) {
                if (id == skipped)
                    continue;
                const std::shared_ptr<WebPageData> page = site.sharedPage(id);
                if (page && page->isPasswordProtected())
                    ids << id;
            }
            return ids;
        },
        PageRewrite::Mode::Refresh);
}

void WebProject::notePageRewrite(const QString &id, bool written, const QString &error)
{
    const QMutexLocker lock(&m_unwrittenLock);
    if (written) {
        m_unwrittenPages.erase(id);
        return;
    }
    m_unwrittenPages[id] = error;
    ++m_unwrittenNoted;
}

bool WebProject::tellUnwrittenPages()
{
    std::map<QString, QString> unwritten;
    {
        const QMutexLocker lock(&m_unwrittenLock);
        if (m_unwrittenPages.empty())
            return true;
        // No one would hear it (a worker has the site): told after.
        if (QThread::currentThread() != thread() || signalsBlocked())
            return false;
        unwritten.swap(m_unwrittenPages);
    }
    QStringList lines;
    QStringList names;
    for (const auto &[id, error] : unwritten) {
        QString name;
        if (const std::shared_ptr<WebPageData> page = m_pageCache.object(id))
            name = page->virtualFile().virtualName();
        if (name.isEmpty())
            name = id;
        names << QLatin1Char('"') + name + QLatin1Char('"');
        lines << QStringLiteral("\"%1\" (%2)").arg(htmlEntities(name), htmlEntities(error));
    }
    // Plain, for the question at closing.
    m_lastSaveError = names.join(QStringLiteral(", ")) + QStringLiteral(": ") + unwritten.begin()->second;
    emit sig_error_occured(tr("These pages could not be written and keep their previous content:<br>%1<br>Make "
                              "room on the disk that holds your sites (or make it writable again), or choose a "
                              "data folder on another disk in the preferences; then save again.")
                               .arg(lines.join(QStringLiteral("<br>"))));
    return false;
}

// --- Names of generated files ---------------------------------------------------

QString WebProject::languageSuffix(const QString &code) const
{
    const QStringList codes = m_languages.languageCodes();
    if (code.isEmpty() || codes.isEmpty() || codes.first() == code)
        return QString();
    return code;
}

QStringList WebProject::languageFileSuffixes() const
{
    QStringList suffixes;
    if (!m_languages.isMultilanguage())
        return suffixes;
    for (const QString &code : m_languages.languageCodes()) {
        const QString suffix = languageSuffix(code);
        if (!suffix.isEmpty())
            suffixes.append(suffix);
    }
    return suffixes;
}

void WebProject::forgetPageNames()
{
    QMutexLocker locker(&m_pageNamesLock);
    m_pageNames.reset();
    ++m_pageNamesForgets;
}

std::shared_ptr<const CustomPageNames> WebProject::pageNames() const
{
    const QStringList suffixes = languageFileSuffixes();
    const QString folder = m_context.folder();
    quint64 forgets = 0;
    {
        QMutexLocker locker(&m_pageNamesLock);
        if (m_pageNames && m_pageNamesFolder == folder && m_pageNames->languageSuffixes() == suffixes)
            return m_pageNames;
        forgets = m_pageNamesForgets;
    }
    // Learnt without the lock: reading the pages may take a while, and a
    // save that forgets the names meanwhile must not wait for it.
    auto names = std::make_shared<CustomPageNames>();
    names->setLanguageSuffixes(suffixes);
    const QStringList ids = const_cast<WebProject *>(this)->pageIds(Pages);
    for (const QString &id : ids) {
        const std::shared_ptr<WebPageData> page = const_cast<WebProject *>(this)->sharedPage(id);
        if (page)
            names->addPage(id, ApplicationSettings::filePrefix() + id.section(QLatin1Char('.'), 0, 0),
                           page->storedCustomName());
    }
    QMutexLocker locker(&m_pageNamesLock);
    if (m_pageNamesForgets == forgets) {
        m_pageNames = names;
        m_pageNamesFolder = folder;
    }
    return names;
}

QString WebProject::pageHtmlFileName(const WebPageData &page, const QString &language) const
{
    static const QString later = QStringLiteral("@lng@");
    const QString suffix = languageSuffix(language);
    if (page.id() == m_context.homePageId() && (suffix.isEmpty() || suffix == later))
        return QStringLiteral("index") + suffix + QStringLiteral(".html");

    // The saved name, not the one being edited: a build asks from its
    // worker while the page's dialog may be writing the page's properties,
    // and what is published is the saved site.
    const QString custom = pageNames()->usableBase(page.id(), page.storedCustomName());
    QString base = page.id();
    if (!page.isTemplate())
        base = (custom.isEmpty() ? page.id() : custom).section(QLatin1Char('.'), 0, 0);
    if (custom.isEmpty())
        base.prepend(ApplicationSettings::filePrefix());
    if (!suffix.isEmpty())
        base += language == later ? later : QLatin1Char('_') + suffix;
    return base + QStringLiteral(".html");
}
