#include "generation/build/SiteBuild.h"

#include "core/crypto/PasswordSeal.h"
#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "core/locale/LanguageNames.h"
#include "core/locale/Translators.h"
#include "generation/build/ImageJob.h"
#include "generation/build/ImageJobRunner.h"
#include "generation/build/OutputFolderCleanup.h"
#include "generation/build/PublicationRequest.h"
#include "generation/build/SiteFootprints.h"
#include "generation/sitefiles/BankScriptFiles.h"
#include "generation/page/PageGenerator.h"
#include "generation/sitefiles/FontLibrary.h"
#include "generation/sitefiles/MarketPrintFormWriter.h"
#include "generation/sitefiles/ServerScriptValues.h"
#include "generation/sitefiles/PagesToRead.h"
#include "generation/sitefiles/SearchIndexWriter.h"
#include "generation/sitefiles/ShopValuesOfSettings.h"
#include "generation/sitefiles/SiteGlobalSettingsWriter.h"
#include "generation/sitefiles/SitemapWriter.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/SiteFileRecord.h"
#include "model/language/ProjectLanguages.h"
#include "model/sitedata/SearchIndex.h"
#include "model/sitedata/SiteDataFile.h"
#include "model/sitedata/SiteGlobalSettingsFile.h"
#include "model/sitedata/SitemapFile.h"
#include "model/sitedata/UsedFonts.h"
#include "project/market/MarketSettings.h"
#include "model/sync/StateJournal.h"
#include "model/sync/SynchroElement.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/ProjectGeneralSettings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QCoreApplication>

#include <algorithm>
#include <functional>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct SiteBuildTexts
{
    Q_DECLARE_TR_FUNCTIONS(SiteBuild)
};

WebProject *projectOf(ProjectGeneration &generation)
{
    auto *project = dynamic_cast<WebProject *>(generation.project());
    if (project)
        generation.setSiteFlags(project->hasFlashRendering(), project->hasHtmlRendering(),
                                project->generalSettings().compressXmlDatas);
    return project;
}

// The request's own when there is one; a build without request (tests,
// tools) gets an empty record.
const PublicationRequest &requestOf(ProjectGeneration &generation)
{
    static const PublicationRequest none;
    return generation.request() ? *generation.request() : none;
}

QString userFilesPrefix()
{
    return OpenSite::dataFilesFolderName() + QLatin1Char('/');
}

void buildScreenshot(ProjectGeneration &generation, WebProject &project)
{
    if (!project.generalSettings().screenshotEnabled)
        return;
    ModificationStamp &stamp = project.screenshotStamp();
    if (stamp.name().isEmpty())
        stamp.setName(QStringLiteral("ascreen.jpg"));
    if (generation.isFileUnchanged(stamp))
        return;
    const QString destination = generation.outputPath(stamp.name());
    const QString source = project.context().folder() + QStringLiteral("screenshot/ascreen.jpg");
    if (!destination.isEmpty() && FileSystemUtil::copyFile(source, destination)) {
        generation.confirmWritten(stamp.name());
        emit generation.consoleInformations(SiteBuildTexts::tr("Site screenshot updated !"));
    } else {
        generation.reportFailed(stamp.name(), true);
        emit generation.consoleInformations(SiteBuildTexts::tr("Can't update site screenshot (error copy)"));
    }
}

QString sitemapAddress(ProjectGeneration &generation, WebProject &project)
{
    const SitemapFile *sitemap = project.sitemap();
    if (!generation.target().internetAddress.isEmpty() || !sitemap)
        return generation.target().internetAddress;
    return sitemap->base();
}

// pages: what the sitemap's record may read again.
void buildSitemap(ProjectGeneration &generation, WebProject &project, const PagesToRead &pages)
{
    SitemapFile *sitemap = project.sitemap();
    if (!project.generalSettings().isSitemapEnabled() || !sitemap)
        return;
    // A site whose sitemap was never stamped (made before its first save with
    // the sitemap on) gets its stamp now: unstamped, the file would count as
    // changed at every build and its state entry could never be confirmed.
    if (sitemap->synchroModification().isEmpty())
        sitemap->touch();
    // The list as the site stands now, at the address this build is for
    // (the one saved with the project when the build has none), from each
    // page's part kept for this folder.
    const QString address = sitemapAddress(generation, project);
    PageFootprints *records = generation.footprints();
    SitemapRecord record = records ? records->takeSitemap(generation.outputFolder()) : SitemapRecord();
    SitemapWriter::refresh(project, record, address, pages);
    // The text follows from the entries listed, which the record sums up
    // as they change: the digest of that sum stands for the text, which is
    // written only when it changed.
    if (record.digest.isEmpty()) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(record.listedSum), sizeof record.listedSum));
        const qint64 counts[2] = {record.listed.size(), project.languages().isMultilanguage()
                                                            ? project.languages().languageCodes().size()
                                                            : 1};
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(counts), sizeof counts));
        record.digest = record.listedLength == 0 ? QStringLiteral("none") : QString::fromLatin1(hash.result().toHex());
    }
    const QString digest = record.digest;
    if (digest == QLatin1String("none")) {
        if (records)
            records->keepSitemap(generation.outputFolder(), std::move(record));
        // Search engines refuse a sitemap without an entry; the user learns
        // why there is none.
        generation.notice(QStringLiteral("sitemap-not-written"),
                          SitemapWriter::absoluteBase(address).isEmpty()
                              ? SiteBuildTexts::tr("No sitemap was written: the site has no internet "
                                                   "address. Give it in the publication settings.")
                              : SiteBuildTexts::tr("No sitemap was written: no page of the site can be "
                                                   "listed. It lists the pages that a link or a menu of the "
                                                   "site leads to, except protected pages, pages under "
                                                   "construction and master pages."));
        return;
    }
    // The text takes part in the comparison: an edited page changes its
    // lastmod without changing the sitemap's stamp.
    ModificationStamp compared = sitemap->stamp();
    compared.setStamp(compared.stamp() + QLatin1Char('#') + digest);
    const bool unchanged = generation.isFileUnchanged(compared);
    // Written from the record's entries where they are kept, before the
    // record goes back.
    const QString name = sitemap->fileName();
    const QString path = unchanged ? QString() : generation.outputPath(name);
    const bool written = !unchanged && SitemapWriter::write(project, record, path);
    if (records)
        records->keepSitemap(generation.outputFolder(), std::move(record));
    if (unchanged)
        return;
    if (written) {
        generation.confirmWritten(name);
        emit generation.consoleInformations(SiteBuildTexts::tr("Site map updated !"));
    } else {
        generation.reportFailed(name, true);
        emit generation.consoleInformations(SiteBuildTexts::tr("The site map could not be written. Check that the output "
                                                                "folder can be written, then publish again."));
    }
}

