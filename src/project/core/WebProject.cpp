#include "project/core/WebProject.h"
#include "project/core/SaveFailureText.h"

#include "project/core/PageFileListing.h"
#include "project/core/PageOrder.h"

#include "project/core/PageReading.h"
#include "project/core/SiteWorkerTurn.h"
#include "project/core/PageSaveWork.h"
#include "project/core/ProjectFileSnapshot.h"

#include "core/crypto/PrivateXmlFile.h"

#include "core/files/CheckedSave.h"
#include "core/general/PoolTask.h"
#include "core/general/ReleasedElsewhere.h"

#include "project/core/WebPageData.h"

#include "core/installation/VersionInfo.h"
#include "core/modal/ModalSeam.h"
#include "model/sitedata/MarketPrintFormFile.h"
#include "core/files/FileSystemUtil.h"
#include "core/xml/StrictXmlFile.h"
#include "core/xml/XmlMappingContext.h"
#include "model/sitedata/CommonMessagesFile.h"
#include "model/sitedata/SearchIndex.h"
#include "model/sitedata/SiteGlobalSettingsFile.h"
#include "model/sitedata/SitemapFile.h"
#include "model/sitedata/UsedFonts.h"
#include "model/sitedata/SiteDataFile.h"
#include "model/sync/StampText.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/libraries/WebLibraries.h"
#include "project/market/MarketSettings.h"
#include "project/virtualdir/VirtualDir.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QMutexLocker>
#include <QPointer>
#include <QBuffer>
#include <QThread>
#include <QThreadPool>

#include <cerrno>

namespace {

// The ticket of the project file write whose change to the settings every
// page follows was noted when it was asked (m_pagesSettingsTold). A typed
// word changes the project file (its search words' checksum) but nothing a
// page shows: the next build then still builds the changed pages only.
// Kept on the project object, which is the open site's; let go of as the
// site closes.
const char settingsNotedProperty[] = "pavolineSettingsNotedFor";

// What the builds are told of the settings every page follows: the file's
// path and their digest; nothing when they could not be written out.
QString pagesSettingsTold(const QString &path, const QByteArray &digest)
{
    return digest.isEmpty() ? QString() : path + QLatin1Char('\n') + QString::fromLatin1(digest.toHex());
}

// A virtual folder's store file, written whole, where it is written: now
// or by the background writer.
bool writeTreeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return XmlMappingContext::mayReplace(QFileInfo(path), error) && CheckedSave::writeFile(path, bytes, error);
}

QList<VirtualDir *> virtualFolderRoots(const WebProject &project)
{
    return {project.imagesVirtualDir(), project.pagesVirtualDir(), project.templatesVirtualDir(),
            project.filesVirtualDir()};
}

// Writes now the trees whose arrangement changed since they were stored. A
// tree that cannot be written stays unsaved (the next save tries again) and
// its reason is added to error: false then.
bool writeTreesNow(const WebProject &project, QString *error)
{
    bool written = true;
    for (VirtualDir *root : virtualFolderRoots(project)) {
        QString path;
        QList<VirtualFileEntry> entries;
        quint64 revision = 0;
        if (!root || !root->unsavedEntries(&path, &entries, &revision))
            continue;
        QString why;
        if (writeTreeFile(path, VirtualDir::storeText(entries), &why)) {
            root->markSaved(revision);
            continue;
        }
        written = false;
        if (error)
            *error += (error->isEmpty() ? QString() : QStringLiteral("<br>")) + why;
    }
    return written;
}

const QString commonMessagesName = QStringLiteral("common_message_container");
const QString printFormName = QStringLiteral("market_print_form_php");

} // namespace

WebProject::WebProject(QObject *parent)
    : QObject(parent)
    , m_stampOwner(StampText::nextOwnerId())
    , m_webLibraries(std::make_unique<WebLibraries>())
    , m_fileWriter(std::make_unique<BackgroundFileWriter>(this))
    , m_pageWriter(std::make_unique<BackgroundFileWriter>(this))
    , m_folderTasks(std::make_unique<QThreadPool>())
{
    // One at a time, in the order asked: they are short, and a later task
    // may remove what an earlier one would have kept.
    m_folderTasks->setObjectName(QStringLiteral("siteFolderTasks"));
    m_folderTasks->setMaxThreadCount(1);
    m_pageReading = std::make_unique<PageReading>(*this);
    m_pageListing = std::make_unique<PageFileListing>();
    m_webLibraries->setProject(this);
}

