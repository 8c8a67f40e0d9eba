#include "project/core/WebPageData.h"

#include "core/files/CheckedSave.h"

#include "core/image/ImageComposition.h"
#include "core/locale/Translators.h"
#include "core/xml/StrictXmlFile.h"
#include "core/xml/XmlElementSource.h"
#include "model/notice/ModelNotice.h"

#include "project/core/PageSaveWork.h"
#include "project/core/SnapshotComposition.h"
#include "project/core/WebProject.h"
#include "project/general/SafeFileName.h"
#include "project/settings/FaviconOutput.h"

#include "model/generation/ProjectGeneration.h"
#include "model/generation/GenerationStream.h"
#include "model/index/ReferenceIndex.h"
#include "model/legacy_base/WebCompData.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/component/ForeignComponentData.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/component/WysiwygLanguageData.h"
#include "project/virtualdir/VirtualDir.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QSet>

#include <optional>
#include <vector>

namespace {

const QString pageTag = QStringLiteral("web_page");

// Class names of the previous page format's components, which are converted
// into the current classes when a page is read: those converted directly, and
// those converted through another class of that format. Names compare exactly
// (letter case included).
const QStringList &directLegacyClassNames()
{
    static const QStringList names = QStringLiteral(
        "WebCompTextData,WebCompImageData,WebCompPhotoAlbumData,WebCompColorizedZoneData,"
        "WebCompDynamicMenuData,WebCompFrameData,WebCompCounterData,WebCompHTMLData,WebCompBlogData,"
        "WebCompFormData,WebCompAnchorData,WebCompFlashData,WebCompFlashVideoData,"
        "WebCompFlashSoundData,WebCompAdvButtonData,WebCompBlogData").split(QLatin1Char(','));
    return names;
}

const QStringList &twoStageLegacyClassNames()
{
    static const QStringList names = QStringLiteral(
        "WebCompRichTextData,WebCompSoundData,WebCompVideoData,WebCompSlideshowData,"
        "WebCompGalleryData,WebCompButtonData,WebCompSlideshowData").split(QLatin1Char(','));
    return names;
}

bool isLegacyClassName(const QString &name)
{
    return directLegacyClassNames().contains(name) || twoStageLegacyClassNames().contains(name);
}

// The first "type" among the per-language records of a previous-format
// component element that is not the kind's own record class (expected, empty
// for a kind that keeps none): an unregistered name, a current record class,
// another kind's record or the project's. The list reader would skip the
// first, and the conversion would carry no text of the others; empty when all
// are the kind's own.
QString foreignLegacyLanguageRecordClass(const QDomElement &component, const QString &expected)
{
    const QDomElement list = component.firstChildElement(QStringLiteral("data_depend_lang"));
    for (QDomElement child = list.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString type = child.attribute(QStringLiteral("type"));
        if (expected.isEmpty() || type != expected)
            return type.isEmpty() ? QStringLiteral("(none)") : type;
    }
    return QString();
}

// The same for a current component: the first per-language record under
// "lang_datas" whose class is not a current per-language record. Reading
// would skip it, and the next save would lose its texts.
QString foreignLanguageRecordClass(const QDomElement &component)
{
    const QDomElement list = component.firstChildElement(QStringLiteral("lang_datas"));
    for (QDomElement child = list.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString type = child.attribute(QStringLiteral("type"));
        if (!XmlMapping::createInstanceOf<WysiwygLanguageData>(type))
            return type.isEmpty() ? QStringLiteral("(none)") : type;
    }
    return QString();
}

// Where the page files of the previous format are kept before their first
// rewrite.
const QString previousFormatFolderName = QStringLiteral("previous_format/");

// Set while a walk assigns component pages on this thread. A page read on
// the way (a relation not yet in the page cache) then assigns its own
// components only, and the walk goes on to that page's relations itself: a
// stored chain of footer or template pages of any length is followed in a
// loop, never by one nested read per page.
thread_local bool assigningComponentPages = false;

// The snapshot names of a page start with its id, "." written as "_".
QString snapshotBase(const QString &id)
{
    QString base = id;
    base.replace(QLatin1Char('.'), QLatin1Char('_'));
    return base;
}

// Removes the files (not folders) of folder whose names start
// with prefix, but for those kept; composedOnly limits it to the names that
// go on with "_" after the prefix (a snapshot drawn over its template's).
// Only a whole read of the folder finds the snapshots a page drew over older
// stamps, and the folder grows with the site: the interface thread never
// calls it. The page id is compared literally, so ids holding wildcard
// characters never reach another page's files. What it may meet of a page
// that took the id meanwhile is only a drawing over a template, made again
// when next asked for.
void removeSnapshots(const QString &folder, const QString &prefix, bool composedOnly, const QStringList &kept)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System); it.hasNext();) {
        it.next();
        const QString name = it.fileName();
        if (!name.startsWith(prefix) || kept.contains(name))
            continue;
        if (composedOnly && name.indexOf(QLatin1Char('_'), prefix.size()) < 0)
            continue;
        dir.remove(name);
    }
}