// The languages each page is built in: the site's, or one without a code.
QStringList pageLanguages(WebProject &project)
{
    return project.languages().isMultilanguage() ? project.languages().languageCodes() : QStringList{QString()};
}

// The keys a protected page is sealed with: one per language and form.
int sealKeysOfAPage(WebProject &project, const QStringList &codes)
{
    const int forms = (project.hasFlashRendering() ? 1 : 0) + (project.hasHtmlRendering() ? 1 : 0);
    return int(codes.size()) * forms;
}

// A key's derivation is slow on purpose: the keys of the first protected
// page a walk builds are asked for before it builds any page, so that they
// are made while the pages before it are built rather than while the build
// waits at that page. skipped: whether the walk builds a page otherwise.
void prepareFirstSealKeys(WebProject &project, GenerationContext &context, const QStringList &ids,
                          const QStringList &codes, const std::function<bool(const QString &)> &skipped)
{
    for (const QString &id : ids) {
        if (skipped(id))
            continue;
        const WebPageData *page = project.page(id, true);
        if (page && page->isPasswordProtected()) {
            context.sealKeys.prepare(PasswordSeal::typedPassword(project.generalSettings().accessPassword()),
                                     sealKeysOfAPage(project, codes));
            return;
        }
    }
}

// shown receives the pages whose components or properties this page's
// files take (its template, its footer, its template's footer).
bool buildPage(ProjectGeneration &generation, WebProject &project, GenerationContext &context,
               const QString &id, const QStringList &codes, QSet<QString> &shown)
{
    generation.resetImageIndex();
    WebPageData *page = project.page(id, true);
    if (!page)
        return false;
    const auto noteShown = [&shown](const PageProperties &properties) {
        if (!properties.templateName().isEmpty())
            shown.insert(properties.templateName());
        if (properties.hasPageFooter())
            shown.insert(properties.pageFooter());
    };
    noteShown(page->pageProperties());
    if (WebPageData *templatePage = page->templatePage())
        noteShown(templatePage->pageProperties());
    // A protected page is sealed in each language and form, each seal with
    // a slow key of its own: the keys are made side by side, ahead.
    if (page->isPasswordProtected())
        context.sealKeys.prepare(PasswordSeal::typedPassword(project.generalSettings().accessPassword()),
                                 sealKeysOfAPage(project, codes));

    for (const QString &code : codes) {
        GenerationStream stream(&context, id);
        if (page->isMultilanguage()) {
            stream.setMessageLanguage(code);
            stream.setLanguages(code, code);
        } else {
            stream.setMessageLanguage(project.generalSettings().defaultMessageLanguage());
            stream.setLanguages(QString(), code);
        }
        generation.generatePage(&stream, page);
        if (stream.isKindUsed(QStringLiteral("TmsrlDataMarketPlace")))
            context.shopGenerated = true;
        context.noteLinkedLanguages(stream.usedKinds());
    }
    // Elements that writers copied themselves are recorded with the page.
    generation.confirmPending();
    return true;
}

// A language whose pages no page of another language links to is one the
// visitor of the home page never meets: its pages are published all the
// same, and the build log says how to lead to them.
void tellUnlinkedLanguages(ProjectGeneration &generation, WebProject &project, const GenerationContext &context)
{
    const ProjectLanguages &languages = project.languages();
    if (!languages.isMultilanguage())
        return;
    for (const QString &code : languages.languageCodes()) {
        if (code == languages.mainLanguage() || context.linkedLanguages.contains(code))
            continue;
        generation.warnOnce(QStringLiteral("unlinked-language:") + code,
                            SiteBuildTexts::tr("No page links to the %1 pages: visitors cannot reach them from the "
                                               "home page. Put a language switch link on the master page.")
                                .arg(languageDisplayName(code)));
    }
}

// Gives the build what the last build into this folder recorded of an
// unchanged page in each language, without reading the page; false when a
// record is missing or no longer holds (the page is then built).
bool replayPage(ProjectGeneration &generation, GenerationContext &context, const QString &id,
                const QStringList &codes)
{
    PageFootprints *records = generation.footprints();
    if (!records)
        return false;
    for (const QString &code : codes) {
        const std::optional<PageFootprint> kept =
            records->find(generation.outputFolder(), PageGenerator::footprintName(id, code));
        if (!kept || !generation.replayFootprint(*kept))
            return false;
        if (kept->kinds.contains(QLatin1String("TmsrlDataMarketPlace")))
            context.shopGenerated = true;
        context.noteLinkedLanguages(kept->kinds);
        if (kept->searchBox)
            context.searchBoxGenerated = true;
    }
    generation.confirmPending();
    return true;
}