WebProject::~WebProject()
{
    waitForPageWrites();
    waitForFileWrites();
    // The current page here, the cached ones handed to a worker: a page is
    // plain data that never looks at its project while it goes.
    m_currentPage.reset();
    m_pageCache.clear();
    waitForFolderTasks();
    // The virtual folders hold a node per page and picture: plain data that
    // no tree item reads as it goes.
    for (std::unique_ptr<VirtualDir> *root :
         {&m_imagesVirtualDir, &m_pagesVirtualDir, &m_templatesVirtualDir, &m_filesVirtualDir})
        releaseElsewhere(std::move(*root));
    // So do the listing of the pages folder (a name per page) and a table of
    // every page's part of the site files that no update took over yet:
    // destroyed here, on the interface thread as the program quits, they
    // paused the window in proportion to the site.
    releaseElsewhere(std::move(m_pageListing));
    releaseElsewhere(takePreparedSiteFiles());
}

void WebProject::setUserSettings(std::shared_ptr<UserSettings> user)
{
    m_userSettings = std::move(user);
    m_htaccessNeeded = WebLibraries::needsHtaccess(m_userSettings.get());
    m_webLibraries->setHtaccessNeeded(m_htaccessNeeded);
}

bool WebProject::claimPreviousFormatNotice(const QString &folder)
{
    const QMutexLocker lock(&m_reportedUnreadableLock);
    if (m_previousFormatNoticed.contains(folder))
        return false;
    m_previousFormatNoticed.insert(folder);
    return true;
}

void WebProject::giveBackPreviousFormatNotice(const QString &folder)
{
    const QMutexLocker lock(&m_reportedUnreadableLock);
    m_previousFormatNoticed.remove(folder);
}

const SearchIndexationSettings &WebProject::searchIndexation() const
{
    return m_generalSettings.searchIndexation();
}

QString WebProject::filesFolder() const
{
    return m_context.filesFolder();
}

int WebProject::removeSiteFolders(const QString &siteFolder)
{
    ProjectContext context(siteFolder);
    const QStringList folders{context.filesFolder(),     context.imagesFolder(),
                              context.pagesFolder(),     context.snapshotsFolder(),
                              context.distantFolder(),   context.previewFolder()};
    for (const QString &folder : folders)
        FileSystemUtil::removeFolder(folder, false);
    return 0;
}

void WebProject::setLanguages(const ProjectLanguages &languages)
{
    m_languages.setMultilanguage(languages.isMultilanguage());
    m_languages.setLanguages(languages.languageCodes());
}

void WebProject::setGeneralSettings(const ProjectGeneralSettings &settings)
{
    m_generalSettings = settings;
}

// --- Opening, saving, closing ---------------------------------------------------