// The same, on the site's folder worker.
void removeSnapshotsLater(WebProject *project, const QString &folder, const QString &prefix, bool composedOnly,
                          const QStringList &kept)
{
    if (!project || folder.isEmpty())
        return;
    project->runFolderTask(
        [folder, prefix, composedOnly, kept] { removeSnapshots(folder, prefix, composedOnly, kept); });
}

// The snapshot folder of a site; empty without a site folder.
QString siteSnapshotsFolder(const WebProject *project)
{
    if (!project || project->context().folder().isEmpty())
        return QString();
    return project->context().snapshotsFolder();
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

WebPageData::~WebPageData() = default;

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
        mapDouble(ctx, QStringLiteral("version"), m_version, 0, 1e6);
        writeComponents(ctx);
        return;
    }
    double fileVersion = 1; // read for the record; every page is written as 2
    mapDouble(ctx, QStringLiteral("version"), fileVersion, 0, 1e6);
    readComponents(ctx);
    assignComponentPages();
    recordStoredCustomName(customPageName());
}

void WebPageData::writeComponents(XmlMappingContext &ctx)
{
    if (m_components.empty())
        return;
    const QString name = QStringLiteral("components");
    ctx.writeIndentedLine(QLatin1Char('<') + name + QLatin1Char('>'));
    ctx.indent();
    for (const std::unique_ptr<TmsrlDataGeneric> &component : m_components)
        component->writeXml(ctx, objectTag, true);
    ctx.unindent();
    ctx.writeIndentedLine(QStringLiteral("</") + name + QLatin1Char('>'));
}