// What the last complete build into a folder leaves for the next one: the
// moment it started (changes after it are the next build's to make) and the
// pages other pages show. Kept under the build's
// site key: the stamps of what every page takes from the site as a whole
// and the settings every page is built with.
struct LastBuild
{
    quint64 moment = 0;
    QSet<QString> shown;

    QString text() const
    {
        QStringList lines{QString::number(moment)};
        lines += QStringList(shown.cbegin(), shown.cend());
        return lines.join(QLatin1Char('\n'));
    }
    static LastBuild fromText(const QString &text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        LastBuild last;
        last.moment = lines.value(0).toULongLong();
        for (qsizetype i = 1; i < lines.size(); ++i)
            last.shown.insert(lines.at(i));
        return last;
    }
};

const QString lastBuildName = QStringLiteral("last-build");

QString siteKey(ProjectGeneration &generation, WebProject &project)
{
    const GenerationTarget &target = generation.target();
    QStringList parts = PageGenerator::siteFilesStamp(project);
    parts << project.languages().languageCodes().join(QLatin1Char(','))
          << QString::number(int(project.hasFlashRendering()) | int(project.hasHtmlRendering()) << 1
                             | int(target.compressData) << 2 | int(target.preview) << 3
                             | int(project.languages().isMultilanguage()) << 4)
          << project.generalSettings().htmlPageEncoding << project.generalSettings().defaultMessageLanguage()
          << project.messageLanguage() << generation.buildId() << target.login
          << sitemapAddress(generation, project) << project.modificationId();
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The pages changed since the last complete build into this folder, when
// only pages changed and none of them is shown by other pages; nothing
// when every page is to be compared.
std::optional<QSet<QString>> changedPagesOnly(WebProject &project, const std::optional<LastBuild> &last)
{
    if (!last)
        return std::nullopt;
    std::optional<QSet<QString>> changed = project.buildChanges().pagesChangedSince(last->moment);
    if (!changed)
        return std::nullopt;
    for (const QString &id : std::as_const(*changed)) {
        if (WebPageData::isTemplateId(id) || last->shown.contains(id))
            return std::nullopt;
    }
    return changed;
}

// The records of the page in each language, as the last build left them.
QList<PageFootprint> recordsOf(ProjectGeneration &generation, const QString &id, const QStringList &codes)
{
    QList<PageFootprint> found;
    PageFootprints *records = generation.footprints();
    for (const QString &code : codes) {
        if (std::optional<PageFootprint> kept =
                records ? records->find(generation.outputFolder(), PageGenerator::footprintName(id, code))
                        : std::nullopt)
            found.append(std::move(*kept));
    }
    return found;
}

// Whether the page is among ids, which the site gives in name order: asked
// of the few pages a build makes, not of every page at every build.
bool isListed(const QStringList &ids, const QString &id)
{
    return std::binary_search(ids.cbegin(), ids.cend(), id);
}

// Whether the pages the site lists are those the baseline covers, give or
// take the changed pages (created or deleted through the editor): a page
// file put in or taken out by hand makes the build walk every page. The
// very list the last build kept (the site gives it again while no page
// file came, went or was written) is the baseline's, unlooked at.
bool listsTheBaselinePages(const QStringList &ids, const BuildBaseline &baseline, const QSet<QString> &changed)
{
    if (ids.size() == baseline.ids.size() && ids.constData() == baseline.ids.constData()
        && baseline.pages.size() == ids.size())
        return true;
    qsizetype known = 0;
    for (const QString &id : ids) {
        if (baseline.pages.contains(id))
            ++known;
        else if (!changed.contains(id))
            return false;
    }
    qsizetype gone = 0;
    for (const QString &id : changed) {
        if (baseline.pages.contains(id) && !isListed(ids, id))
            ++gone;
    }
    return known + gone == baseline.pages.size();
}

// The pages' part of a build that knows which pages changed since the last
// complete build into this folder, and whose state is the copy that build
// left (every entry present and unchanged): only the changed pages and
// those without records are built; the other pages' files, warnings and
// kinds are taken from the baseline, and their state entries are left as
// the copy holds them. False when a page built or a site-wide file took
// an entry with another id than an unchanged page's record names (that
// page must be built again): the caller then walks the pages, those built
// here aside (listed in built).
bool buildChangedPages(ProjectGeneration &generation, WebProject &project, GenerationContext &context,
                       const QStringList &ids, const QSet<QString> &changed,
                       const QStringList &codes, BuildBaseline &baseline, QSet<QString> &shown,
                       QSet<QString> &released, QSet<QString> &releasedFiles, QSet<QString> &built,
                       int &progress)
{
    QSet<QString> toBuild = changed;
    toBuild.unite(baseline.walkedPages);
    // What the pages built leave is theirs again: their last records are
    // counted out first, so that what is left is the other pages' share.
    for (const QString &id : std::as_const(toBuild)) {
        for (const PageFootprint &record : recordsOf(generation, id, codes)) {
            for (const auto &element : record.elements)
                released.insert(element.first);
            for (const QString &name : record.files)
                releasedFiles.insert(name);
            baseline.count(record, -1);
        }
    }
    // In the order the site lists its pages (name order), as a walk
    // builds them.
    QStringList order;
    order.reserve(toBuild.size());
    for (const QString &id : std::as_const(toBuild)) {
        if (isListed(ids, id))
            order.append(id);
    }
    std::sort(order.begin(), order.end());
    for (const QString &id : std::as_const(order)) {
        if (generation.isStopped())
            return true;
        built.insert(id);
        if (buildPage(generation, project, context, id, codes, shown))
            emit generation.progressBarValueChanged(++progress);
    }
    // An unchanged page's record holds only while every entry it names has
    // the id it names.
    const WebSiteSynchronizationStatus *state = generation.state();
    for (const QString &key : state->touchedNames()) {
        const auto named = baseline.elements.constFind(key);
        if (named == baseline.elements.constEnd())
            continue;
        const auto recorded = state->elements().constFind(key);
        if (generation.isPending(key) || recorded == state->elements().constEnd() || recorded->id() != named->first)
            return false;
    }
    for (const QString &id : std::as_const(toBuild)) {
        baseline.walkedPages.remove(id);
        if (!isListed(ids, id)) {
            baseline.pages.remove(id);
            continue;
        }
        baseline.pages.insert(id);
        const QList<PageFootprint> records = recordsOf(generation, id, codes);
        if (records.size() != codes.size())
            baseline.walkedPages.insert(id);
        for (const PageFootprint &record : records)
            baseline.count(record, 1);
    }
    // The other pages' share of the build: their files are the last
    // build's list, taken over, unless it was not kept.
    if (!generation.hasTakenOverFiles()) {
        for (auto it = baseline.files.cbegin(); it != baseline.files.cend(); ++it)
            generation.addGeneratedFile(it.key());
    }
    for (auto it = baseline.warnings.cbegin(); it != baseline.warnings.cend(); ++it)
        generation.warnOnce(it.key(), it->first);
    if (baseline.shopRecords > 0)
        context.shopGenerated = true;
    if (baseline.searchBoxRecords > 0)
        context.searchBoxGenerated = true;
    for (auto it = baseline.languageLinks.cbegin(); it != baseline.languageLinks.cend(); ++it)
        context.linkedLanguages.insert(it.key());
    progress = int(ids.size());
    emit generation.progressBarValueChanged(progress);
    return true;
}

// For a build that made only the changed pages (built), once its pictures
// are made: a record of theirs naming what the state does not hold (a
// picture that could not be made) stands for nothing, and the next build
// walks. Asked before the pictures are made, every picture new to the state
// would look so, and one edit of a page with a picture would make the next
// build compare every page.
void checkBuiltRecords(ProjectGeneration &generation, BuildBaseline &baseline, const QSet<QString> &built,
                       const QStringList &codes)
{
    const WebSiteSynchronizationStatus *state = generation.state();
    for (const QString &id : built) {
        for (const PageFootprint &record : recordsOf(generation, id, codes)) {
            for (const auto &[key, elementId] : record.elements) {
                const auto recorded = state->elements().constFind(key);
                if (recorded == state->elements().constEnd() || recorded->id() != elementId
                    || !recorded->isPresent())
                    baseline.consistent = false;
            }
        }
    }
}

// unsynced receives why the copies made on other threads may not be on
// the disk.
int buildImages(ProjectGeneration &generation, WebProject &project, const GenerationContext &context,
                QString &unsynced)
{
    if (generation.isStopped())
        return 0;
    const QList<ImageReference> jobs = generation.imageJobs();
    emit generation.progressBarMaximumChanged(int(jobs.size()));
    if (project.context().folder().isEmpty()) {
        for (int count = 1; count <= jobs.size(); ++count)
            emit generation.progressBarValueChanged(count);
        return int(jobs.size());
    }
    // Made on several threads; recorded here, in the jobs' order.
    ImageJobRunner runner(jobs, project.context().imagesFolder(), generation.outputFolder(),
                          ApplicationSettings::instance().defaultQuality(),
                          [&generation] { return generation.isStopped(); }, generation.diskSync());
    int count = 0;
    for (const ImageReference &job : jobs) {
        const std::optional<ImageJobResult> result = runner.result(count);
        if (!result)
            return count;
        const QString name = job.synchroPublication();
        const auto sealWith = context.imagesToSeal.constFind(name);
        if (*result == ImageJobResult::Built && sealWith != context.imagesToSeal.constEnd()
            && !PageSealing::sealInPlace(*sealWith, generation.outputPath(name))) {
            // Never left in clear under its sealed name.
            QFile::remove(generation.outputPath(name));
            generation.reportFailed(name, false);
            generation.removeGeneratedFile(name);
            emit generation.consoleInformations(SiteBuildTexts::tr("error building %1").arg(name));
        } else if (*result == ImageJobResult::Built) {
            generation.reportResource(name, false);
            generation.confirmWritten(name);
        } else {
            // Not recorded and not listed: the clean-up deletes any stale
            // copy and the next build tries again.
            generation.reportFailed(name, false);
            generation.removeGeneratedFile(name);
            emit generation.consoleInformations(SiteBuildTexts::tr("error building %1").arg(name));
        }
        ++count;
        emit generation.progressBarValueChanged(count);
    }
    runner.finishWorkers(&unsynced);
    return count;
}

// The entries a build that took the unchanged pages from the baseline
// leaves present without naming them: those only the rebuilt pages' last
// records named (released), the site-wide files of the last build and the
// user's own files, which the publisher marks again after the build. Each
// that this build did not mark is no longer part of the site, as a walk
// would find it.
void forgetUnnamed(ProjectGeneration &generation, const BuildBaseline &baseline, const QSet<QString> &released)
{
    WebSiteSynchronizationStatus *state = generation.state();
    for (const QString &key : released) {
        if (!baseline.elements.contains(key))
            state->unmarkUntouched(key);
    }
    for (const QString &key : baseline.siteElements) {
        if (!baseline.elements.contains(key))
            state->unmarkUntouched(key);
    }
    const QString prefix = userFilesPrefix();
    QStringList userFiles;
    for (auto it = state->elements().lowerBound(prefix); it != state->elements().cend() && it.key().startsWith(prefix);
         ++it)
        userFiles.append(it.key());
    for (const QString &key : std::as_const(userFiles))
        state->unmarkUntouched(key);
}

// Notes in the baseline kept for the next build the entries this build
// marked outside any page record, and whether every entry the records name
// is held by the state as they name it: those this build marked, and all
// of them when it walked the pages (the records were all counted again).
void keepSiteElements(ProjectGeneration &generation, BuildBaseline &baseline, bool walked)
{
    const WebSiteSynchronizationStatus *state = generation.state();
    if (!state) {
        baseline.consistent = false;
        return;
    }
    const auto holds = [state](const QString &key, const QString &id) {
        const auto recorded = state->elements().constFind(key);
        return recorded != state->elements().constEnd() && recorded->id() == id && recorded->isPresent();
    };
    // What the last build marked outside the records and this one did not
    // is no longer present (forgetUnnamed): only this build's are kept.
    baseline.siteElements.clear();
    for (const QString &key : state->touchedNames()) {
        const auto named = baseline.elements.constFind(key);
        if (named == baseline.elements.constEnd())
            baseline.siteElements.insert(key);
        else if (!holds(key, named->first))
            baseline.consistent = false;
    }
    if (!walked)
        return;
    for (auto it = baseline.elements.cbegin(); it != baseline.elements.cend() && baseline.consistent; ++it) {
        if (!holds(it.key(), it->first))
            baseline.consistent = false;
    }
}

// For a build that took the last build's files over: the files of that
// list this build no longer has (those only the rebuilt pages' last records
// or the last build's site-wide files listed, and this build did not list)
// leave it, and the user's own files still listed are listed again, for the
// publisher records them anew. Gives the files that left.
QSet<QString> settleTakenOverFiles(ProjectGeneration &generation, const BuildBaseline &baseline,
                                   const QSet<QString> &releasedFiles)
{
    QSet<QString> dropped;
    const auto check = [&](const QString &name) {
        if (!generation.isListed(name) && !baseline.files.contains(name) && generation.isGenerated(name))
            dropped.insert(name);
    };
    for (const QString &name : releasedFiles)
        check(name);
    for (const QString &name : baseline.siteFiles)
        check(name);
    for (const QString &name : std::as_const(dropped))
        generation.removeGeneratedFile(name);
    if (const WebSiteSynchronizationStatus *state = generation.state()) {
        const QString prefix = userFilesPrefix();
        for (auto it = state->elements().lowerBound(prefix);
             it != state->elements().cend() && it.key().startsWith(prefix); ++it) {
            if (generation.isGenerated(it.key()))
                generation.addGeneratedFile(it.key());
        }
    }
    return dropped;
}

// The size of a file of the site as it stands: a user's file in the
// site's own folder, any other in the output folder.
qint64 measuredSize(ProjectGeneration &generation, WebProject &project, const QString &name, const QString &prefix)
{
    const bool userFile = name.startsWith(prefix);
    const QFileInfo info(userFile ? project.filesFolder() + name.mid(prefix.size())
                                  : generation.outputFolder() + name);
    // One look at the file: a file is there when it is a file.
    return info.isFile() ? info.size() : 0;
}

// The site's size and its clean-up for a build that took the last build's
// files over, at the cost of the files it listed: the others keep the size
// measured last time, and only the files that left the list are removed.
// filesSize: the size of the files not the user's, the last build's on
// entry. False when what the last build left is not known.
bool measureAndCleanListed(ProjectGeneration &generation, WebProject &project, std::optional<QSet<QString>> &lastFiles,
                           const QSet<QString> &dropped, qint64 &filesSize)
{
    PageFootprints *records = generation.footprints();
    const WebSiteSynchronizationStatus *state = generation.state();
    if (!records || !lastFiles || !state)
        return false;
    const QString prefix = userFilesPrefix();
    QHash<QString, qint64> sizes = records->takeFileSizes(generation.outputFolder());
    QSet<QString> kept = std::move(*lastFiles);
    lastFiles.reset();
    for (const QString &name : dropped) {
        kept.remove(name);
        filesSize -= sizes.take(name);
    }
    qint64 userSize = 0;
    for (const QString &name : generation.listedFiles()) {
        kept.insert(name);
        if (name.startsWith(prefix)) {
            if (SynchroElement::isAcceptableName(name))
                userSize += measuredSize(generation, project, name, prefix);
            continue;
        }
        const auto last = sizes.find(name);
        const auto recorded = last != sizes.end() ? state->elements().constFind(name) : state->elements().constEnd();
        if (recorded != state->elements().constEnd() && recorded->isUnchanged())
            continue;
        if (last != sizes.end()) {
            filesSize -= *last;
            sizes.erase(last);
        }
        if (!SynchroElement::isAcceptableName(name))
            continue;
        const qint64 size = measuredSize(generation, project, name, prefix);
        sizes.insert(name, size);
        filesSize += size;
    }
    records->setFileSizes(generation.outputFolder(), std::move(sizes));
    generation.setSiteSize(filesSize + userSize);

    OutputFolderCleanup cleanup(project.context().folder(), generation.outputFolder());
    const auto removed = [&generation](const QString &name) {
        emit generation.consoleInformations(QStringLiteral("##remove #") + name);
    };
    if (cleanup.run(dropped, kept, removed))
        records->setSiteFiles(generation.outputFolder(), kept);
    return true;
}

// lastFiles: what the last complete build into this folder left there, when
// the site kept it; the folder is then not listed. filesSize receives the
// size of the files not the user's.
void measureAndClean(ProjectGeneration &generation, WebProject &project,
                     const std::optional<QSet<QString>> &lastFiles, qint64 &filesSize)
{
    QSet<QString> kept;
    qint64 size = 0;
    qint64 userSize = 0;
    const QString prefix = userFilesPrefix();
    // A file this build found unchanged was not written: its size is the
    // one measured last time. The user's own files are measured always.
    PageFootprints *records = generation.footprints();
    const QHash<QString, qint64> lastSizes = records ? records->fileSizes(generation.outputFolder())
                                                     : QHash<QString, qint64>();
    QHash<QString, qint64> sizes;
    const WebSiteSynchronizationStatus *state = generation.state();
    const QStringList &files = generation.generatedFiles();
    kept.reserve(files.size() + 1);
    sizes.reserve(files.size());
    for (const QString &name : files) {
        kept.insert(name);
        const bool userFile = name.startsWith(prefix);
        if (!userFile && state) {
            // The state holds only names it found acceptable.
            const auto last = lastSizes.constFind(name);
            const auto recorded = last != lastSizes.constEnd() ? state->elements().constFind(name)
                                                                : state->elements().constEnd();
            if (recorded != state->elements().constEnd() && recorded->isUnchanged()) {
                sizes.insert(name, *last);
                size += *last;
                continue;
            }
        }
        if (!SynchroElement::isAcceptableName(name))
            continue;
        const qint64 fileSize = measuredSize(generation, project, name, prefix);
        if (!userFile)
            sizes.insert(name, fileSize);
        else
            userSize += fileSize;
        size += fileSize;
    }
    if (records)
        records->setFileSizes(generation.outputFolder(), std::move(sizes));
    kept.insert(QString(WebSiteSynchronizationStatus::fileName));
    kept.insert(StateJournal::pathFor(QString(WebSiteSynchronizationStatus::fileName)));
    generation.setSiteSize(size);
    filesSize = size - userSize;

    OutputFolderCleanup cleanup(project.context().folder(), generation.outputFolder());
    const auto removed = [&generation](const QString &name) {
        emit generation.consoleInformations(QStringLiteral("##remove #") + name);
    };
    const bool cleaned = lastFiles ? cleanup.run(*lastFiles, kept, removed) : cleanup.run(kept, removed);
    if (records && cleaned)
        records->setSiteFiles(generation.outputFolder(), kept);
}

// Notes in the baseline kept for the next build the files this build
// listed, those no page record lists among them, and their size.
void keepSiteFiles(const ProjectGeneration &generation, BuildBaseline &baseline, qint64 filesSize)
{
    baseline.filesKnown = true;
    baseline.generated = generation.generatedFiles();
    baseline.generatedSet = generation.generatedSet();
    baseline.filesSize = filesSize;
    baseline.siteFiles.clear();
    const QStringList &files = generation.hasTakenOverFiles() ? generation.listedFiles() : generation.generatedFiles();
    for (const QString &name : files) {
        if (!baseline.files.contains(name))
            baseline.siteFiles.insert(name);
    }
}

// The print form needs the installation's templates and the shop settings,
// which only this floor reads.
void updatePrintForm(ProjectGeneration &generation, WebProject &project, SiteDataFile &file, bool siteHasShop)
{
    if (!file.isNeeded())
        return;
    const PrintFormValues values = ShopValuesOfSettings::printFormValues(project);
    // The order page tells buyers the shop takes no orders yet; the seller
    // of a site with a shop hears it at every build until an address is given.
    if (siteHasShop && MarketPrintFormWriter::notificationAddress(values).isEmpty())
        generation.warnOnce(QStringLiteral("shop-without-notification-address"),
                            translateText("ProjectGeneration",
                                          "The shop cannot take orders yet: give an e-mail address for order "
                                          "notifications in the shop options"));
    // The seller's addresses and the promotion codes go to the private
    // folder, for a site that has a shop; the rest of the shop's settings
    // live in the script's text, which takes part in the comparison.
    if (siteHasShop && file.fileName().endsWith(QLatin1String(".php")))
        ServerScriptValues::write(generation, project, file.fileName(), MarketPrintFormWriter::privateValues(values));
    bool read = false;
    const QString text = MarketPrintFormWriter::text(values, &read);
    ModificationStamp compared = file.stamp();
    compared.setStamp(compared.stamp() + QLatin1Char('#')
                      + QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex()));
    if (read && generation.isFileUnchanged(compared))
        return;
    const QString name = file.fileName();
    if (read && MarketPrintFormWriter::writeText(text, generation.outputPath(name))) {
        generation.confirmWritten(name);
        generation.consoleUpdated(name);
    } else {
        generation.reportFailed(name, true);
        generation.consoleNotWritten(name);
    }
}

} // namespace