bool WebProject::open(const QString &path, bool force, QString *error)
{
    if (hasOpenSite()) {
        bool accepted = true;
        close(2, accepted);
        if (!accepted)
            return false;
    }

    QString folder = path;
    QString fileName = QStringLiteral("web_project.xml");
    const QFileInfo info(path);
    // A path ending with "/" names a folder, even one that does not exist yet.
    if (!info.isDir() && !path.endsWith(QLatin1Char('/'))) {
        folder = info.path();
        fileName = info.fileName();
    }
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_context.setFolder(folder);
    m_fileName = fileName;
    m_writtenProjectFile = std::make_shared<SharedWrittenFile>();
    m_projectFileTicket = 0;
    PageOrder::forget(*this);

    // The folder's last component; nothing for a folder without another "/".
    QString siteName;
    const qsizetype last = folder.lastIndexOf(QLatin1Char('/'), folder.size() - 2);
    if (last >= 0)
        siteName = folder.mid(last + 1).remove(QLatin1Char('/'));

    resetStoredState();
    deleteSiteFiles();
    createSiteFiles();

    // Only a missing project file may be made up from defaults: one that is
    // there but cannot be read holds the user's settings, and opening the site
    // would write defaults over it (and, its version unread, refresh the whole
    // site) at the next save.
    const QString projectPath = m_context.folder() + m_fileName;
    const bool exists = QFileInfo::exists(projectPath);
    QString readError;
    QByteArray readBytes;
    const bool read =
        StrictXmlFile::read(*this, projectPath, QStringLiteral("web_project"), &readError, &readBytes);
    if (!read && (exists || !force)) {
        if (exists)
            qWarning().noquote() << "project not opened:" << readError;
        if (error)
            *error = readError;
        return false;
    }
    if (!read) {
        // A site made from nothing renders in HTML: no current browser plays Flash.
        m_generalSettings.hasWebRenderingFlash = false;
    }
    // The file holds what was just read: a save that would write the same
    // bytes (closing a site that nothing changed) leaves it alone, instead
    // of a synced write of a file that lists the site's pages.
    if (read)
        m_writtenProjectFile->record(projectPath, readBytes);
    // A site without a private identifier of its own (one an earlier
    // version copied from a model) gets one now, before anything is built
    // with it; the next save keeps it.
    m_webLibraries->claimIdentifier();
    // The settings as read are what the first save compares with: a first
    // edit that changes none of them (a typed word) leaves the next build
    // to make the changed pages only, as any later edit does. Known only for
    // a file read whole; a site made up from defaults is compared at its
    // first save.
    m_pagesSettingsTold = read ? pagesSettingsTold(projectPath, fileSnapshot()->pagesSettingsDigest()) : QString();
    m_siteName = siteName;
    m_refreshOwed = m_programVersion.isEmpty();
    // Read now, before the site is handed to anyone: a build's thread only
    // reads it.
    marketSettings();
    // Told on the project's own thread only: a site read by a worker (the
    // window's opening) is told by whoever takes it, once it is theirs.
    if (QThread::currentThread() == thread())
        emit sig_site_opened();
    return true;
}

void WebProject::resetStoredState()
{
    m_languages = ProjectLanguages();
    m_generalSettings = ProjectGeneralSettings();
    // What the file may lack must not be inherited from the previous site.
    m_context.homePage() = ElementReference();
    m_programVersion.clear();
    m_refreshOwed = false;
    m_webEngineVersion = 0;
    m_screenshotStamp = ModificationStamp();
    m_webLibraries = std::make_unique<WebLibraries>();
    m_webLibraries->setProject(this);
    m_webLibraries->setHtaccessNeeded(m_htaccessNeeded);
}

void WebProject::deleteSiteFiles()
{
    m_elements.clear();
    m_siteGlobalSettings.reset();
    m_marketSettings.reset();
    m_usedFonts.reset();
    m_searchIndex.reset();
    m_sitemap.reset();
    // The parts of the pages of the site that goes.
    m_siteFileContributions.takeChanged();
    m_siteFileContributions.clear();
    releaseElsewhere(takePreparedSiteFiles());
}

std::unique_ptr<SiteFileContributions::Table> WebProject::takePreparedSiteFiles()
{
    const QMutexLocker locker(&m_preparedSiteFilesMutex);
    return std::move(m_preparedSiteFiles);
}

void WebProject::createSiteFiles()
{
    m_siteGlobalSettings = std::make_unique<SiteGlobalSettingsFile>();
    m_usedFonts = std::make_unique<UsedFonts>();
    m_usedFonts->setFileName(QStringLiteral("tmsrl_fonts.swf"));
    m_searchIndex = std::make_unique<SearchIndex>();
    m_sitemap = std::make_unique<SitemapFile>();
    m_elements[commonMessagesName] = std::make_unique<CommonMessagesFile>();
    m_elements[printFormName] = std::make_unique<MarketPrintFormFile>(QStringLiteral("php"));
    m_screenshotStamp.setName(QStringLiteral("ascreen.jpg"));
    renewModificationId();
}

bool WebProject::save()
{
    return saveSite(false);
}