// Every "OBJECT" keeps its place: a component of a current class is read, one
// of the previous format is converted, and one this version cannot use (an
// unknown class, records it cannot read, a content it cannot convert) is kept
// as it stands in the file, to be written back unchanged. Previous-format
// components are read first and converted afterwards, in page order, each in
// the place it was read at; what their conversions create is never converted
// again.
void WebPageData::readComponents(XmlMappingContext &ctx)
{
    m_components.clear();
    const QDomElement list = childElement(ctx, QStringLiteral("components"));
    if (list.isNull())
        return;
    // A component kept as it stands is written back as the file holds it:
    // the file is read again for its text only when a page has one (a
    // second reading of a page holding a long text costs its opening).
    std::optional<QStringList> sourceTexts;
    const auto sourceText = [&](qsizetype at) {
        if (!sourceTexts)
            sourceTexts = XmlElementSource::childTexts(ctx.source(), list);
        return at < sourceTexts->size() ? sourceTexts->at(at) : QString();
    };
    const QDomElement saved = ctx.element();

    struct LegacyEntry
    {
        size_t place;
        std::unique_ptr<WebCompData> object;
        QDomElement element;
        qsizetype index;
    };
    std::vector<LegacyEntry> legacy;
    qsizetype index = 0;
    for (QDomElement child = list.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement(), ++index) {
        const QString type = child.attribute(QStringLiteral("type"));
        std::unique_ptr<XmlMapping> object = createInstance(type);
        if (dynamic_cast<TmsrlDataGeneric *>(object.get())) {
            const QString foreignRecord = foreignLanguageRecordClass(child);
            if (!foreignRecord.isEmpty()) {
                qWarning().noquote() << "page" << m_id << "keeps a component of class" << type
                                     << "as it stands: its per-language records of class" << foreignRecord
                                     << "cannot be read";
                m_components.push_back(std::make_unique<ForeignComponentData>(child, sourceText(index)));
                continue;
            }
            ctx.setElement(child);
            object->writeXml(ctx, objectTag, true);
            const QString unusable = static_cast<TmsrlDataGeneric *>(object.get())->unusableReason();
            if (!unusable.isEmpty()) {
                qWarning().noquote() << "page" << m_id << "keeps a component of class" << type
                                     << "as it stands:" << unusable;
                m_components.push_back(std::make_unique<ForeignComponentData>(child, sourceText(index)));
                continue;
            }
            m_components.push_back(ownedAs<TmsrlDataGeneric>(std::move(object)));
            continue;
        }
        if (dynamic_cast<WebCompData *>(object.get()) && isLegacyClassName(type)) {
            m_readPreviousFormat = true;
            const QString foreignRecord = foreignLegacyLanguageRecordClass(
                child, static_cast<WebCompData *>(object.get())->languageDataClassName());
            if (foreignRecord.isEmpty()) {
                ctx.setElement(child);
                object->writeXml(ctx, objectTag, true);
                legacy.push_back({m_components.size(), ownedAs<WebCompData>(std::move(object)), child, index});
                m_components.push_back(nullptr); // its place, until converted
                continue;
            }
            qWarning().noquote() << "page" << m_id << "keeps a component of class" << type
                                 << "as it stands: its per-language records of class" << foreignRecord
                                 << "cannot be read";
            ctx.setElement(child);
            object->writeXml(ctx, objectTag, true); // for the stand-in's place only
            m_components.push_back(
                keptAsItStands(child, sourceText(index), dynamic_cast<WebCompData *>(object.get())));
            continue;
        }
        qWarning().noquote() << "page" << m_id << "keeps a component of unknown class" << type
                             << "as it stands";
        m_components.push_back(std::make_unique<ForeignComponentData>(child, sourceText(index)));
    }
    ctx.setElement(saved);

    for (LegacyEntry &entry : legacy) {
        std::unique_ptr<TmsrlDataGeneric> converted = convertLegacyComponent(*entry.object);
        if (!converted) {
            qWarning().noquote() << "page" << m_id << "keeps a component of class" << entry.object->className()
                                 << "as it stands: it could not be converted";
            converted = keptAsItStands(entry.element, sourceText(entry.index), entry.object.get());
        }
        m_components[entry.place] = std::move(converted);
    }
}

std::unique_ptr<TmsrlDataGeneric> WebPageData::keptAsItStands(const QDomElement &element, const QString &text,
                                                               const WebCompData *legacy)
{
    auto kept = std::make_unique<ForeignComponentData>(element, text);
    if (legacy) {
        // The stand-in shows where the component was; its element is written
        // back unchanged whatever its geometry says.
        const auto bounded = [](qint64 value) { return int(qBound(qint64(-100000), value, qint64(100000))); };
        const QRect rect = legacy->rect();
        kept->geometry().pos = QPoint(bounded(rect.left()), bounded(rect.top()));
        kept->geometry().size = QSize(bounded(qint64(rect.right()) - rect.left() + 1),
                                      bounded(qint64(rect.bottom()) - rect.top() + 1));
    }
    return kept;
}

std::unique_ptr<TmsrlDataGeneric> WebPageData::convertLegacyComponent(WebCompData &legacy)
{
    legacy.setPage(this);
    std::unique_ptr<XmlMapping> converted = legacy.convert(2.5);
    legacy.setPage(nullptr);
    return ownedAs<TmsrlDataGeneric>(std::move(converted));
}

