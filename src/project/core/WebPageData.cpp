#include "project/core/WebPageData.h"

#include "core/image/ImageComposition.h"

#include "project/core/WebProject.h"
#include "project/general/SafeFileName.h"

#include "model/generation/ProjectGeneration.h"
#include "model/generation/GenerationStream.h"
#include "model/index/ReferenceIndex.h"
#include "model/legacy_base/WebCompData.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/component/TmsrlDataGeneric.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString pageTag = QStringLiteral("web_page");

// Class names of the previous page format's components, which are converted
// into the current classes when a page is read.
bool isLegacyClassName(const QString &name)
{
    static const QSet<QString> names = {
        QStringLiteral("WebCompTextData"),         QStringLiteral("WebCompImageData"),
        QStringLiteral("WebCompPhotoAlbumData"),   QStringLiteral("WebCompColorizedZoneData"),
        QStringLiteral("WebCompDynamicMenuData"),  QStringLiteral("WebCompFrameData"),
        QStringLiteral("WebCompCounterData"),      QStringLiteral("WebCompHTMLData"),
        QStringLiteral("WebCompBlogData"),         QStringLiteral("WebCompFormData"),
        QStringLiteral("WebCompAnchorData"),       QStringLiteral("WebCompFlashData"),
        QStringLiteral("WebCompFlashVideoData"),   QStringLiteral("WebCompFlashSoundData"),
        QStringLiteral("WebCompAdvButtonData"),    QStringLiteral("WebCompRichTextData"),
        QStringLiteral("WebCompSoundData"),        QStringLiteral("WebCompVideoData"),
        QStringLiteral("WebCompSlideshowData"),    QStringLiteral("WebCompGalleryData"),
        QStringLiteral("WebCompButtonData"),
    };
    return names.contains(name);
}

// The pages whose component pages are being assigned on this thread. A page
// file may name pages that lead back to it (A's footer is B, B's is A), and
// every page read on the way reads its own relations: this set cuts the loop
// across page objects.
thread_local QSet<QString> pagesInProgress;

// The snapshot names of a page start with its id, "." written as "_".
QString snapshotBase(const QString &id)
{
    QString base = id;
    base.replace(QLatin1Char('.'), QLatin1Char('_'));
    return base;
}

// Removes the files (not folders) of folder whose whole name matches pattern.
// The page id is matched literally, so ids holding wildcard characters never
// reach another page's files.
void removeMatchingFiles(const QString &folder, const QRegularExpression &pattern)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        if (pattern.match(name).hasMatch())
            dir.remove(name);
}

// The snapshot of a page drawn over its template's, named after both stamps.
// The stamps come from page files: a name they would make unsafe is refused
// (empty).
QString composedSnapshotName(const WebPageData &page, const WebPageData &base)
{
    const QString name = WebPageData::snapshotFileName(page.id()) + QLatin1Char('_')
                         + page.modificationStamp() + QLatin1Char('-') + base.modificationStamp();
    return isSafeFileName(name) ? name : QString();
}

// The home page changed: everything that depends on it is generated again,
// and the site's screenshot is renewed when it follows the home page.
void markHomePageModified(WebProject *project)
{
    project->context().markHomePageModified();
    const ProjectGeneralSettings &settings = project->generalSettings();
    if (settings.screenshotEnabled && settings.screenshotAuto)
        project->screenshotStamp().touch();
}

} // namespace

WebPageData::WebPageData(WebProject *project, const QString &id)
    : m_project(project)
    , m_id(id)
{
}

WebPageData::WebPageData(const QString &id, WebProject *project)
    : WebPageData(project, id)
{
}

WebPageData::~WebPageData()
{
    // A component listed twice is deleted once.
    const QSet<TmsrlDataGeneric *> owned(m_components.cbegin(), m_components.cend());
    qDeleteAll(owned);
}

WebProject *WebPageData::project() const
{
    return m_project;
}

OpenSite *WebPageData::site() const
{
    return project();
}

void WebPageData::setProject(WebProject *project)
{
    m_project = project;
}

QString WebPageData::rootTag() const
{
    return pageTag;
}

const char *WebPageData::perLanguageClassName() const
{
    return "LanguageDependantDataPage";
}

