#include "project/core/WebProject.h"

#include "core/general/ReleasedElsewhere.h"
#include "core/files/FileSystemUtil.h"
#include "model/collect/GlyphCollector.h"
#include "model/sitedata/PageSearchIndex.h"
#include "model/sitedata/SearchIndex.h"
#include "model/sitedata/SiteGlobalSettingsFile.h"
#include "model/sitedata/SitemapFile.h"
#include "model/sitedata/UsedFonts.h"
#include "project/market/MarketSettings.h"
#include "model/index/ElementReference.h"
#include "model/link/HyperLink.h"
#include "model/paths/ProjectRelativePath.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/visitor/ProjectVisitable.h"
#include "project/core/WebPageData.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/ApplicationSettings.h"
#include "project/virtualdir/AsyncImageInsertion.h"
#include "project/virtualdir/VirtualDir.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QThread>

#include <utility>

namespace {

QStringList imageNameFilters()
{
    return ApplicationSettings::imageFileFilter().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void openRoot(std::unique_ptr<VirtualDir> &root, const QString &key, const QString &folder,
              const QStringList &filters)
{
    if (!root)
        root = std::make_unique<VirtualDir>();
    root->openRoot(key, folder, filters, QDir::Files);
}

} // namespace

void WebProject::runItemQuery(ProjectVisitor *visitor, const QStringList &pageIds)
{
    if (!visitor)
        return;
    visitor->setProject(this);
    visitor->visitStamp(&m_screenshotStamp);
    if (m_usedFonts)
        visitor->visitStamp(&m_usedFonts->stamp());
    if (m_searchIndex)
        visitor->visitStamp(&m_searchIndex->stamp());
    if (MarketSettings *shop = MarketSettings::instance(this))
        shop->registerResources(visitor);
    if (m_sitemap && m_generalSettings.isSitemapEnabled() && m_sitemap->isNeeded())
        visitor->visitStamp(&m_sitemap->stamp());
    if (m_siteGlobalSettings)
        visitor->visitStamp(&m_siteGlobalSettings->stamp());
    for (const auto &entry : m_elements) {
        if (entry.second->isNeeded())
            visitor->visitStamp(&entry.second->stamp());
    }
    for (const QString &id : pageIds) {
        if (visitor->isStopped())
            break;
        if (WebPageData *page = this->page(id, true))
            page->visit(visitor);
    }
    // A query that changes pages writes them: one left as it was is told.
    tellUnwrittenPages();
}

void WebProject::pagePlace(const QString &pageFile, QString *virtualPath, QString *virtualName) const
{
    const VirtualFileEntry entry = m_pagesVirtualDir ? m_pagesVirtualDir->entryForFile(pageFile)
                                                     : VirtualFileEntry();
    if (virtualPath)
        *virtualPath = entry.virtualPath();
    if (virtualName)
        *virtualName = entry.virtualName();
}

void WebProject::collectPages(ProjectVisitor *visitor)
{
    runItemQuery(visitor, pageIds(Pages | Templates));
}

bool WebProject::updateReferences(bool emitLoaded, const std::function<bool()> &step)
{
    openRoot(m_imagesVirtualDir, imagesVirtualDirKey, m_context.imagesFolder(), imageNameFilters());
    openRoot(m_pagesVirtualDir, pagesVirtualDirKey, m_context.pagesFolder(), {QStringLiteral("*.wpml")});
    openRoot(m_templatesVirtualDir, templatesVirtualDirKey, m_context.pagesFolder(), {QStringLiteral("*.wtml")});
    openRoot(m_filesVirtualDir, filesVirtualDirKey, m_context.filesFolder(), {QStringLiteral("[^$]*")});
    if (!m_referenceIndex.rebuild(this, true, step))
        return false;
    publishConvertedPictures();
    m_filesInfo.load(this);
    if (emitLoaded)
        emit sig_project_loaded();
    return true;
}

void WebProject::publishConvertedPictures()
{
    // The previous page format stored no published names for pictures: a
    // page's save gives them. Until then a build would publish a converted
    // page's pictures without a source. Once every page's names are in the
    // index, they get the names their first save would give them.
    for (const QString &id : pageIds(Pages | Templates)) {
        const std::shared_ptr<WebPageData> page = sharedPage(id);
        if (page && page->readFromPreviousFormat())
            m_referenceIndex.updatePage(page.get());
    }
}

QStringList WebProject::pagesReferencing(const ElementReference &element)
{
    ElementReference target(element);
    ProjectVisitor visitor(ProjectVisitor::FindReferences);
    visitor.setElement(&target);
    // Every page's part of the site files lists the names it holds: only
    // the pages naming this one are visited, with what the site holds
    // outside its pages and the page open in the editor, whose changes may
    // not be saved yet. The parts belong to the interface thread; elsewhere,
    // or before they exist, every page is visited.
    QStringList candidates;
    const QString name = element.reference();
    if (!name.isEmpty() && QThread::currentThread() == thread() && refreshSiteFileParts()
        && m_siteFileContributions.pagesNaming(name, &candidates)) {
        if (!m_currentPageId.isEmpty() && !candidates.contains(m_currentPageId))
            candidates << m_currentPageId;
        runItemQuery(&visitor, candidates);
    } else {
        collectPages(&visitor);
    }
    return visitor.results();
}

bool WebProject::elementInUse(const ElementReference &element)
{
    return !pagesReferencing(element).isEmpty();
}

QStringList WebProject::pagesUsingLink(const HyperLink &link)
{
    ProjectVisitor visitor(ProjectVisitor::FindReferences);
    visitor.setLink(&link);
    collectPages(&visitor);
    return visitor.results();
}

bool WebProject::linkInUse(const HyperLink &link)
{
    return !pagesUsingLink(link).isEmpty();
}

void WebProject::renewImageStamps()
{
    ProjectVisitor visitor(ProjectVisitor::RenewImages);
    collectPages(&visitor);
}

void WebProject::refresh()
{
    // Whatever asked for it, the refresh a site without a version owes is done.
    m_refreshOwed = false;
    if (m_usedFonts)
        m_usedFonts->clear();
    // A folder that cannot be removed completely keeps the rest; the refresh
    // goes on. The publication states stay: they say what each target holds,
    // which a refresh does not change, and without them the next publication
    // would neither know its own files there nor remove the pages gone since.
    // The new modification id makes it send every file again.
    FileSystemUtil::removeFolder(m_context.previewFolder(), true);
    FileSystemUtil::removeFolder(m_context.distantFolder(), true);
    renewModificationId();
    const QStringList ids = pageIds(Pages | Templates);
    m_webLibraries->markAllModified();
    ProjectVisitor visitor(ProjectVisitor::ForceRepublish);
    runItemQuery(&visitor, ids);
    updateSiteFiles();
}

SiteFileContributions::Conditions WebProject::siteFileConditions() const
{
    SiteFileContributions::Conditions conditions;
    if (m_languages.isMultilanguage())
        conditions.codes = m_languages.languageCodes();
    else
        conditions.codes << QString();
    conditions.codes << QStringLiteral("all");
    conditions.passwordSet = !m_generalSettings.accessPassword().isEmpty();
    return conditions;
}

bool WebProject::prepareSiteFiles(const std::function<bool()> &step)
{
    // What was saved before this point is read below.
    m_siteFileContributions.takeChanged();
    std::unique_ptr<SiteFileContributions::Table> table =
        SiteFileContributions::makeTable(this, pageIds(Pages | Templates), siteFileConditions(), step);
    if (!table)
        return false;
    const QMutexLocker locker(&m_preparedSiteFilesMutex);
    m_preparedSiteFiles = std::move(table);
    return true;
}

void WebProject::updateSiteFiles()
{
    releaseElsewhere(takePreparedSiteFiles());
    m_siteFileContributions.takeChanged();
    m_siteFileContributions.clear();
    m_siteFileContributions.adopt(
        SiteFileContributions::makeTable(this, pageIds(Pages | Templates), siteFileConditions()));
    m_siteFileContributions.setSiteReferences(SiteFileContributions::siteReferencesOf(this));
    applySiteFiles(true);
}

bool WebProject::refreshSiteFileParts()
{
    {
        const QMutexLocker locker(&m_preparedSiteFilesMutex);
        if (m_preparedSiteFiles)
            m_siteFileContributions.adopt(std::move(m_preparedSiteFiles));
    }
    const SiteFileContributions::Conditions conditions = siteFileConditions();
    if (!m_siteFileContributions.isCurrent(conditions))
        return false;
    const QSet<QString> changed = m_siteFileContributions.takeChanged();
    for (const QString &id : changed) {
        // A page deleted since has no part: not read (a read waits for the
        // page writer, which may be syncing another page on a slow disk).
        if (!m_pageCache.contains(id) && !QFileInfo::exists(m_context.pagesFolder() + id)) {
            m_siteFileContributions.setPart(id, nullptr);
            continue;
        }
        QString error;
        const std::shared_ptr<WebPageData> page = sharedPage(id, &error);
        if (page) {
            const SiteFileContributions::Part part = SiteFileContributions::partOf(this, page.get(), conditions);
            m_siteFileContributions.setPart(id, &part);
        } else {
            m_siteFileContributions.setPart(id, nullptr);
        }
    }
    return true;
}

void WebProject::updateSiteFilesAfterChanges()
{
    if (!refreshSiteFileParts()) {
        updateSiteFiles();
        return;
    }
    m_siteFileContributions.setSiteReferences(SiteFileContributions::siteReferencesOf(this));
    applySiteFiles(m_siteFileContributions.takeWholeComparison());
}

void WebProject::applySiteFiles(bool whole)
{
    const bool fontsChanged = m_siteFileContributions.takeFontsChanged() || whole;
    const bool wordsChanged = m_siteFileContributions.takeWordsChanged() || whole;
    const bool sitemapChanged = m_siteFileContributions.takeSitemapChanged() || whole;

    if (m_usedFonts && fontsChanged) {
        const UsedFonts collected = m_siteFileContributions.fonts();
        if (collected.differs(*m_usedFonts)) {
            *m_usedFonts = collected;
            m_usedFonts->stamp().touch();
        }
    }

    if (m_searchIndex) {
        if (wordsChanged) {
            const quint16 crc = m_siteFileContributions.wordsChecksum();
            if (crc != m_searchIndex->indexCrc()) {
                m_searchIndex->setIndexCrc(crc);
                m_searchIndex->touch();
            }
        }
        m_searchIndex->checkVersion();
        // The pages indexed may change without any word changing.
        if (m_generalSettings.searchIndexation().indexOnlyPagesReferencedFromHomePage())
            m_searchIndex->touch();
    }

    // A change of some pages moves only their entries of the sitemap: the
    // whole list is compared only when the parts were all made again.
    const QMap<QString, bool> sitemapMoves = m_siteFileContributions.takeSitemapMoves();
    if (m_sitemap && sitemapChanged && whole) {
        SitemapFile refilled(*m_sitemap);
        refilled.setPages(m_siteFileContributions.sitemapPages());
        if (refilled.differs(*m_sitemap)) {
            *m_sitemap = refilled;
            m_sitemap->touch();
        }
    } else if (m_sitemap && sitemapChanged) {
        bool moved = false;
        for (auto move = sitemapMoves.cbegin(); move != sitemapMoves.cend(); ++move)
            moved = (move.value() ? m_sitemap->addPage(move.key()) : m_sitemap->removePage(move.key())) || moved;
        if (moved)
            m_sitemap->touch();
    }

    if (m_siteGlobalSettings)
        m_siteGlobalSettings->checkVersion();
    for (const auto &entry : m_elements)
        entry.second->checkVersion();
}

bool WebProject::importImages(ProjectVisitable &item, const QString &sourceResourcesFolder)
{
    const QString imagesFolder = m_context.imagesFolder();
    QString folderError;
    if (!FileSystemUtil::createPathFolders(imagesFolder, &folderError)) {
        qWarning().noquote() << "images not imported:" << folderError;
        return false;
    }
    if (!m_imagesVirtualDir)
        openRoot(m_imagesVirtualDir, imagesVirtualDirKey, imagesFolder, imageNameFilters());

    ProjectVisitor collect(ProjectVisitor::CollectImages);
    collect.setProject(this);
    item.visit(&collect);

    QString sourceImages = sourceResourcesFolder;
    if (!sourceImages.isEmpty() && !sourceImages.endsWith(QLatin1Char('/')))
        sourceImages += QLatin1Char('/');
    sourceImages += QStringLiteral("images/");
    VirtualDir sourceTree;
    sourceTree.openRoot(imagesVirtualDirKey, sourceImages, imageNameFilters(), QDir::Files);

    // Everything is planned and copied first; the item's references change
    // only once every image is in place, so a failed import leaves it as it was.
    QMap<QString, QString> renames;
    QList<std::pair<QString, QString>> copies;
    QStringList planned;
    QSet<QString> seen;
    for (const ImageReference &image : collect.images()) {
        if (!image.isImageReference())
            continue;
        const QString oldName = image.ref();
        if (oldName.isEmpty() || seen.contains(oldName) || !ProjectRelativePath::isSafe(oldName))
            continue;
        seen.insert(oldName);
        const QFileInfo source(sourceImages + oldName);
        if (source.suffix().isEmpty())
            continue;
        const QString newName = FileSystemUtil::uniqueFileName(imagesFolder, source.completeBaseName(),
                                                               source.suffix(), &planned);
        if (newName != oldName)
            renames.insert(oldName, newName);

        // The image keeps its place in the virtual folders of the other site.
        const VirtualFileEntry entry = sourceTree.entryForFile(oldName);
        const QString place = entry.name().isEmpty()
                                  ? newName
                                  : entry.virtualPath() + (newName == oldName ? entry.virtualName() : newName);
        // Nothing is copied yet: the source itself is compared with this
        // site's images, and a new one is entered under its planned name.
        InfoInsertion info;
        info.sourcePath = source.filePath();
        info.destinationPath = source.filePath();
        info.folder = imagesFolder;
        quint16 crc = 0;
        if (!FileSystemUtil::fileChecksum(info.sourcePath, crc)) {
            // Unreadable: the reference is dropped rather than left pointing
            // to an image this site does not have.
            renames.insert(oldName, QString());
            continue;
        }
        const QString reused = AsyncImageInsertion::findIdenticalResource(m_imagesVirtualDir.get(), info, crc, false);
        if (!reused.isEmpty()) {
            if (reused == oldName)
                renames.remove(oldName);
            else
                renames.insert(oldName, reused);
            continue;
        }
        m_imagesVirtualDir->addFile(place, newName, false, crc);
        copies.append({source.filePath(), imagesFolder + newName});
        planned.append(newName);
    }

    for (qsizetype i = 0; i < copies.size(); ++i) {
        if (FileSystemUtil::copyFile(copies.at(i).first, copies.at(i).second))
            continue;
        for (qsizetype done = 0; done < i; ++done)
            QFile::remove(copies.at(done).second);
        for (const QString &name : std::as_const(planned))
            m_imagesVirtualDir->removeFile(name);
        return false;
    }

    ProjectVisitor republish(ProjectVisitor::ForceRepublish);
    republish.setProject(this);
    item.visit(&republish);
    ProjectVisitor rename(ProjectVisitor::RenameImages, &renames);
    rename.setProject(this);
    item.visit(&rename);
    ProjectVisitor resetFileLinks(ProjectVisitor::ResetFileLinks);
    resetFileLinks.setProject(this);
    item.visit(&resetFileLinks);
    return true;
}