void WebPageData::assignComponentPages()
{
    for (const std::unique_ptr<TmsrlDataGeneric> &component : m_components)
        component->setPage(this);
    if (assigningComponentPages || !m_project)
        return;
    assigningComponentPages = true;
    // Every page the relations lead to, once: chains that lead back end.
    QSet<QString> seen{m_id};
    QStringList pending;
    auto follow = [&seen, &pending](const PageProperties &properties) {
        for (const QString &id : {properties.templateName(), properties.pageFooter()}) {
            if (!id.isEmpty() && !seen.contains(id)) {
                seen.insert(id);
                pending.append(id);
            }
        }
    };
    follow(m_properties);
    while (!pending.isEmpty()) {
        const std::shared_ptr<WebPageData> page = pageOfRelation(pending.takeLast());
        if (!page)
            continue;
        for (const std::unique_ptr<TmsrlDataGeneric> &component : page->m_components)
            component->setPage(page.get());
        follow(page->m_properties);
    }
    assigningComponentPages = false;
}

QString WebPageData::filePath() const
{
    if (!m_project || m_project->context().folder().isEmpty() || !isSafeId(m_id))
        return QString();
    return m_project->context().pagesFolder() + m_id;
}

bool WebPageData::isSafeId(const QString &id)
{
    return isSafeFileName(id) && !id.startsWith(QLatin1Char('$'));
}

bool WebPageData::isTemplateId(const QString &id)
{
    return id.endsWith(QStringLiteral(".wtml"));
}

WebPageData *WebPageData::relatedPage(const QString &id) const
{
    if (id.isEmpty() || id == m_id || !m_project)
        return nullptr;
    if (m_isCopy)
        return pageOfRelation(id).get(); // the work holding the copies holds it
    return m_project->page(id, true);
}

std::shared_ptr<WebPageData> WebPageData::sharedRelatedPage(const QString &id) const
{
    if (id.isEmpty() || id == m_id || !m_project)
        return nullptr;
    return pageOfRelation(id);
}

std::shared_ptr<WebPageData> WebPageData::pageOfRelation(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    if (m_isCopy) {
        const auto copies = m_copies.lock();
        return copies ? copies->value(id) : nullptr;
    }
    return m_project ? m_project->sharedPage(id) : nullptr;
}

WebPageData *WebPageData::templatePage() const
{
    return relatedPage(m_properties.templateName());
}