GenerationTarget::TextOutlines SiteBuild::textOutlinesOf(const FontRenderingSettings &preferences)
{
    return {preferences.gridFitType(), preferences.thickness(), preferences.sharpness()};
}

GenerationTarget SiteBuild::target(const PublicationRequest &request) const
{
    GenerationTarget target;
    target.project = request.project;
    target.outputFolder = request.workPath;
    target.preview = request.preview;
    target.login = request.profile.login();
    target.internetAddress = request.profile.internetAddress();
    target.textOutlines = textOutlinesOf(request.fontRendering);
    return target;
}

bool SiteBuild::buildModifiedElements(ProjectGeneration &generation)
{
    emit generation.consoleInformations(SiteBuildTexts::tr("Build modified element of website..."));
    emit generation.generalInformations(SiteBuildTexts::tr("general_info_build_pages"));
    generation.resetBuild();
    WebProject *project = projectOf(generation);
    if (!project || !project->hasFlashRendering())
        return true;
    const ColorPalette::Scope palette(project->palette());
    UsedFonts *fonts = project->usedFonts();
    if (!fonts)
        return true;
    SiteDataFile &file = *fonts;
    if (generation.isFileUnchanged(file.stamp()))
        return true;
    const QString name = file.fileName();
    emit generation.consoleInformations(SiteBuildTexts::tr("Create font library %1").arg(name));
    const QString path = generation.outputPath(name);
    FontLibrary library(fonts->fonts(), path);
    if (!path.isEmpty() && library.build()) {
        generation.confirmWritten(name);
    } else {
        generation.reportFailed(name, true);
        emit generation.consoleInformations(SiteBuildTexts::tr("The font library could not be made. Check that the output "
                                                                "folder can be written, then publish again."));
    }
    return true;
}