void WebPageData::map(XmlMappingContext &ctx)
{
    if (ctx.isWriting())
        assignComponentPages();
    LanguageDependantDataHolder::map(ctx);
    mapObject(ctx, QStringLiteral("synchro_page"), m_pageReference);
    mapObject(ctx, QStringLiteral("synchro_xml_page"), m_dataReference);
    mapObject(ctx, QStringLiteral("synchro_dhtml_page"), m_htmlReference);
    mapObject(ctx, QStringLiteral("bk_properties"), m_properties);
    mapObject(ctx, QStringLiteral("multilanguage"), m_multilanguage);
    mapBool(ctx, QStringLiteral("protected_page"), m_protected);
    mapObject(ctx, QStringLiteral("fonts_glyphs"), m_usedFonts);
    mapObject(ctx, QStringLiteral("search_index"), m_searchIndex);
    mapDateTime(ctx, QStringLiteral("time_modification"), m_modificationTime);
    if (ctx.isReading() && !m_modificationTime.isValid())
        m_modificationTime = QDateTime::currentDateTime();
    mapBool(ctx, QStringLiteral("under_construction"), m_underConstruction);
    if (ctx.isWriting()) {
        m_version = 2;
        mapDouble(ctx, QStringLiteral("version"), m_version);
        mapObjectList(ctx, QStringLiteral("components"), m_components);
        return;
    }
    double fileVersion = 1; // read for the record; every page is written as 2
    mapDouble(ctx, QStringLiteral("version"), fileVersion);
    // Read as plain objects: components of the previous format are no
    // TmsrlDataGeneric and are converted below.
    QList<XmlMapping *> read;
    mapObjectList(ctx, QStringLiteral("components"), read);
    convertLegacyComponents(read);
    assignComponentPages();
}

void WebPageData::convertLegacyComponents(QList<XmlMapping *> &read)
{
    const QSet<TmsrlDataGeneric *> previous(m_components.cbegin(), m_components.cend());
    qDeleteAll(previous);
    m_components.clear();
    for (XmlMapping *object : std::as_const(read)) {
        if (auto *component = dynamic_cast<TmsrlDataGeneric *>(object)) {
            m_components.append(component);
            continue;
        }
        auto *legacy = dynamic_cast<WebCompData *>(object);
        if (!legacy || !isLegacyClassName(object->className())) {
            delete object;
            continue;
        }
        legacy->setPage(this);
        XmlMapping *converted = legacy->convert(2.5);
        legacy->setPage(nullptr);
        delete legacy;
        if (auto *component = dynamic_cast<TmsrlDataGeneric *>(converted))
            m_components.append(component);
        else
            delete converted; // no current component: dropped from the page
    }
    read.clear();
}

void WebPageData::assignComponentPages()
{
    const QString key = QString::number(quintptr(m_project.data())) + QLatin1Char('/') + m_id;
    if (pagesInProgress.contains(key))
        return;
    pagesInProgress.insert(key);
    if (WebPageData *footer = footerPage())
        footer->assignComponentPages();
    if (WebPageData *base = templatePage())
        base->assignComponentPages();
    for (TmsrlDataGeneric *component : std::as_const(m_components))
        component->setPage(this);
    pagesInProgress.remove(key);
}

QString WebPageData::filePath() const
{
    if (!m_project || m_project->context().folder().isEmpty() || !isSafeFileName(m_id))
        return QString();
    return m_project->context().pagesFolder() + m_id;
}

bool WebPageData::isTemplateId(const QString &id)
{
    return id.endsWith(QStringLiteral(".wtml"));
}

WebPageData *WebPageData::relatedPage(const QString &id) const
{
    if (id.isEmpty() || id == m_id || !m_project)
        return nullptr;
    return m_project->page(id, true);
}

WebPageData *WebPageData::templatePage() const
{
    return relatedPage(m_properties.templateName());
}

WebPageData *WebPageData::footerPage() const
{
    return relatedPage(m_properties.pageFooter());
}

VirtualFileEntry WebPageData::virtualFile() const
{
    if (!m_project)
        return VirtualFileEntry();
    const VirtualDir *tree = isTemplate() ? m_project->templatesVirtualDir() : m_project->pagesVirtualDir();
    return tree ? tree->entryForFile(m_id) : VirtualFileEntry();
}