bool WebProject::saveInBackground()
{
    return saveSite(true);
}

bool WebProject::saveSite(bool inBackground)
{
    // After an open that failed, the folder may hold a project file that
    // could not be read: it is not to be replaced by one of defaults.
    if (!hasOpenSite())
        return false;
    if (m_generalSettings.screenshotEnabled && m_generalSettings.screenshotAuto)
        writeScreenshot();
    quint64 failuresBefore = 0;
    {
        const QMutexLocker lock(&m_unwrittenLock);
        failuresBefore = m_unwrittenNoted;
    }
    checkVersions();
    // A page the upgrade or a refresh could not write is told (now, or
    // when it happened): the save is not confirmed, and the next one tries
    // again.
    bool pagesWritten = tellUnwrittenPages();
    {
        const QMutexLocker lock(&m_unwrittenLock);
        pagesWritten = pagesWritten && m_unwrittenNoted == failuresBefore;
    }
    emit sig_project_saved();
    // A write made here comes after those asked before it.
    if (!inBackground)
        waitForFileWrites();

    bool saved = false;
    if (!m_context.folder().isEmpty() && !m_fileName.isEmpty()) {
        QString error;
        // The folder holds the site's password and the blog's delete secret.
        // It is made again when it went away, and a disk that refuses it
        // fails the save, told; one already there is not made again.
        const QString folder = m_context.folder();
        bool folderThere = QFileInfo(folder).isDir();
        if (!folderThere) {
            errno = 0;
            folderThere = QDir().mkpath(folder);
            const int reason = errno;
            if (!folderThere)
                error = QStringLiteral("cannot create the folder %1: %2")
                            .arg(QDir::toNativeSeparators(folder),
                                 reason ? qt_error_string(reason) : QStringLiteral("refused by the disk"));
        }
        const QString path = m_context.folder() + m_fileName;
        // Whether the builds must compare every page is told as the site is
        // saved, before a build that follows the save starts, and only when
        // what the pages follow changed. False when it cannot be told so:
        // until the settings are known (read or saved), a file written with
        // other bytes tells it.
        const auto tellBuilds = [this, &path](const QByteArray &digest) {
            const QString told = pagesSettingsTold(path, digest);
            const QString known = std::exchange(m_pagesSettingsTold, told);
            if (known.isEmpty() || told.isEmpty())
                return false;
            if (known != told)
                m_buildChanges.siteChanged();
            return true;
        };
        if (folderThere && inBackground) {
            // The text names every page of the sitemap: the worker makes it
            // from a copy, compares it with what the file was last written
            // with and writes it. The copy goes with the worker's job.
            checkHomePage(); // reads pages: here, as a write of the project does
            if (m_modificationId.isEmpty())
                renewModificationId();
            const std::shared_ptr<ProjectFileSnapshot> snapshot = fileSnapshot();
            // Made before the copy goes to the worker, which alone uses it then.
            const QByteArray digest = snapshot->pagesSettingsDigest();
            auto made = std::make_shared<QByteArray>();
            auto changed = std::make_shared<bool>(false);
            m_projectFileTicket = m_fileWriter->write(
                path, QByteArray(),
                [snapshot, made, changed, written = m_writtenProjectFile](const QString &to, const QByteArray &,
                                                                          QString *why) {
                    *made = snapshot->text();
                    if (made->isEmpty())
                        return false;
                    if (written->holds(to, *made))
                        return true;
                    if (!writePrivateXmlText(to, *made, why))
                        return false;
                    written->record(to, *made);
                    *changed = true;
                    return true;
                },
                [this, made, changed](BackgroundFileWriter::Outcome outcome) {
                    outcome.bytes = *made;
                    projectFileWritten(outcome, *changed);
                });
            if (tellBuilds(digest))
                setProperty(settingsNotedProperty, m_projectFileTicket);
            saved = true;
        }
        const QByteArray text =
            saved || !folderThere ? QByteArray() : privateXmlText(*this, QStringLiteral("web_project"));
        saved = saved || (folderThere && m_writtenProjectFile->holds(path, text));
        if (!saved && folderThere && writePrivateXmlText(path, text, &error)) {
            if (!tellBuilds(fileSnapshot()->pagesSettingsDigest()))
                m_buildChanges.siteChanged();
            m_writtenProjectFile->record(path, text);
            m_projectFileTicket = 0;
            saved = true;
        }
        if (!saved) {
            m_lastSaveError = error;
            emit sig_error_occured(SaveFailureText::site(error));
        }
    }
    // The pages tree and the other trees are part of the stored site: a
    // tree that could not be written is a failed save too.
    if (inBackground) {
        saveVirtualFolders(true);
    } else {
        QString error;
        if (!writeTreesNow(*this, &error)) {
            saved = false;
            m_lastSaveError = error;
            emit sig_error_occured(SaveFailureText::site(error));
        }
    }
    // The record of where the site's files came from is stored site data:
    // one not written makes the save unconfirmed, and is told with what to
    // do, as any part of the site not written.
    QString filesInfoError;
    if (!m_filesInfo.filePath().isEmpty() && !m_filesInfo.save(&filesInfoError)) {
        saved = false;
        m_lastSaveError = filesInfoError;
        emit sig_error_occured(SaveFailureText::site(filesInfoError));
    }
    return saved && pagesWritten;
}