std::shared_ptr<WebPageData> WebPageData::sharedTemplatePage() const
{
    return sharedRelatedPage(m_properties.templateName());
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

QList<TmsrlDataGeneric *> WebPageData::components() const
{
    QList<TmsrlDataGeneric *> view;
    view.reserve(qsizetype(m_components.size()));
    for (const std::unique_ptr<TmsrlDataGeneric> &component : m_components)
        view.append(component.get());
    return view;
}

TmsrlDataGeneric *WebPageData::componentAt(qsizetype index) const
{
    if (index < 0 || index >= componentCount())
        return nullptr;
    return m_components[size_t(index)].get();
}

TmsrlDataGeneric *WebPageData::addComponent(std::unique_ptr<TmsrlDataGeneric> component, qsizetype index)
{
    if (!component)
        return nullptr;
    TmsrlDataGeneric *added = component.get();
    if (index < 0 || index > componentCount())
        index = componentCount();
    m_components.insert(m_components.begin() + index, std::move(component));
    return added;
}

std::unique_ptr<TmsrlDataGeneric> WebPageData::takeComponent(const TmsrlDataGeneric *component)
{
    const auto it = std::find_if(m_components.begin(), m_components.end(),
                                 [component](const auto &held) { return held.get() == component; });
    if (it == m_components.end())
        return nullptr;
    std::unique_ptr<TmsrlDataGeneric> taken = std::move(*it);
    m_components.erase(it);
    return taken;
}

TmsrlDataGeneric *WebPageData::findComponent(const QString &unid) const
{
    for (const std::unique_ptr<TmsrlDataGeneric> &component : m_components)
        if (component->unid() == unid)
            return component.get();
    return nullptr;
}

std::unique_ptr<TmsrlDataGeneric> WebPageData::replaceComponent(const TmsrlDataGeneric *old,
                                                                std::unique_ptr<TmsrlDataGeneric> replacement)
{
    const auto it = std::find_if(m_components.begin(), m_components.end(),
                                 [old](const auto &held) { return held.get() == old; });
    if (it == m_components.end())
        return replacement;
    if (replacement.get() == old) {
        replacement.release(); // already the page's own
        return nullptr;
    }
    if (replacement)
        *it = std::move(replacement); // deletes old
    else
        m_components.erase(it);
    return nullptr;
}

QList<TmsrlDataGeneric *> WebPageData::componentsToGenerate(ProjectGeneration *build) const
{
    QList<TmsrlDataGeneric *> generated;
    for (const std::unique_ptr<TmsrlDataGeneric> &component : m_components) {
        if (!component->isPlaceholder()) {
            generated.append(component.get());
            continue;
        }
        if (!build)
            continue;
        const auto *foreign = dynamic_cast<const ForeignComponentData *>(component.get());
        const QString kind = foreign ? foreign->foreignClassName() : component->className();
        build->warnOnce(m_id + QLatin1Char('/') + component->unid(),
                        translateText("ProjectGeneration",
                                      "Page %1: a component of an unknown kind (%2) is left out")
                            .arg(m_id, kind));
    }
    return generated;
}

void WebPageData::refreshComponents()
{
    for (const std::unique_ptr<TmsrlDataGeneric> &component : m_components)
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
    return StrictXmlFile::read(*this, source, pageTag, error);
}

bool WebPageData::load(const StrictXmlFile::Parsed &parsed, QString *error)
{
    return StrictXmlFile::take(*this, parsed, error);
}

bool WebPageData::save(QString *error)
{
    // A background save of a page asked before this one must not write its
    // older copy over this file afterwards.
    if (m_project)
        m_project->waitForPageWrites();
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
    const bool isNew = !QFile::exists(path);
    if (m_readPreviousFormat && !isNew && !keepPreviousFormatFile(path, error))
        return false; // the only copy of what the conversion left out stays as it is
    const bool saved = saveFile(path, pageTag, error);
    m_saveFailed = !saved;
    if (saved)
        m_readPreviousFormat = false;
    if (saved && (recordStoredCustomName(customPageName()) || isNew))
        forgetSiteNames();
    // Its fonts, words and links as saved are its part of the site files.
    if (saved && m_project) {
        m_project->siteFileContributions().markChanged(m_id);
        m_project->buildChanges().pageChanged(m_id);
    }
    return saved;
}

std::shared_ptr<PageSaveWork> WebPageData::beginSave(QString *error)
{
    if (m_project)
        m_project->referenceIndex().updatePage(this);
    const QString path = filePath();
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("invalid page name %1").arg(m_id);
        return nullptr;
    }
    const bool isNew = !QFile::exists(path);
    if (m_readPreviousFormat && !isNew && !keepPreviousFormatFile(path, error))
        return nullptr; // the only copy of what the conversion left out stays as it is

    // This page and every page its template and footer lead to, copied.
    auto copies = std::make_shared<QHash<QString, std::shared_ptr<WebPageData>>>();
    std::unique_ptr<WebPageData> own = exactCopy();
    if (!own) {
        if (error)
            *error = QStringLiteral("the page %1 could not be copied to be saved").arg(m_id);
        return nullptr;
    }
    copies->insert(m_id, std::shared_ptr<WebPageData>(std::move(own)));
    QStringList pending{m_id};
    while (!pending.isEmpty()) {
        const std::shared_ptr<WebPageData> copy = copies->value(pending.takeLast());
        for (const QString &id : {copy->m_properties.templateName(), copy->m_properties.pageFooter()}) {
            if (id.isEmpty() || copies->contains(id))
                continue;
            const std::shared_ptr<WebPageData> related = m_project ? m_project->sharedPage(id) : nullptr;
            std::unique_ptr<WebPageData> relatedCopy = related ? related->exactCopy() : nullptr;
            if (!relatedCopy)
                continue; // as a visit of the page finds none
            copies->insert(id, std::shared_ptr<WebPageData>(std::move(relatedCopy)));
            pending.append(id);
        }
    }
    for (const std::shared_ptr<WebPageData> &copy : std::as_const(*copies))
        copy->m_copies = copies;

    auto work = std::make_shared<PageSaveWork>();
    ++m_writesUnderWay;
    work->m_copies = copies;
    work->m_copy = copies->value(m_id);
    work->m_path = path;
    work->m_isNew = isNew;
    work->m_customName = customPageName();
    return work;
}