TmsrlDataGeneric *WebPageData::findComponent(const QString &unid) const
{
    for (TmsrlDataGeneric *component : m_components)
        if (component->unid() == unid)
            return component;
    return nullptr;
}

void WebPageData::replaceComponent(TmsrlDataGeneric *old, TmsrlDataGeneric *replacement)
{
    const qsizetype first = m_components.indexOf(old);
    if (first < 0 || old == replacement)
        return;
    if (replacement)
        m_components[first] = replacement;
    m_components.removeAll(old);
    delete old;
}

void WebPageData::refreshComponents()
{
    for (TmsrlDataGeneric *component : std::as_const(m_components))
        component->refresh();
}

void WebPageData::setMultilanguageSupport(const MultilanguageSupport &support)
{
    m_multilanguage.setEnabled(support.isEnabled());
}

bool WebPageData::isMultilanguage() const
{
    return m_multilanguage.isEnabled() && m_project && m_project->languages().isMultilanguage();
}

bool WebPageData::isPasswordProtected() const
{
    return m_protected && m_project && !m_project->generalSettings().accessPassword().isEmpty();
}

bool WebPageData::isUnderConstruction(const GenerationStream *stream) const
{
    if (!m_underConstruction)
        return false;
    if (!stream)
        return true;
    const ProjectGeneration *build = stream->generation();
    return !(build && build->isPreview());
}

bool WebPageData::load(const QString &path, QString *error)
{
    const QString source = path.isEmpty() ? filePath() : path;
    if (source.isEmpty()) {
        if (error)
            *error = QStringLiteral("invalid page name %1").arg(m_id);
        return false;
    }
    return loadFile(source, pageTag, error);
}

bool WebPageData::save(QString *error)
{
    if (m_project)
        m_project->referenceIndex().updatePage(this);
    collectFonts();
    collectSearchIndex();
    const QString path = filePath();
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("invalid page name %1").arg(m_id);
        return false;
    }
    return saveFile(path, pageTag, error);
}

void WebPageData::collectFonts()
{
    ProjectVisitor visitor;
    visitor.setupCollectFonts();
    visit(&visitor);
    if (const GlyphCollector *glyphs = visitor.glyphs())
        m_usedFonts = UsedFonts::fromGlyphs(*glyphs);
}

void WebPageData::collectSearchIndex()
{
    ProjectVisitor visitor;
    visitor.setupCollectSearchIndex();
    visit(&visitor);
    if (const SearchWords *words = visitor.searchWords())
        m_searchIndex = PageSearchIndex::fromWords(*words);
}

void WebPageData::setModified()
{
    for (ElementReference *reference : {&m_pageReference, &m_dataReference, &m_htmlReference}) {
        reference->setModified(true);
        reference->applyModification();
    }
    if (m_project && isHomePage())
        markHomePageModified(m_project);
    m_modificationTime = QDateTime::currentDateTime();
}

bool WebPageData::isHomePage() const
{
    return m_project && !m_id.isEmpty() && m_project->context().homePageId() == m_id;
}

QString WebPageData::snapshotsFolder() const
{
    if (!m_project || m_project->context().folder().isEmpty())
        return QString();
    return m_project->context().snapshotsFolder();
}

void WebPageData::removeSnapshots()
{
    if (!isSafeFileName(m_id))
        return;
    removeMatchingFiles(snapshotsFolder(),
                        QRegularExpression(QRegularExpression::anchoredPattern(
                            QRegularExpression::escape(snapshotBase(m_id)) + QStringLiteral("_snap\\..*"))));
}

void WebPageData::removeFiles()
{
    removeSnapshots();
    const QString path = filePath();
    if (!path.isEmpty())
        QFile::remove(path);
}

QString WebPageData::snapshotFileName(const QString &id)
{
    return snapshotBase(id) + QStringLiteral("_snap.png");
}

QString WebPageData::snapshotFilePath() const
{
    const QString folder = snapshotsFolder();
    if (folder.isEmpty() || !isSafeFileName(m_id))
        return QString();
    if (!hasTemplate())
        return folder + snapshotFileName(m_id);
    const WebPageData *base = templatePage();
    if (!base)
        return QString();
    const QString combined = composedSnapshotName(*this, *base);
    if (combined.isEmpty())
        return QString();
    composeSnapshot(false);
    return folder + combined;
}