std::shared_ptr<ProjectFileSnapshot> WebProject::fileSnapshot()
{
    return std::make_shared<ProjectFileSnapshot>(ProjectFileSnapshot::Live{
        m_languages, m_generalSettings, m_context, m_webLibraries.get(), m_usedFonts.get(), m_searchIndex.get(),
        m_sitemap.get(), m_elements, m_siteGlobalSettings.get(), m_screenshotStamp, m_modificationId,
        m_programVersion, m_webEngineVersion});
}

void WebProject::projectFileWritten(const BackgroundFileWriter::Outcome &outcome, bool changed)
{
    // A worker that has the site blocks its signals: a failure must not go
    // untold, so the outcome waits for the worker's end.
    if (SiteWorkerTurn::actAfter(*this, this, [this, outcome, changed] { projectFileWritten(outcome, changed); }))
        return;
    // The site's settings and page list live in this file: a write that
    // changed it is told to the builds, even when a later one (which found
    // the file as this one left it) has the last word on the outcome.
    if (outcome.written && changed && property(settingsNotedProperty).toULongLong() != outcome.ticket)
        m_buildChanges.siteChanged();
    // A later write (here or in the background) has the last word.
    if (outcome.ticket != m_projectFileTicket)
        return;
    m_projectFileTicket = 0;
    if (outcome.written)
        return;
    // The file on the disk is the previous one: the next save writes it again.
    m_lastSaveError = outcome.error;
    emit sig_error_occured(SaveFailureText::site(outcome.error));
}

void WebProject::waitForFileWrites()
{
    // A write ends (or fails) in time: the limit only keeps a wedged disk
    // from holding the window for good.
    if (!m_fileWriter->waitForWrites(120000))
        qWarning("site files: writes still waiting after two minutes");
}

void WebProject::waitForPageWrites()
{
    if (PageSaveWork::runsOnThisThread())
        return;
    if (!m_pageWriter->waitForWrites(120000))
        qWarning("pages: writes still waiting after two minutes");
}

bool WebProject::hasPageWrites() const
{
    return m_pageWriter->hasPending();
}

void WebProject::afterPageWrites(std::function<void()> then)
{
    m_pageWriter->afterWrites(std::move(then));
}

void WebProject::runFolderTask(std::function<void()> task)
{
    // Marked as handed over once the task holds its captures, as every task
    // given to a pool of ours is.
    if (task)
        PoolTask::start(m_folderTasks.get(), std::move(task));
}

void WebProject::writeFileInBackground(const QString &path, std::function<QByteArray()> make,
                                       std::function<void(bool written, const QString &error)> done)
{
    m_fileWriter->write(
        path, QByteArray(),
        [make = std::move(make)](const QString &to, const QByteArray &, QString *error) {
            const QByteArray bytes = make ? make() : QByteArray();
            if (bytes.isEmpty()) {
                *error = QStringLiteral("nothing to write for ") + to;
                return false;
            }
            return CheckedSave::writeFile(to, bytes, error);
        },
        [done = std::move(done)](const BackgroundFileWriter::Outcome &outcome) {
            if (done)
                done(outcome.written, outcome.error);
        });
}