bool WebPageData::holdsUnwrittenState() const
{
    return m_readPreviousFormat || m_saveFailed || m_writesUnderWay > 0;
}

void WebPageData::endWrite(bool written)
{
    if (m_writesUnderWay > 0)
        --m_writesUnderWay;
    m_saveFailed = !written;
}

void WebPageData::endSave(const PageSaveWork &work)
{
    const WebPageData &saved = *work.m_copy;
    m_usedFonts = saved.m_usedFonts;
    m_searchIndex = saved.m_searchIndex;
    m_readPreviousFormat = false;
    if (recordStoredCustomName(work.m_customName) || work.m_isNew)
        forgetSiteNames();
    // Its fonts, words and links as saved are its part of the site files.
    if (m_project) {
        m_project->siteFileContributions().markChanged(m_id);
        m_project->buildChanges().pageChanged(m_id);
    }
}

std::unique_ptr<WebPageData> WebPageData::exactCopy() const
{
    auto copy = std::make_unique<WebPageData>(m_project.data(), m_id);
    copy->m_isCopy = true;
    copy->setLanguageDataList(languageDataList());
    copy->m_properties = m_properties;
    copy->m_multilanguage = m_multilanguage;
    copy->m_pageReference = m_pageReference;
    copy->m_dataReference = m_dataReference;
    copy->m_htmlReference = m_htmlReference;
    copy->m_underConstruction = m_underConstruction;
    copy->m_protected = m_protected;
    copy->m_version = m_version;
    copy->m_readPreviousFormat = m_readPreviousFormat;
    copy->m_usedFonts = m_usedFonts;
    copy->m_searchIndex = m_searchIndex;
    copy->m_modificationTime = m_modificationTime;
    {
        QMutexLocker locker(&m_storedNameLock);
        copy->m_storedCustomName = m_storedCustomName;
    }
    copy->m_components.reserve(m_components.size());
    for (const std::unique_ptr<TmsrlDataGeneric> &component : m_components) {
        if (const auto *foreign = dynamic_cast<const ForeignComponentData *>(component.get())) {
            copy->m_components.push_back(
                std::make_unique<ForeignComponentData>(foreign->element(), foreign->elementText()));
            continue;
        }
        std::unique_ptr<TmsrlDataGeneric> clone = component->cloneAs<TmsrlDataGeneric>();
        if (!clone)
            return nullptr;
        // A copy holds what reading gives back; the file takes the texts as
        // they are (a size between whole pixels stays as the page holds it).
        clone->languageDataList() = component->languageDataList();
        copy->m_components.push_back(std::move(clone));
    }
    return copy;
}

QString WebPageData::previousFormatFolder() const
{
    if (!m_project || m_project->context().folder().isEmpty())
        return QString();
    return m_project->context().pagesFolder() + previousFormatFolderName;
}

bool WebPageData::keepPreviousFormatFile(const QString &path, QString *error)
{
    const QString folder = previousFormatFolder();
    if (folder.isEmpty())
        return true;
    const QString copyPath = folder + m_id;
    if (QFile::exists(copyPath))
        return true; // kept at an earlier rewrite
    {
        QFile source(path);
        bool kept = QDir().mkpath(folder) && source.open(QIODevice::ReadOnly);
        if (kept) {
            const QByteArray bytes = source.readAll();
            kept = source.error() == QFileDevice::NoError && CheckedSave::writeFile(copyPath, bytes);
        }
        if (!kept) {
            if (error)
                *error = QStringLiteral("the page %1 of the previous format could not be kept in %2")
                             .arg(m_id, folder);
            qWarning().noquote() << "page" << m_id << "not saved: its previous-format file could not be kept in"
                                 << folder;
            return false;
        }
    }
    // The site tells its user once per folder. Off the user-interface thread
    // the notice is only logged: the next copy made on that thread tells the
    // user then.
    WebProject *project = m_project.data();
    if (project && project->claimPreviousFormatNotice(folder)
        && !ModelNotice::show(translateText("WebPageData", "msg_previous_format_pages_kept %1")
                                  .arg(QDir::toNativeSeparators(folder))))
        project->giveBackPreviousFormatNotice(folder);
    return true;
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
    // Its files change with its stamps, saved or not yet.
    if (m_project)
        m_project->buildChanges().pageChanged(m_id);
}