bool SiteBuild::buildSite(ProjectGeneration &generation)
{
    WebProject *project = projectOf(generation);
    if (!project)
        return false;
    // The site's own theme colours, whatever the thread resolved before.
    const ColorPalette::Scope palette(project->palette());
    const QStringList ids = project->pageIds(OpenSite::Pages | OpenSite::Templates);
    GenerationContext context(&generation);
    context.palette = std::make_shared<const ColorPalette>(project->palette());
    context.modelTexts = ModelTexts::read(project->context().folder());
    if (!generation.footprints())
        generation.setFootprints(SiteFootprints::of(*project));
    // What the last build left is known only until this one writes: a
    // build stopped half-way leaves files no record lists, and the next
    // clean-up then lists the folder.
    std::optional<QSet<QString>> lastFiles;
    if (PageFootprints *records = generation.footprints()) {
        lastFiles = records->siteFiles(generation.outputFolder());
        records->forgetSiteFiles(generation.outputFolder());
    }
    // Each file is checked whole as it is written; the disk is waited for
    // once, when the build ends, not after every file.
    CheckedSave::SyncBatch syncOnce(generation.outputFolder(), generation.diskSync());

    // Changes from here on are the next build's. When the last build into
    // this folder completed and only pages that no other page shows changed
    // since, the other pages are given their records unread; otherwise each
    // page compares its own stamps.
    const quint64 moment = project->buildChanges().mark();
    const QString key = generation.footprints() ? siteKey(generation, *project) : QString();
    std::optional<LastBuild> last;
    if (PageFootprints *records = generation.footprints()) {
        if (const std::optional<QString> text = records->drawn(generation.outputFolder(), lastBuildName, key))
            last = LastBuild::fromText(*text);
        records->keepDrawn(generation.outputFolder(), lastBuildName, QString(), QString());
    }
    const std::optional<QSet<QString>> changed = changedPagesOnly(*project, last);
    // The baseline of the last build stands for the pages that did not
    // change only when the state is the copy that build left, which then
    // holds every entry as that build left it; any other build starts from
    // a state whose entries are all to be marked again, as read from file.
    WebSiteSynchronizationStatus *state = generation.state();
    std::optional<BuildBaseline> baseline;
    if (PageFootprints *records = generation.footprints())
        baseline = records->takeBaseline(generation.outputFolder());
    if (state && !state->isNotingMarks())
        state->beginMarks();
    // A page file put in or taken out of the site's folder by hand is no
    // change the site heard of: then the site-wide files read every page.
    // Without the last build's baseline (none yet, or the last build was
    // stopped) nothing tells whether that happened, so they read every page
    // too; the pages that changed since the last build, shown ones
    // included, are what the listing may differ by.
    const std::optional<QSet<QString>> changedSinceLast =
        last ? project->buildChanges().pagesChangedSince(last->moment) : std::nullopt;
    const bool listedAsKnown = changedSinceLast && baseline && baseline->moment == last->moment
                               && listsTheBaselinePages(ids, *baseline, *changedSinceLast);
    if (!listedAsKnown || !changed || !baseline || !state || !baseline->consistent
        || baseline->moment != last->moment
        || !generation.footprints()->takeKeptMarks(
            generation.outputFolder(), generation.outputFolder() + QString(WebSiteSynchronizationStatus::fileName),
            *state))
        baseline.reset();

    // The unchanged pages' files are the last build's list, taken whole.
    if (baseline && baseline->filesKnown)
        generation.takeOverFiles(std::exchange(baseline->generated, {}), std::exchange(baseline->generatedSet, {}));

    if (WebLibraries *libraries = project->webLibraries())
        libraries->copyFiles(&generation);
    generation.confirmPending();
    buildScreenshot(generation, *project);
    LastBuild next;
    next.moment = moment;
    const PagesToRead pages{listedAsKnown ? &project->buildChanges() : nullptr, moment};
    buildSitemap(generation, *project, pages);

    const QStringList codes = pageLanguages(*project);
    if (changed)
        next.shown = last->shown;
    emit generation.progressBarMaximumChanged(int(ids.size()));
    int progress = 0;
    QSet<QString> built;
    QSet<QString> released;
    QSet<QString> releasedFiles;
    bool walked = !baseline;
    if (baseline) {
        walked = !buildChangedPages(generation, *project, context, ids, *changed, codes, *baseline,
                                       next.shown, released, releasedFiles, built, progress);
        if (walked) {
            state->resetUntouchedMarks();
            generation.dropTakenOver();
            baseline.reset();
        }
    }
    if (walked) {
        prepareFirstSealKeys(*project, context, ids, codes, [&](const QString &id) {
            return built.contains(id) || (changed && !changed->contains(id));
        });
        for (const QString &id : ids) {
            if (generation.isStopped())
                return false;
            if (built.contains(id))
                continue;
            const bool known = changed && !changed->contains(id);
            if ((known && replayPage(generation, context, id, codes))
                || buildPage(generation, *project, context, id, codes, next.shown))
                emit generation.progressBarValueChanged(++progress);
        }
    }
    if (generation.isStopped())
        return false;
    tellUnlinkedLanguages(generation, *project, context);

    const PublicationRequest &request = requestOf(generation);
    if (PageFootprints *footprints = generation.footprints())
        footprints->forgetSearchIndexParts(generation.outputFolder(), context.pagesWritten);
    if (context.searchBoxGenerated)
        SearchIndexWriter::update(generation, *project, pages);
    SiteGlobalSettingsWriter::update(generation, *project, ShopValuesOfSettings::shopValues(*project));
    for (const QString &name : project->elementNames()) {
        SiteDataFile *element = project->element(name);
        if (!element)
            continue;
        if (name == QLatin1String("market_print_form_php"))
            updatePrintForm(generation, *project, *element, context.shopGenerated);
        else
            element->update(request, &generation);
    }
    // The shop's linked files are part of the site too, but for those of
    // its bank script, which go to the private folder.
    if (context.shopGenerated)
        BankScriptFiles::write(generation, *project);
    if (MarketSettings *shop = MarketSettings::instance(project)) {
        ProjectVisitor visitor(ProjectVisitor::CollectFileLinks);
        MarketSettings published = *shop;
        for (HyperLink &link : published.bankScriptAttachedFiles)
            link = HyperLink();
        published.registerResources(&visitor);
        for (const QString &name : visitor.results()) {
            if (SynchroElement::isAcceptableName(name))
                generation.addGeneratedFile(userFilesPrefix() + name);
        }
    }

    emit generation.generalInformations(SiteBuildTexts::tr("general_info_build_images"));
    QString unsynced;
    const int images = buildImages(generation, *project, context, unsynced);
    generation.setSiteSize(0);
    generation.confirmPending();
    if (state && !walked) {
        checkBuiltRecords(generation, *baseline, built, codes);
        forgetUnnamed(generation, *baseline, released);
    }
    qint64 filesSize = baseline ? baseline->filesSize : 0;
    if (!generation.hasTakenOverFiles()
        || !measureAndCleanListed(generation, *project, lastFiles,
                                  settleTakenOverFiles(generation, *baseline, releasedFiles), filesSize))
        measureAndClean(generation, *project, lastFiles, filesSize);
    // A file counts as written only once the disk holds it: until then the
    // build recorded in its state files a write-back error may have lost.
    // Such a build fails as a stopped one does, keeping nothing, so that
    // the next build starts from the state as it was before and writes
    // those files again.
    if (unsynced.isEmpty())
        syncOnce.finish(&unsynced);
    if (!unsynced.isEmpty()) {
        const QString text = SiteBuildTexts::tr("The files of the site may not be on the disk (%1). Check the disk "
                                                "and the output folder, then publish again.")
                                 .arg(unsynced);
        generation.setFailure(text);
        emit generation.consoleInformations(text);
        return false;
    }
    // Kept even when some files could not be written: the state records
    // none of them, so the next build finds a failed page's record no longer
    // holding (or gone) and builds that page again, and retries every other
    // file as it always does. Refusing it here would make one missing file
    // (a runtime file the installation lacks, a picture that cannot be read)
    // cost every later build a walk of the whole site.
    if (PageFootprints *records = generation.footprints(); records && !generation.isStopped()) {
        records->keepDrawn(generation.outputFolder(), lastBuildName, key, next.text());
        BuildBaseline kept = walked ? records->baselineOf(generation.outputFolder(), ids, codes,
                                                          PageGenerator::footprintName)
                                    : std::move(*baseline);
        keepSiteElements(generation, kept, walked);
        keepSiteFiles(generation, kept, filesSize);
        kept.moment = moment;
        kept.ids = ids;
        records->keepBaseline(generation.outputFolder(), std::move(kept));
    }

    emit generation.consoleInformations(
        SiteBuildTexts::tr("Web site %1 files + %2 images (size=%3)")
            .arg(generation.resourceCount())
            .arg(images)
            .arg(FileSystemUtil::sizeToString(generation.siteSize())));
    return true;
}

bool SiteBuild::generatePage(ProjectGeneration &generation, GenerationStream &stream,
                             SitePage &page)
{
    auto *data = dynamic_cast<WebPageData *>(&page);
    WebProject *project = projectOf(generation);
    if (!data || !project)
        return true;
    PageGenerator generator(*project, *data);
    bool unchanged = false;
    generator.generate(stream, &unchanged);
    if (!unchanged && stream.context())
        stream.context()->pagesWritten.insert(data->id());
    return true;
}

void installSiteBuild()
{
    SiteBuildDriver::install(std::make_unique<SiteBuild>());
}