bool WebProject::waitForFolderTasks(int msecs)
{
    // A task lists one folder and removes a few files: the limit only keeps
    // a wedged disk from holding the window for good.
    const bool done = m_folderTasks->waitForDone(msecs);
    if (!done)
        qWarning("site folder: tasks still running after %d ms", msecs);
    return done;
}

int WebProject::pendingFolderTasks() const
{
    return m_folderTasks->activeThreadCount();
}

void WebProject::writeScreenshot()
{
    const std::shared_ptr<WebPageData> home = sharedPage(m_context.homePageId());
    if (!home)
        return;
    const QString snapshot = home->snapshotFilePath();
    if (snapshot.isEmpty() || !QFileInfo::exists(snapshot))
        return;
    const QString path = m_context.folder() + QStringLiteral("screenshot/ascreen.jpg");
    // Read, scaled and written (a synced write) by the site's file writer,
    // after the writes asked before it: made at every save of the site, it
    // held the window for the disk's syncs each time. The write makes the
    // folder: a disk that refuses it, or the picture, fails the write with
    // its reason, which is told as the site's other files' are.
    m_fileWriter->write(
        path, QByteArray(),
        [snapshot](const QString &to, const QByteArray &, QString *error) {
            const QImage image = QImage(snapshot).scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG", 100)) {
                // A page picture that cannot be read is made again with the
                // page; the screenshot then follows at the next save.
                qWarning("site screenshot not made: %s cannot be read", qPrintable(snapshot));
                return true;
            }
            return CheckedSave::writeFile(to, jpeg, error);
        },
        [this](const BackgroundFileWriter::Outcome &outcome) {
            if (outcome.written)
                return;
            qWarning("site screenshot not written: %s", qPrintable(outcome.error));
            emit sig_error_occured(SaveFailureText::site(outcome.error));
        });
}

void WebProject::saveVirtualFolders(bool inBackground)
{
    if (!inBackground) {
        QString error;
        if (!writeTreesNow(*this, &error))
            emit sig_error_occured(SaveFailureText::site(error));
        return;
    }
    for (VirtualDir *root : virtualFolderRoots(*this)) {
        if (!root)
            continue;
        QString path;
        std::function<std::optional<QList<VirtualFileEntry>>()> listing;
        quint64 revision = 0;
        if (!root->unsavedListing(&path, &listing, &revision))
            continue;
        // Counted as saved from now on; a failure says otherwise. The
        // listing and its text are made by the writer's thread.
        root->markSaved(revision);
        m_fileWriter->write(
            path, QByteArray(),
            [listing = std::move(listing)](const QString &file, const QByteArray &, QString *error) {
                const std::optional<QList<VirtualFileEntry>> entries = listing();
                if (!entries) {
                    // Never written from a listing that is not the tree's.
                    *error = QStringLiteral("arrangement not listed (") + file + QLatin1Char(')');
                    return false;
                }
                return writeTreeFile(file, VirtualDir::storeText(*entries), error);
            },
            [this](const BackgroundFileWriter::Outcome &outcome) { virtualFolderWritten(outcome); });
    }
}

void WebProject::virtualFolderWritten(const BackgroundFileWriter::Outcome &outcome)
{
    if (SiteWorkerTurn::actAfter(*this, this, [this, outcome] { virtualFolderWritten(outcome); }))
        return;
    if (outcome.written)
        return;
    // The trees may have been made anew since: the one of that file is found
    // by its path.
    for (VirtualDir *root : virtualFolderRoots(*this)) {
        if (root && root->storePath() == outcome.path)
            root->markUnsaved();
    }
    emit sig_error_occured(SaveFailureText::site(outcome.error));
}