bool WebPageData::isHomePage() const
{
    return m_project && !m_id.isEmpty() && m_project->context().homePageId() == m_id;
}

QString WebPageData::snapshotsFolder() const
{
    return siteSnapshotsFolder(m_project);
}

void WebPageData::removeSnapshots()
{
    if (!isSafeId(m_id))
        return;
    const QString folder = snapshotsFolder();
    if (folder.isEmpty())
        return;
    // Its own snapshot goes now, by its name: a page that takes the id next
    // never shows it.
    const QString own = snapshotFileName(m_id);
    QFile::remove(folder + own);
    removeSnapshotsLater(m_project, folder, snapshotBase(m_id) + QStringLiteral("_snap."), false, {own});
}

void WebPageData::removeFiles()
{
    removeSnapshots();
    const QString path = filePath();
    if (!path.isEmpty())
        QFile::remove(path);
    if (m_project)
        m_project->forgetPageNames();
}

QString WebPageData::snapshotFileName(const QString &id)
{
    return snapshotBase(id) + QStringLiteral("_snap.png");
}

QString WebPageData::snapshotFilePath() const
{
    const SnapshotComposition composition = snapshotComposition(*this);
    if (composition.needsDrawing())
        composeSnapshot(false);
    return composition.resultPath();
}

void WebPageData::composeSnapshot(bool force) const
{
    const SnapshotComposition composition = snapshotComposition(*this);
    if (!composition.needsDrawing() || !composeSnapshotFile(composition, force))
        return;
    // The drawings over older stamps are of no more use.
    removeSnapshotsLater(m_project, composition.folder, composition.stalePrefix, true, {composition.result});
}

SnapshotComposition snapshotComposition(const WebPageData &page)
{
    SnapshotComposition composition;
    const QString folder = siteSnapshotsFolder(page.project());
    if (folder.isEmpty() || !WebPageData::isSafeId(page.id()))
        return composition;
    if (!page.hasTemplate()) {
        composition.folder = folder;
        composition.result = WebPageData::snapshotFileName(page.id());
        return composition;
    }
    const WebPageData *base = page.templatePage();
    if (!base || !WebPageData::isSafeId(base->id()))
        return composition;
    const QString combined = composedSnapshotName(page, *base);
    if (combined.isEmpty())
        return composition;
    composition.folder = folder;
    composition.background = WebPageData::snapshotFileName(base->id());
    composition.foreground = WebPageData::snapshotFileName(page.id());
    composition.result = combined;
    composition.stalePrefix = snapshotBase(page.id()) + QStringLiteral("_snap.");
    return composition;
}

bool composeSnapshotFile(const SnapshotComposition &composition, bool force)
{
    if (!composition.needsDrawing())
        return false;
    const QString &folder = composition.folder;
    if (!force && QFile::exists(folder + composition.result))
        return false;
    if (!QFile::exists(folder + composition.background) || !QFile::exists(folder + composition.foreground))
        return false;
    return composeImages(folder, composition.background, composition.foreground, QColor(), composition.result);
}

void removeStaleSnapshots(const SnapshotComposition &composition)
{
    if (composition.needsDrawing())
        removeSnapshots(composition.folder, composition.stalePrefix, true, {composition.result});
}

QString WebPageData::storedCustomName() const
{
    QMutexLocker locker(&m_storedNameLock);
    return m_storedCustomName.value_or(QString());
}

bool WebPageData::recordStoredCustomName(const QString &name)
{
    QMutexLocker locker(&m_storedNameLock);
    const bool changed = m_storedCustomName != name;
    m_storedCustomName = name;
    return changed;
}