void WebPageData::composeSnapshot(bool force) const
{
    if (!hasTemplate())
        return;
    const WebPageData *base = templatePage();
    const QString folder = snapshotsFolder();
    if (!base || folder.isEmpty() || !isSafeFileName(m_id) || !isSafeFileName(base->id()))
        return;
    const QString combined = composedSnapshotName(*this, *base);
    if (combined.isEmpty())
        return;
    if (!force && QFile::exists(folder + combined))
        return;
    const QString baseSnapshot = snapshotFileName(base->id());
    const QString ownSnapshot = snapshotFileName(m_id);
    if (!QFile::exists(folder + baseSnapshot) || !QFile::exists(folder + ownSnapshot))
        return;
    removeMatchingFiles(folder, QRegularExpression(QRegularExpression::anchoredPattern(
                                    QRegularExpression::escape(snapshotBase(m_id))
                                    + QStringLiteral("_snap\\..*_.*"))));
    composeImages(folder, baseSnapshot, ownSnapshot, QColor(), combined);
}

QString WebPageData::htmlFileName(const QString &language) const
{
    return m_project ? m_project->pageHtmlFileName(*this, language) : QString();
}

QString WebPageData::mobileFileName(const QString &language) const
{
    QString name = htmlFileName(language);
    name.replace(QStringLiteral(".html"), QStringLiteral("_m.html"));
    return name;
}

QString WebPageData::dataFileName(const QString &htmlFileName)
{
    QString name = htmlFileName;
    name.replace(QStringLiteral(".html"), QStringLiteral("_datas.xml"));
    return name;
}

QString WebPageData::publishedHtmlFileName(const QString &language) const
{
    if (!m_project)
        return QString();
    if (m_project->mainRendering() == WebProject::HtmlRendering)
        return htmlFileName(language);
    if (m_project->secondaryRendering() == WebProject::HtmlRendering)
        return mobileFileName(language);
    return QString();
}

QString WebPageData::publishedFlashFileName(const QString &language) const
{
    if (!m_project)
        return QString();
    if (m_project->mainRendering() == WebProject::FlashRendering)
        return htmlFileName(language);
    if (m_project->secondaryRendering() == WebProject::FlashRendering)
        return mobileFileName(language);
    return QString();
}

void WebPageData::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    if (!visitor->project())
        visitor->setProject(m_project);
    bool recorded = false;
    if (visitor->cachedPageResult(m_id, &recorded)) {
        visitor->setFound(recorded);
        return;
    }
    if (visitor->isStopped())
        return;
    visitor->setFound(false);
    visitor->setPageId(m_id);

    if (m_project && isHomePage()) {
        // The favicon is published with the home page under a fixed name.
        ImageReference &favicon = m_project->generalSettings().imgFavicon;
        visitor->visitImage(&favicon, visitor->pageId());
        favicon.setSynchroPublication(QStringLiteral("favicon.ico"));
    }
    languageDataList().visit(visitor);
    if (m_project && m_project->hasFlashRendering()) {
        visitor->visitReference(&m_dataReference, m_id);
        visitor->visitReference(&m_pageReference, m_id);
    }
    if (m_project && m_project->hasHtmlRendering())
        visitor->visitReference(&m_htmlReference, m_id);
    m_properties.visit(visitor, visitor->pageId());
    for (TmsrlDataGeneric *component : std::as_const(m_components))
        component->visit(visitor);

    bool found = visitor->found();
    visitor->setPageResult(m_id, found);
    if (visitor->isStopped())
        return;
    // A related page that leads back here finds this page's result recorded
    // above and goes no further.
    if (WebPageData *base = templatePage()) {
        base->visit(visitor);
        if (visitor->isStopped())
            return;
        found = found || visitor->found();
    }
    if (WebPageData *footer = footerPage()) {
        footer->visit(visitor);
        if (visitor->isStopped())
            return;
        found = found || visitor->found();
    }
    visitor->setPageId(m_id);
    visitor->setFound(found);
    if (found || visitor->kind() == ProjectVisitor::ForceRepublish)
        save();
}