bool WebProject::close(int mode, bool &accepted)
{
    if (!hasOpenSite())
        return false;
    // A page asked to open while the site goes opens nowhere.
    m_pageReading->cancel();
    // What the background still writes belongs to this site; a page whose
    // write failed is then known as unsaved, and closing asks for it.
    waitForPageWrites();
    waitForFileWrites();
    const QString pageId = m_currentPageId;
    closeCurrentPage(mode, accepted);
    if (!accepted)
        return false;
    // The page's save is on the disk before the site goes; a write that
    // failed opened the page again, unsaved, and the site stays open. So is
    // the thumbnail that save made.
    waitForPageWrites();
    waitForFileWrites();
    if (!m_currentPageId.isEmpty()) {
        accepted = false;
        return false;
    }
    // A site whose own file could not be saved closes only when the user
    // says so; otherwise it stays open, its page shown again.
    if (mode != 0 && !save()) {
        const int answer = ModalSeam::message(
            nullptr, ModalQuestion::Warning, QString(),
            tr("msg_site_not_saved_close_anyway %1").arg(m_lastSaveError.toHtmlEscaped()),
            ModalQuestion::Yes | ModalQuestion::No, ModalQuestion::No, QStringLiteral("WebProject::close"));
        if (answer != ModalQuestion::Yes) {
            accepted = false;
            if (!pageId.isEmpty())
                openPage(pageId, false);
            return false;
        }
    }
    m_pageHistory.clear();
    releaseElsewhere(m_referenceIndex.takeContents());
    m_buildChanges.siteChanged();
    emit sig_project_closed();
    // save() wrote them already: each is a synced file write, felt as a
    // pause of the window when a site is switched.
    if (mode == 0)
        saveVirtualFolders();
    m_siteName.clear();
    m_currentPage.reset();
    m_pageCache.clear();
    PageOrder::forget(*this);
    {
        const QMutexLocker lock(&m_reportedUnreadableLock);
        m_reportedUnreadablePages.clear();
    }
    m_siteLock.reset();
    m_marketSettings.reset();
    m_writtenProjectFile = std::make_shared<SharedWrittenFile>();
    m_projectFileTicket = 0;
    m_pagesSettingsTold.clear();
    setProperty(settingsNotedProperty, QVariant());
    // What a task still removes is in this site's folder: whoever comes
    // next (a restore, the same site opened again) finds it done.
    waitForFolderTasks();
    return true;
}

void WebProject::holdSiteLock(std::unique_ptr<QLockFile> lock)
{
    m_siteLock = std::move(lock);
}

MarketSettings &WebProject::marketSettings()
{
    if (!m_marketSettings) {
        m_marketSettings = std::make_unique<MarketSettings>();
        m_marketSettings->readSiteFile(MarketSettings::filePath(this));
    }
    return *m_marketSettings;
}

ColorPalette WebProject::palette() const
{
    ColorPalette palette;
    if (m_siteGlobalSettings)
        palette = m_siteGlobalSettings->harmony().palette;
    if (palette.colors().isEmpty())
        palette.setDefaultColors();
    return palette;
}

bool WebProject::createFolders(const QString &siteFolder)
{
    QString root = siteFolder;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    bool made = true;
    for (const char *folder : {"resources/tamsorel_files/", "resources/images/", "web_pages/",
                               "web_pages/snaps/", "$distant/", "$preview/"})
        made = QDir().mkpath(root + QLatin1String(folder)) && made;
    return made;
}

void WebProject::release()
{
    m_pageReading->cancel();
    waitForPageWrites();
    waitForFileWrites();
    disconnect();
    m_pageHistory.disconnect();
    m_currentPage.reset();
    m_pageCache.clear();
    waitForFolderTasks();
}

bool WebProject::closeProject(int mode)
{
    bool accepted = true;
    return close(mode, accepted);
}

void WebProject::emitProjectLoaded()
{
    emit sig_project_loaded();
}

void WebProject::renewModificationId()
{
    m_modificationId = StampText::newStamp(m_stampOwner);
}

// --- Version upgrade ------------------------------------------------------------