void WebPageData::forgetSiteNames()
{
    // After the new name is recorded: names a worker learns from now on
    // hold it, and names it learnt before are not kept.
    if (m_project)
        m_project->forgetPageNames();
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

bool WebPageData::visitOwnData(ProjectVisitor *visitor)
{
    if (!visitor->project())
        visitor->setProject(m_project);
    bool recorded = false;
    if (visitor->cachedPageResult(m_id, &recorded)) {
        visitor->setFound(recorded);
        return false;
    }
    if (visitor->isStopped())
        return false;
    visitor->setFound(false);
    visitor->setPageId(m_id);

    // A save's copy is visited by the fonts and words collectors alone, on
    // a worker: the site's settings (the favicon) and the publication stamps
    // give them nothing, and the owner's thread may be changing them.
    if (m_project && isHomePage() && !m_isCopy) {
        // The favicon is published with the home page under a fixed name.
        ImageReference &favicon = m_project->generalSettings().imgFavicon;
        makeFaviconOutput(favicon);
        visitor->visitImage(&favicon, visitor->pageId());
        favicon.setSynchroPublication(QStringLiteral("favicon.ico"));
    }
    languageDataList().visit(visitor);
    // The page's own renderings carry its own id: collected as names the
    // page refers to, every page would name itself, and the sitemap, which
    // lists what the site links to, would list every page.
    const bool ownRenderings = visitor->kind() != ProjectVisitor::CollectReferences;
    if (ownRenderings && m_project && !m_isCopy && m_project->hasFlashRendering()) {
        visitor->visitReference(&m_dataReference, m_id);
        visitor->visitReference(&m_pageReference, m_id);
    }
    if (ownRenderings && m_project && !m_isCopy && m_project->hasHtmlRendering())
        visitor->visitReference(&m_htmlReference, m_id);
    m_properties.visit(visitor, visitor->pageId());
    for (const std::unique_ptr<TmsrlDataGeneric> &component : m_components)
        component->visit(visitor);

    // A related page that leads back here finds this result recorded and
    // goes no further.
    visitor->setPageResult(m_id, visitor->found());
    return true;
}

void WebPageData::visit(ProjectVisitor *visitor)
{
    if (!visitor || !visitOwnData(visitor))
        return;
    // The template and then the footer page of each page reached are visited
    // depth first, as nested visits would, but over a stack of our own: a
    // stored chain of any length cannot exhaust the thread's stack.
    struct Step
    {
        std::shared_ptr<WebPageData> held; // null for this page, which the caller holds
        WebPageData *page;
        bool found;      // the page's own result, then what its relations add
        int related = 0; // 0: template next, 1: footer next, 2: done
    };
    std::vector<Step> steps;
    steps.push_back({nullptr, this, visitor->found()});
    while (!steps.empty()) {
        if (visitor->isStopped())
            return;
        Step &step = steps.back();
        if (step.related < 2) {
            const PageProperties &properties = step.page->m_properties;
            const QString id = step.related == 0 ? properties.templateName() : properties.pageFooter();
            ++step.related;
            std::shared_ptr<WebPageData> related = step.page->sharedRelatedPage(id);
            if (!related)
                continue;
            if (related->visitOwnData(visitor)) {
                WebPageData *raw = related.get();
                steps.push_back({std::move(related), raw, visitor->found()});
                continue;
            }
            // Visited before (or stopped): its recorded result counts.
            if (visitor->isStopped())
                return;
            step.found = step.found || visitor->found();
            continue;
        }
        WebPageData *page = step.page;
        const bool found = step.found;
        const std::shared_ptr<WebPageData> held = std::move(step.held);
        steps.pop_back();
        visitor->setPageId(page->m_id);
        visitor->setFound(found);
        // A page the query changed is rebuilt and sent again: its stamp is
        // renewed with the rewrite, or the published file would keep what
        // was removed (a link to a deleted page). A forced republication
        // renews the stamps of the renderings the site publishes itself.
        if (found && visitor->kind() != ProjectVisitor::ForceRepublish)
            page->setModified();
        if (found || visitor->kind() == ProjectVisitor::ForceRepublish) {
            // A page left as it was is told by the site once the query is over.
            QString error;
            const bool written = page->save(&error);
            if (page->m_project)
                page->m_project->notePageRewrite(page->m_id, written, error);
        }
        if (!steps.empty()) {
            if (visitor->isStopped())
                return;
            steps.back().found = steps.back().found || visitor->found();
        }
    }
}