bool WebProject::checkVersions()
{
    bool changed = false;
    if (m_refreshOwed) {
        refresh();
        changed = true;
    }
    if (m_webEngineVersion < currentWebEngineVersion) {
        changed = true;
        syncCurrentPage();
        // Owed until every page is written by this engine: a page left as
        // it was (told) is rewritten by the next save.
        if (rebuildPages(true))
            m_webEngineVersion = currentWebEngineVersion;
        updateElement(commonMessagesName);
    }
    QStringList libraries;
    if (m_webLibraries->resolveVersions(&libraries))
        changed = true;
    // A site without a private identifier of its own got one when read:
    // saved now, so that its private folder keeps its name.
    if (m_webLibraries->takeIdentifierCreated())
        changed = true;
    for (const auto &entry : m_elements) {
        if (entry.second->checkVersion())
            changed = true;
    }
    if (m_siteGlobalSettings && m_siteGlobalSettings->checkVersion())
        changed = true;
    // An installation without its version record says nothing about the site.
    const QString installed = VersionInfo::installedNumber();
    if (!installed.isEmpty() && m_programVersion != installed) {
        m_programVersion = installed;
        updateElement(commonMessagesName);
        changed = true;
    }
    return changed;
}

// --- Element cache --------------------------------------------------------------

SiteDataFile *WebProject::element(const QString &name, const QString &className) const
{
    const auto it = m_elements.find(name);
    if (it == m_elements.end())
        return nullptr;
    if (!className.isEmpty() && it->second->className() != className)
        return nullptr;
    return it->second.get();
}

bool WebProject::updateElement(const QString &name)
{
    SiteDataFile *file = element(name);
    if (!file)
        return false;
    file->touch();
    return true;
}

QStringList WebProject::elementNames() const
{
    QStringList names;
    for (const auto &entry : m_elements)
        names << entry.first;
    return names;
}

// --- Rendering and language -----------------------------------------------------

int WebProject::mainRendering() const
{
    return m_generalSettings.hasWebRenderingFlash ? FlashRendering : HtmlRendering;
}

int WebProject::secondaryRendering() const
{
    return m_generalSettings.hasWebRenderingFlash && m_generalSettings.hasMobileVersion
               ? HtmlRendering
               : NoRendering;
}

void WebProject::setMainRendering(int rendering)
{
    m_generalSettings.hasWebRenderingFlash = rendering == FlashRendering;
}

void WebProject::setSecondaryRendering(int rendering)
{
    m_generalSettings.hasMobileVersion = rendering == HtmlRendering;
}

bool WebProject::hasHtmlRendering() const
{
    return mainRendering() == HtmlRendering || secondaryRendering() == HtmlRendering;
}

bool WebProject::hasFlashRendering() const
{
    return mainRendering() == FlashRendering || secondaryRendering() == FlashRendering;
}

QString WebProject::messageLanguage() const
{
    const QString defaultLanguage = m_generalSettings.defaultMessageLanguage();
    QString language = m_languages.mainLanguage();
    if (m_languages.languageCodes().contains(defaultLanguage))
        language = defaultLanguage;
    if (language.isEmpty())
        language = defaultLanguage;
    if (language.isEmpty())
        language = QStringLiteral("en");
    return language;
}

// --- Project file ---------------------------------------------------------------

void WebProject::map(XmlMappingContext &ctx)
{
    const bool writing = ctx.isWriting();
    if (writing)
        checkHomePage();
    if (writing && m_modificationId.isEmpty())
        renewModificationId();
    ProjectFileParts parts;
    parts.languages = &m_languages;
    parts.generalSettings = &m_generalSettings;
    parts.context = &m_context;
    parts.webLibraries = m_webLibraries.get();
    parts.usedFonts = m_usedFonts.get();
    parts.searchIndex = m_searchIndex.get();
    parts.sitemap = m_sitemap.get();
    for (auto &entry : m_elements)
        parts.elements.emplace_back(entry.first, entry.second.get());
    parts.siteGlobalSettings = m_siteGlobalSettings.get();
    parts.screenshotStamp = &m_screenshotStamp;
    parts.modificationId = &m_modificationId;
    parts.programVersion = &m_programVersion;
    parts.webEngineVersion = &m_webEngineVersion;
    mapProjectFile(ctx, parts);
}

#include "moc_WebProject.cpp"
