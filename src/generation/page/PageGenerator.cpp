/*
 * Writes one page of the site in one language: the player page with its data file, the HTML page,
 * or both, depending on the renderings the project has. generate() names the files, replays the
 * last build's record or compares stamps, then runs writeWrapper() and confirms or fails what was
 * written. An unchanged page still goes through writeWrapper(), with the stream disabled, so that
 * its resources are reported to the build. Template and footer pages are handled by nested
 * generators, which carry the set of pages already being walked so that a cycle ends. A protected
 * page takes its key while the head is written, seals its linked files with it, and is sealed as a
 * whole at the end by sealProtectedPage().
 */
#include "generation/page/PageGenerator.h"

#include "core/crypto/PasswordSeal.h"
#include "generation/page/GeneratedPageMark.h"
#include "generation/page/ProtectedPageShell.h"
#include "core/installation/InstallationData.h"
#include "core/installation/VersionInfo.h"
#include "core/locale/Translators.h"
#include "core/web/HtmlText.h"
#include "core/web/JsText.h"
#include "model/background/PageProperties.h"
#include "model/color/TmsrlColor.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ImageBuildOptions.h"
#include "model/generation/PageSealing.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/PublishedLanguage.h"
#include "model/index/ElementReference.h"
#include "model/language/LanguageDependantDataPage.h"
#include "model/language/ProjectLanguages.h"
#include "model/link/HyperLink.h"
#include "model/sitedata/SearchIndex.h"
#include "model/sitedata/SiteGlobalSettingsFile.h"
#include "model/sitedata/UsedFonts.h"
#include "model/sync/ModificationStamp.h"
#include "model/sync/SynchroElement.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/FaviconOutput.h"
#include "project/settings/ProjectGeneralSettings.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QStringBuilder>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// "Page news: Frame 1a2b" for the build log: the kind without its class
// prefix and the component's id.
QString componentLabel(const TmsrlDataGeneric &component, const QString &pageName)
{
    // The prefix "TmsrlData" is 9 characters long, so a class TmsrlDataFrame is shown as "Frame";
    // a class name without the prefix is shown whole. The view points into 'kind', which must
    // therefore stay alive until the label is joined.
    const QString kind = component.className();
    const QStringView shown = kind.startsWith(QLatin1String("TmsrlData")) ? QStringView(kind).mid(9) : QStringView(kind);
    return QStringLiteral("Page ") % pageName % QStringLiteral(": ") % shown % QLatin1Char(' ') % component.unid();
}

// How many stars pad the page's opening comment: the first draw of a
// generator seeded with the second. Seeding costs more than the rest of the
// head, and a build writes many pages within one second: the last draw is
// kept (it depends on the seed alone).
int paddingStarCount(quint32 seed)
{
    // The count starts at -1, which no draw can give, so that a first call with seed 0 is not
    // taken for a remembered one. Being per thread, the pair needs no lock.
    thread_local quint32 lastSeed = 0;
    thread_local int lastCount = -1;
    if (lastCount < 0 || seed != lastSeed) {
        QRandomGenerator random{ seed };
        // The remainder leaves 0 to 34 stars.
        lastCount = int(random.generate() % 35);
        lastSeed = seed;
    }
    return lastCount;
}

const QString flashCabinet =
    QStringLiteral("http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,0,0");
const QString flashDownload = QStringLiteral("http://www.adobe.com/go/getflashplayer");

// One of the site's texts (title, description, keywords) for a file of a
// page. A page that is not multilingual has no data language, yet each of its
// files is read in one of the site's languages: the site's text of that
// language serves it, and the text kept without a language (typed before the
// site had languages) only where that language has none.
QString siteText(QString (ProjectGeneralSettings::*text)(const QString &) const,
                 const ProjectGeneralSettings &settings, const GenerationStream &stream)
{
    // With a data language the site's text of that language is returned even when empty, and
    // finding a substitute is left to the caller. Without one, a file read in "fr" gets the French
    // text, and the text stored under the empty language code if the French one is empty.
    if (!stream.dataLanguage().isEmpty())
        return (settings.*text)(stream.dataLanguage());
    const QString ofFile = (settings.*text)(stream.fileLanguage());
    return ofFile.isEmpty() ? (settings.*text)(QString()) : ofFile;
}

// A title the page publishes: 'title' as the page and site settings give it,
// else the site's name. A page without a title in any form (the first site
// of a newcomer has neither a page title nor a default one) would show a
// blank tab, bookmark and search result; the visitor rather reads the site
// named as its maker named it, and the build log tells where to give the
// pages a title.
QString namedTitle(const QString &title, const QString &siteName, const GenerationStream &stream)
{
    // A title made of blanks counts as missing, but a title that has something in it is returned
    // untrimmed. With no site name either, the empty title goes out as it is and nothing is
    // logged.
    if (!title.trimmed().isEmpty() || siteName.isEmpty())
        return title;
    stream.warnOnce(QStringLiteral("untitled"),
                    translateText("ProjectGeneration",
                                  "The site has no default page title: pages without a title of their own are "
                                  "published with the site's name, \"%1\", as their title (Site properties)")
                        .arg(siteName));
    return siteName;
}

// The line declaring the site's icon. A site without one says it has none:
// a browser otherwise asks every site for "favicon.ico", and the visitor's
// first request of each page ends in "not found".
QString iconLink(const ProjectGeneralSettings &settings, const GenerationStream &stream)
{
    // The address "data:," is an empty inline resource, so the browser has its answer without a
    // request.
    if (!settings.imgFavicon.hasRef())
        return QStringLiteral("<link rel=\"icon\" href=\"data:,\" >");
    return QStringLiteral("<link rel=\"SHORTCUT ICON\" href=\"%1\" >")
        .arg(htmlEntities(settings.imgFavicon.publishedUrl(&stream, true, false)));
}

QString ent1(const QString &text)
{
    return htmlEntities(text, true);
}

// A missing file gives an empty stamp rather than an error, so lists of stamps keep the same
// number of entries whether or not the site has the file.
QString stampOf(const SiteDataFile *file)
{
    return file ? file->synchroModification() : QString();
}

// Joins the name and the stamp, as in "fonts.xml?t=42": when the file changes, so does its
// address, and a copy in the browser's cache is no longer used. A missing file gives an empty
// string.
QString stampedName(const SiteDataFile *file)
{
    if (!file)
        return QString();
    return file->fileName() + QStringLiteral("?t=") + file->synchroModification();
}

// The last row of pixels the rectangle covers: top 10 and height 100 give 109. A null rectangle,
// as a page without components has, gives -1, which writeWrapper() relies on when it places the
// footer.
int bottomEdge(const QRect &rect)
{
    return rect.isNull() ? -1 : rect.top() + rect.height() - 1;
}

void listLinkedFiles(ProjectGeneration &build, WebPageData &page)
{
    // A protected page's files are sealed with it (sealLinkedFiles): their
    // clear copies are published only for the public pages that name them.
    if (page.isPasswordProtected())
        return;
    // "tamsorel_files/" + each user file the page's links point to.
    ProjectVisitor visitor(ProjectVisitor::CollectFileLinks);
    page.visit(&visitor);
    const QString prefix = OpenSite::dataFilesFolderName() + QLatin1Char('/');
    for (const QString &name : visitor.results()) {
        if (SynchroElement::isAcceptableName(name))
            build.addGeneratedFile(prefix + name);
    }
}

// The user files a protected page names (documents its links open, its
// videos, sounds and movies) are published as its pictures are: sealed with
// the key of the language being written, under a name that tells nothing,
// listed for the page's runtime, which opens them after the password.
void sealLinkedFiles(ProjectGeneration &build, WebPageData &page, PageSealing &sealing, const QString &filesFolder)
{
    // The same walk as for a public page, but here each accepted name leads to a sealed copy
    // instead of an entry for the clear file.
    ProjectVisitor visitor(ProjectVisitor::CollectFileLinks);
    page.visit(&visitor);
    const QString prefix = OpenSite::dataFilesFolderName() + QLatin1Char('/');
    for (const QString &name : visitor.results()) {
        if (!SynchroElement::isAcceptableName(name))
            continue;
        // The sealed name is asked for before the unchanged test below, so the sealing learns of
        // the file even when its copy does not have to be made again.
        const QString sealed = sealing.sealedName(prefix + name);
        const QFileInfo source(filesFolder + name);
        ModificationStamp stamp(sealed);
        // The stamp is made of the source's size and its modification time in milliseconds, such
        // as "2048-1700000000000". Replacing the source or saving it again changes one of the two,
        // and the copy is then sealed anew.
        stamp.setStamp(QString::number(source.size()) + QLatin1Char('-')
                       + QString::number(source.lastModified().toMSecsSinceEpoch()));
        if (build.isFileUnchanged(stamp))
            continue;
        // The file is reported before the work starts, then either confirmed or failed, so the
        // build is told the outcome in both cases. A failed file is also taken off the generated
        // list.
        build.reportResource(sealed, false);
        if (PageSealing::sealCopy(sealing.key(), source.filePath(), build.outputPath(sealed))) {
            build.confirmWritten(sealed);
        } else {
            // Never left in clear: a failed seal leaves nothing under its name.
            QFile::remove(build.outputPath(sealed));
            build.reportFailed(sealed, false);
            build.removeGeneratedFile(sealed);
        }
    }
}

} // namespace

// Starts with nothing visited: this is the form for a page built for itself. The other constructor
// serves template and footer pages reached from it.
PageGenerator::PageGenerator(WebProject &project, WebPageData &page)
    : PageGenerator(project, page, {})
{
}

// Takes the set by value, so a nested generator extends its own copy and the caller's is
// untouched. If page A has footer B, and B names A as its footer, B's generator already holds A
// and footerOf() stops there.
PageGenerator::PageGenerator(WebProject &project, WebPageData &page,
                             QSet<const WebPageData *> visited)
    : m_project(project)
    , m_page(page)
    , m_visited(std::move(visited))
{
    // The page itself is in the set from the start. A set of size 1 therefore means the page is
    // being built for itself, a test generate() and writeWrapper() use to leave footprints and
    // linked files to the outermost page.
    m_visited.insert(&page);
}

// For words a visitor reads, in the message language of the stream. Build log messages go through
// translateText() instead, which is not given the page's language.
QString PageGenerator::text(const GenerationStream &stream, const char *context,
                            const char *source) const
{
    return translateForLanguage(context, source, stream.messageLanguage());
}

// Tries the cheapest way first: replay the last build's record, else compare stamps, else write
// the files. 'unchangedOut' may be null; it is set on a replay and after the stamp test, and left
// as it was when the stream belongs to no build.
void PageGenerator::generate(GenerationStream &stream, bool *unchangedOut)
{
    ProjectGeneration *build = stream.generation();
    if (!build)
        return;
    const QString language = stream.fileLanguage();
    const QString flashName = m_page.publishedFlashFileName(language);
    const QString dataName = WebPageData::dataFileName(flashName);
    const QString htmlName = m_page.publishedHtmlFileName(language);
    const bool flash = m_project.hasFlashRendering();
    const bool html = m_project.hasHtmlRendering();
    bool unchanged = false;
    // Keys whose files this language writes: recorded once they are written.
    QStringList written;

    // The page's files also show what other files give them: the template's
    // and footer page's components, the stamps and versions of the site-wide
    // files and runtime scripts they load. Any of those changing makes the
    // page's files change, as a full build would write them.
    const QString dependencies = dependencyStamp(stream);
    // Joins a reference's own stamp and the digest of what the page takes from elsewhere, as in
    // "42+9f3a…", so that a change on either side makes the stamp differ from the published one.
    const auto withDependencies = [&dependencies](const QString &stamp) {
        return dependencies.isEmpty() ? stamp : stamp + QLatin1Char('+') + dependencies;
    };

    // A page whose files and everything they take from elsewhere are as the
    // last build into this folder left them gives the build that build's
    // record instead of walking its components again. Template and footer
    // pages walked for another page are part of that page's record.
    PageFootprints *footprints = m_visited.size() == 1 ? build->footprints() : nullptr;
    // Each language of a page has its own record, since its files, texts and visible components
    // can differ.
    const QString footprintPage = footprintName(m_page.id(), language);
    QString footprintKey;
    if (footprints) {
        const GenerationTarget &target = build->target();
        // The key gathers what can alter the output: names, stamps, languages, encoding, settings,
        // build and login. The switches are packed as bits, player 1, HTML 2, compression 4,
        // preview 8, several languages 16: a compressed, multilingual HTML site gives 2 + 4 + 16 =
        // 22. A new setting that changes the written files without changing a stamp has to be
        // added here, or an outdated record would be replayed.
        footprintKey = QStringList{flashName, dataName, htmlName,
                                   withDependencies(m_page.pageReference().synchroModification()),
                                   withDependencies(m_page.htmlReference().synchroModification()),
                                   stream.dataLanguage(), stream.messageLanguage(),
                                   m_project.generalSettings().htmlPageEncoding,
                                   QString::number(int(flash) | int(html) << 1 | int(target.compressData) << 2
                                                   | int(target.preview) << 3
                                                   | int(m_project.languages().isMultilanguage()) << 4),
                                   build->buildId(), target.login}
                           .join(QLatin1Char('\n'));
        const std::optional<PageFootprint> kept = footprints->find(build->outputFolder(), footprintPage);
        // The order matters: replayFootprint() acts on the build, so it is tried only once the key
        // matches. If it refuses, the page is walked as though there had been no record.
        if (kept && kept->key == footprintKey && build->replayFootprint(*kept)) {
            // A replay skips the components, so what their walk would have told the stream and the
            // context, the kinds in use and the presence of a search box, is restored from the
            // record.
            for (const QString &kind : kept->kinds)
                stream.markKindUsed(kind);
            if (kept->searchBox && stream.context())
                stream.context()->searchBoxGenerated = true;
            if (unchangedOut)
                *unchangedOut = true;
            return;
        }
        // Opens the recording that keepFootprint() finishes. From here on each way out of this
        // method has to call keepFootprint(), including any new early return.
        build->startFootprint(footprintKey);
    }
    if (m_visited.size() == 1)
        listLinkedFiles(*build, m_page);
    // Whether this page writes a search box, whatever pages before it did.
    const bool searchBoxBefore = stream.context() && stream.context()->searchBoxGenerated;
    // The flag is cleared so that after the walk it speaks of this page alone; keepFootprint()
    // then puts the earlier value back. If a previous page had a search box and this one has none,
    // the record gets false and the context returns to true.
    if (footprints && stream.context())
        stream.context()->searchBoxGenerated = false;
    // Ends the recording and stores or drops it. The shared search box flag is restored first,
    // since that is due even when the record is thrown away.
    const auto keepFootprint = [&](bool walked) {
        if (!footprints)
            return;
        const bool searchBox = stream.context() && stream.context()->searchBoxGenerated;
        if (stream.context())
            stream.context()->searchBoxGenerated = searchBox || searchBoxBefore;
        PageFootprint footprint = build->finishFootprint();
        // A page that failed, or whose record cannot be replayed, loses the record it had, so that
        // the next build walks it again instead of trusting an older state.
        if (!walked || !footprint.replayable) {
            footprints->forget(build->outputFolder(), footprintPage);
            return;
        }
        // These two are not part of what finishFootprint() returned being checked above; they are
        // added here for the replay branch, which reads them back.
        footprint.searchBox = searchBox;
        footprint.kinds = stream.usedKinds();
        footprints->store(build->outputFolder(), footprintPage, std::move(footprint));
    };
    // The references are copied before they receive the combined stamps and published names, so
    // the page's own references keep their plain stamps. The data file is compared by the page's
    // stamp too, since the two files are written together.
    if (flash) {
        ElementReference pageCopy = m_page.pageReference();
        pageCopy.setSynchroModification(withDependencies(m_page.pageReference().synchroModification()));
        pageCopy.setSynchroPublication(flashName);
        ElementReference dataCopy = m_page.dataReference();
        dataCopy.setSynchroModification(withDependencies(m_page.pageReference().synchroModification()));
        dataCopy.setSynchroPublication(dataName);
        unchanged = build->isElementUnchanged(&stream, pageCopy);
        build->reportResource(flashName, unchanged);
        // The answer is dropped on purpose: the data file follows the page's verdict, and is
        // reported with it on the next line.
        build->isElementUnchanged(&stream, dataCopy);
        build->reportResource(dataName, unchanged);
        written << flashName << dataName;
    }
    if (html) {
        ElementReference htmlCopy = m_page.htmlReference();
        htmlCopy.setSynchroModification(withDependencies(m_page.htmlReference().synchroModification()));
        htmlCopy.setSynchroPublication(htmlName);
        unchanged = build->isElementUnchanged(&stream, htmlCopy);
        build->reportResource(htmlName, unchanged);
        written << htmlName;
    }
    // Disabling the stream makes writeWrapper() take the resourcePass() path, so an unchanged page
    // reports its resources without writing.
    stream.setEnabled(!unchanged);
    if (unchangedOut)
        *unchangedOut = unchanged;
    // Only "iso-8859-1", in any letter case, selects Latin1; an empty setting or another name
    // gives UTF-8. The choice is made before the files are opened and any text is written.
    stream.setPageEncoding(
        m_project.generalSettings().htmlPageEncoding.compare(QLatin1String("iso-8859-1"),
                                                             Qt::CaseInsensitive) == 0
            ? GenerationStream::PageEncoding::Latin1
            : GenerationStream::PageEncoding::Utf8);

    // An unchanged page opens nothing, so its published files stay as they are.
    if (!unchanged) {
        if (html)
            stream.openHtml(build->outputPath(htmlName));
        if (flash && !stream.open(build->outputPath(flashName), true)) {
            // When the player page cannot be opened the page is given up as a whole: each file of
            // this language is reported as failed and the record is forgotten.
            for (const QString &name : std::as_const(written))
                build->reportFailed(name, true);
            keepFootprint(false);
            return;
        }
    }
    writeWrapper(stream);
    // Nothing was opened, so there is nothing to close or confirm. The components were walked
    // nonetheless, which makes the record worth keeping.
    if (unchanged) {
        keepFootprint(true);
        return;
    }
    // close() stands first so that it runs even when sealing failed; with the operands the other
    // way round the short circuit would leave the files open. A failed seal then counts as a
    // failed write.
    const bool closed = stream.close() && !m_sealFailed;
    // The files succeed or fail together: a page whose HTML was written but whose data was not
    // must not be taken for published.
    for (const QString &name : std::as_const(written)) {
        if (closed)
            build->confirmWritten(name);
        else
            build->reportFailed(name, true);
    }
    keepFootprint(closed);
    if (!closed)
        emit build->consoleInformations(
            translateText("ProjectGeneration", "error building %1").arg(written.join(QStringLiteral(", "))));
}

// Sums up in one short text the other pages and site-wide files this page draws on. generate()
// appends it to the page's stamps, so anything the page starts to take from elsewhere has to be
// added here for the page to be rebuilt when it changes.
QString PageGenerator::dependencyStamp(const GenerationStream &stream) const
{
    QStringList parts;
    // The search index's stamp is in no page (the search script asks for
    // the current index when a visitor searches): a change of the site's
    // words rebuilds no page for it.
    const auto addPage = [&parts](WebPageData *page) {
        // A missing page still adds an empty entry, so the entries that follow keep their place
        // and two different situations do not join to the same text.
        if (!page) {
            parts << QString();
            return;
        }
        parts << page->id() + QLatin1Char(':') + page->pageReference().synchroModification() + QLatin1Char(':')
                     + page->htmlReference().synchroModification();
    };
    // A template already being walked is entered as missing, as visibleComponents() leaves its
    // components out in the same case.
    WebPageData *templatePage = m_page.templatePage();
    addPage(templatePage && !m_visited.contains(templatePage) ? templatePage : nullptr);
    addPage(footerOf(effectivePageProperties(stream)));
    // With a template, the footer in use comes from the template's properties, yet contentRect()
    // measures the footer named in the page's own. Both can alter the files, so both are entered.
    if (!m_page.pageProperties().templateName().isEmpty())
        addPage(footerOf(m_page.pageProperties()));
    parts << siteFilesStamp(m_project);
    // Only the first 16 hexadecimal digits, 64 bits of the digest, are kept: the value tells a
    // changed state from an unchanged one and protects nothing.
    const QByteArray digest =
        QCryptographicHash::hash(parts.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toHex().left(16));
}

// The line feed keeps the page id and the language apart in the joined name.
QString PageGenerator::footprintName(const QString &pageId, const QString &language)
{
    return pageId + QLatin1Char('\n') + language;
}

// The stamps of the files shared by the whole site, in a fixed order, since dependencyStamp()
// hashes them as one text.
QStringList PageGenerator::siteFilesStamp(WebProject &project)
{
    // The font library is named only by the player's page: a new letter
    // typed in an HTML site rebuilds no page for it.
    QStringList parts;
    // The settings, fonts and messages keep their three places even when a file is missing or, for
    // the fonts, when the site has no player version: the entry is then empty.
    parts << stampOf(project.siteGlobalSettings())
          << (project.hasFlashRendering() ? stampOf(project.usedFonts()) : QString())
          << stampOf(project.element(QStringLiteral("common_message_container")));
    // Published name and stamp of each library file, so that a new version of one runtime script
    // makes the pages that load the scripts be written again.
    if (const WebLibraries *libraries = project.webLibraries()) {
        for (const ResourceReference &entry : libraries->entries())
            parts << entry.synchroPublication() + QLatin1Char(':') + entry.synchroModification();
    }
    // Every page is written in the site's encoding. Named only when it is
    // not the usual one, so that the pages of a site in UTF-8 keep the
    // stamps they were published with.
    const QString &encoding = project.generalSettings().htmlPageEncoding;
    if (!encoding.isEmpty() && encoding.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) != 0)
        parts << QStringLiteral("encoding:") + encoding.toLower();
    return parts;
}

// Null when the page has no footer, is its own footer, names a page that cannot be found, or names
// one already being walked. Callers may therefore start a nested generator on the result without
// testing for cycles themselves.
WebPageData *PageGenerator::footerOf(const PageProperties &properties) const
{
    if (!properties.hasPageFooter() || properties.pageFooter() == m_page.id())
        return nullptr;
    WebPageData *footer = m_project.page(properties.pageFooter(), true);
    if (!footer || m_visited.contains(footer))
        return nullptr;
    return footer;
}

// With a template, the template's properties replace the page's own altogether: background,
// workspace and footer. The page's own are used when it has no template, is its own template, or
// the template cannot be found. Only one step is taken; a template named by the template is not
// looked up here.
const PageProperties &PageGenerator::effectivePageProperties(const GenerationStream &) const
{
    const PageProperties &own = m_page.pageProperties();
    if (own.templateName().isEmpty() || own.templateName() == m_page.id())
        return own;
    WebPageData *templatePage = m_project.page(own.templateName(), true);
    return templatePage ? templatePage->pageProperties() : own;
}

// The components to write, the page's own first and the template's after them, marked as
// inherited. writeComponents() and contentRect() share this list, so what is measured is what is
// written.
QList<PageGenerator::Visible> PageGenerator::visibleComponents(const GenerationStream &stream) const
{
    QList<Visible> list;
    // A page that is not multilingual shows its components in each language. The question is put
    // to the page that owns the component, so a template can hide one in a language even if the
    // page using it is not multilingual.
    const auto shown = [&stream](TmsrlDataGeneric *component, const WebPageData &owner) {
        return !owner.isMultilanguage() || component->isShownInLanguage(&owner, stream.fileLanguage());
    };
    for (TmsrlDataGeneric *component : m_page.componentsToGenerate(stream.generation())) {
        if (shown(component, m_page))
            list.append({component, false});
    }
    WebPageData *templatePage = m_page.templatePage();
    if (templatePage && !m_visited.contains(templatePage)) {
        for (TmsrlDataGeneric *component : templatePage->componentsToGenerate(stream.generation())) {
            if (shown(component, *templatePage))
                list.append({component, true});
        }
    }
    return list;
}

// The language in which texts of a template or footer page are read while this page is written. In
// a multilingual site a page that is not multilingual is read with an empty language. If it is
// multilingual but this page is not, the project's message language is used; if both are, the
// stream's.
QString PageGenerator::relatedDataLanguage(const WebPageData &other,
                                           const GenerationStream &stream) const
{
    if (!m_project.languages().isMultilanguage())
        return stream.dataLanguage();
    if (!other.multilanguageSupport().isEnabled())
        return QString();
    if (!m_page.multilanguageSupport().isEnabled())
        return m_project.messageLanguage();
    return stream.dataLanguage();
}

// Writes the components in every form the project has. 'rect' may be null; otherwise it receives
// the union of their bounds, and keeps its value when the page is under construction, the stream
// is disabled or the list is empty.
void PageGenerator::writeComponents(GenerationStream &stream, int zBase, QRect *rect)
{
    if (m_page.isUnderConstruction(&stream))
        return;
    const QString dataLanguage = stream.dataLanguage();
    const QString fileLanguage = stream.fileLanguage();
    // The template's language is worked out once, before the loop, because writeOne() changes the
    // stream's languages and relatedDataLanguage() reads them.
    QString templateLanguage = dataLanguage;
    if (WebPageData *templatePage = m_page.templatePage())
        templateLanguage = relatedDataLanguage(*templatePage, stream);
    const bool flash = m_project.hasFlashRendering();
    const bool html = m_project.hasHtmlRendering();
    const QList<Visible> list = visibleComponents(stream);

    // Writes one component in the language of the page that owns it. The label and languages are
    // put back afterwards in each case, so that one inherited component does not change how the
    // next one is read.
    const auto writeOne = [&](const Visible &item, int z) {
        if (item.inherited)
            stream.setLanguages(templateLanguage, fileLanguage);
        stream.setComponentLabel(componentLabel(*item.component, stream.pageName()));
        if (const GenerationContext *context = stream.context())
            PublishedLanguage::tellModelTexts(stream, context->modelTexts.leftInModel(*item.component),
                                              context->modelTexts.textsLeft(*item.component), stream.logLabel());
        if (flash)
            item.component->writeDataXml(&stream, z);
        if (html)
            item.component->writeHtml(&stream, z);
        stream.setComponentLabel(QString());
        stream.setLanguages(dataLanguage, fileLanguage);
    };

    // On a disabled stream the components are still called, so that they can report the images and
    // kinds they use. Positions do not matter then: z is given as -1 and the bounds are not
    // computed.
    if (!stream.isEnabled()) {
        for (const Visible &item : list) {
            stream.markKindUsed(item.component->className());
            writeOne(item, -1);
        }
        return;
    }
    // Depths and bounds are gathered for the whole list before the first component is written, in
    // the same order as the list, so that zs.at(i) belongs to list.at(i).
    QList<int> zs;
    bool first = true;
    for (const Visible &item : list) {
        stream.markKindUsed(item.component->className());
        const QRect bounds = item.component->boundingRect();
        // Stacks the page above its template, and the footer above both. A component with z 5 gets
        // 5 from the template and 10005 from the page; in a footer, written with a base of 10000,
        // it gets 20005. This holds as long as a component's own z stays below 10000.
        zs.append(zBase + item.component->geometry().z + (item.inherited ? 0 : 10000));
        // The first bounds replace what the caller passed in, so the result does not depend on the
        // initial value of 'rect'.
        if (rect) {
            *rect = first ? bounds : rect->united(bounds);
            first = false;
        }
    }
    for (qsizetype i = 0; i < list.size(); ++i)
        writeOne(list.at(i), zs.at(i));
}

// The area taken by the visible components with the footer below them. A page of 800 by 600 and a
// footer of 900 by 100 give 900 by 700: the wider of the two widths, the sum of the heights. The
// top left corner stays that of the page's components.
QRect PageGenerator::contentRect(const GenerationStream &stream) const
{
    QRect rect;
    bool first = true;
    for (const Visible &item : visibleComponents(stream)) {
        const QRect bounds = item.component->boundingRect();
        rect = first ? bounds : rect.united(bounds);
        first = false;
    }
    // The footer is the one in the page's own properties, not in the template's. Its nested
    // generator adds the footer's own footer in turn, and the visited set ends the chain.
    if (WebPageData *footer = footerOf(m_page.pageProperties())) {
        const QRect footerRect = PageGenerator(m_project, *footer, m_visited).contentRect(stream);
        rect.setWidth(std::max(rect.width(), footerRect.width()));
        rect.setHeight(rect.height() + footerRect.height());
    }
    return rect;
}

// Tells whether something on the page needs HTML over the movie. It stops at the first such
// component, looking at the page, then the template, then the footer. writeWrapper() chooses the
// movie's window mode by the answer.
bool PageGenerator::hasHtmlComponents(const GenerationStream &stream) const
{
    for (TmsrlDataGeneric *component : m_page.componentsToGenerate(stream.generation())) {
        const bool shown = !m_page.isMultilanguage()
                           || component->isShownInLanguage(&m_page, stream.fileLanguage());
        if (shown && component->needsHtmlLayer())
            return true;
    }
    WebPageData *templatePage = m_page.templatePage();
    // The nested call looks at more than the template's own components: it follows that page's
    // template and footer too.
    if (templatePage && !m_visited.contains(templatePage)
        && PageGenerator(m_project, *templatePage, m_visited).hasHtmlComponents(stream))
        return true;
    // Follows the rule of the written page: with a template, the footer is the template's.
    const PageProperties &footerSource =
        templatePage ? templatePage->pageProperties() : m_page.pageProperties();
    if (WebPageData *footer = footerOf(footerSource))
        return PageGenerator(m_project, *footer, m_visited).hasHtmlComponents(stream);
    return false;
}

// Only the home page queues the icon, so the other pages do not ask for the same image again. Both
// writeWrapper() and resourcePass() call this, which covers a home page that is unchanged.
void PageGenerator::queueFavicon(GenerationStream &stream)
{
    if (m_project.context().homePageId() != m_page.id())
        return;
    if (ProjectGeneration *build = stream.generation()) {
        // A reference to the project's own setting, not a copy: makeFaviconOutput() works on it
        // before it is queued, and iconLink() reads the same reference for the address it writes.
        ImageReference &favicon = m_project.generalSettings().imgFavicon;
        makeFaviconOutput(favicon);
        build->queueImage(&stream, favicon, ImageBuildOptions());
    }
}

// The counterpart of writeWrapper() for an unchanged page: nothing is written, but the same
// sources of resources are visited. The style text is built and dropped because building it is
// given the stream, as it is when the page is written.
void PageGenerator::resourcePass(GenerationStream &stream)
{
    // Like the written page, this takes the template's properties when there is a template, so
    // that the background and footer visited are those the published files show.
    const PageProperties &props = effectivePageProperties(stream);
    (void)props.toCss(&stream);
    // The footer gets a full pass of its own, with its background and its own footer, under the
    // set of pages visited so far.
    if (WebPageData *footer = footerOf(props))
        PageGenerator(m_project, *footer, m_visited).resourcePass(stream);
    queueFavicon(stream);
    writeComponents(stream, 0, nullptr);
}

// The common route for lines both forms of the page have. The player page gets the line in each
// case, and the HTML buffer, to which the line feed is added here, only when the project has an
// HTML version.
void PageGenerator::writeLine(GenerationStream &stream, const QString &line)
{
    stream.writePageLine(line);
    if (m_project.hasHtmlRendering())
        stream.appendHtml(line + QLatin1Char('\n'));
}

// Opens the object that holds the data lines of the page, which writeDataFooter() closes. The
// values writeWrapper() and the components write have to come between the two calls.
void PageGenerator::writeDataHeader(GenerationStream &stream)
{
    const bool preview = stream.isPreview();
    stream.writeDataLine(QStringLiteral("<object id='WebPageData'>"));
    stream.writeBool(QStringLiteral("preview"), preview);
    // The banner is a matter of the preview alone: the flag follows it, and the text is written
    // only then.
    stream.writeBool(QStringLiteral("has_banner"), preview);
    if (preview)
        stream.writeString(QStringLiteral("banner_text"),
                           text(stream, "WebPagedata",
                                "Preview mode:you can publish this site on Internet"));
}

void PageGenerator::writeDataFooter(GenerationStream &stream)
{
    stream.writeDataLine(QStringLiteral("</object>"));
}

// Writes the part of the head that comes from settings, in both forms of the page: the site's
// custom code, then encoding, generator, title, keywords and description.
void PageGenerator::writeHead(GenerationStream &stream)
{
    const ProjectGeneralSettings &settings = m_project.generalSettings();
    // "qrichtext" is the mark Qt puts in the HTML its rich text documents produce. Code carrying
    // it is such a document and not lines for a head, so it is left out.
    const QString headCode = settings.globalHeadCode();
    if (!headCode.isEmpty() && !headCode.contains(QLatin1String("qrichtext"))) {
        writeLine(stream, QStringLiteral("<!--BEGIN CUSTOM HEAD CODE-->"));
        writeLine(stream, headCode);
        writeLine(stream, QString());
        writeLine(stream, QStringLiteral("<!--END CUSTOM HEAD CODE-->"));
    }
    // The page's own text of a language, else the site's; a language that
    // has neither is published with the main language's (and told).
    const QString language = stream.dataLanguage();
    using PageField = QString (LanguageDependantDataPage::*)() const;
    using SiteField = QString (ProjectGeneralSettings::*)(const QString &) const;
    // Gives the text of one field, with pointers to the page's and the site's getter, so that
    // title, description and keywords follow one set of rules. The inner function answers for one
    // language code, and PublishedLanguage::text() decides which codes to ask for.
    const auto published = [&](PageField pageField, SiteField siteField, const char *what) {
        const auto ofLanguage = [&](const QString &code) {
            // The cast gives null when the page has no data for the language or data of another
            // type; the site's text is then used, as it is when the page's text is empty.
            if (auto *own = dynamic_cast<LanguageDependantDataPage *>(m_page.findLanguageData(code))) {
                const QString text = (own->*pageField)();
                if (!text.isEmpty())
                    return text;
            }
            // siteText() may fall back on the file's language, which is right only for the
            // language being written. Another language asked for as a substitute gets exactly its
            // own text.
            return code == language ? siteText(siteField, settings, stream) : (settings.*siteField)(code);
        };
        return PublishedLanguage::text(
            stream, translateText("ProjectGeneration", what).arg(stream.pageName()), ofLanguage);
    };
    // QT_TRANSLATE_NOOP only marks the label for the translation files. The translation itself
    // happens in 'published', where the page's name replaces %1.
    QString title = published(&LanguageDependantDataPage::webTitle, &ProjectGeneralSettings::title,
                              QT_TRANSLATE_NOOP("ProjectGeneration", "%1, page title"));
    QString description = published(&LanguageDependantDataPage::webDescription, &ProjectGeneralSettings::description,
                                    QT_TRANSLATE_NOOP("ProjectGeneration", "%1, page description"));
    QString keywords = published(&LanguageDependantDataPage::webKeywords, &ProjectGeneralSettings::webKeywords,
                                 QT_TRANSLATE_NOOP("ProjectGeneration", "%1, page keywords"));
    // Checks two lists for texts still as the model supplied them: the page's own, announced under
    // the page's name, and the site's, announced as the site's title.
    if (const GenerationContext *context = stream.context()) {
        PublishedLanguage::tellModelTexts(stream, context->modelTexts.leftInModel(m_page.languageDataList()),
                                          context->modelTexts.textsLeft(m_page.languageDataList()),
                                          translateText("ProjectGeneration", "%1, page title").arg(stream.pageName()));
        PublishedLanguage::tellModelTexts(stream, context->modelTexts.leftInModel(settings.languageDataList()),
                                          context->modelTexts.textsLeft(settings.languageDataList()),
                                          translateText("ProjectGeneration", "The site's title"));
    }
    // Line feeds are taken out so that each value stays on the line of its tag.
    for (QString *value : {&title, &description, &keywords})
        value->remove(QLatin1Char('\n'));
    // The site's name is the last resort, after the page, the site and the substitute language
    // have been asked, so the log speaks of a missing title only when none of them has one.
    title = namedTitle(title, m_project.siteName(), stream);
    // The encoding is declared ahead of the title, so that a browser knows it before it meets text
    // with accents.
    if (!settings.htmlPageEncoding.isEmpty())
        writeLine(stream, QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=%1\">")
                              .arg(settings.htmlPageEncoding));
    const VersionInfo version = VersionInfo::installed();
    writeLine(stream, QStringLiteral("<meta name=\"generator\" content=\"Pavoline %1 (%2) \">")
                          .arg(version.versionText(), GeneratedPageMark::platform()));
    writeLine(stream, QStringLiteral("<title>%1</title>").arg(htmlEntities(title)));
    writeLine(stream, QStringLiteral("<meta name=\"keywords\" content=\"%1\">").arg(htmlEntities(keywords)));
    writeLine(stream, QStringLiteral("<meta name=\"description\" content=\"%1\">").arg(htmlEntities(description)));
}

namespace {

// The first line of a sealed page: the files sealed with it (PageSealing),
// which the page's runtime opens before it shows the page. In a comment
// that nothing in the list can close.
QByteArray sealedFilesLine(const GenerationContext *context)
{
    // Without a sealing the list is an empty object, so the line is present in either case and
    // keeps the same form for whoever reads it.
    QByteArray list = context && context->pageSealing ? context->pageSealing->listText() : QByteArray("{}");
    list.replace(">", "\\u003e");
    return "<!--pv-sealed-files " + list + "-->\n";
}

} // namespace

// Replaces both forms of a finished page by a password form holding its sealed text. The player
// page comes in as an argument and goes out as the result; the HTML page is read from the stream's
// buffer and replaced there. On failure the result and the buffer are empty and m_sealFailed is
// set, which generate() turns into failed files.
QString PageGenerator::sealProtectedPage(GenerationStream &stream, const QString &playerPage)
{
    const ProjectGeneralSettings &settings = m_project.generalSettings();
    WebLibraries *libraries = m_project.webLibraries();
    const VersionInfo version = VersionInfo::installed();
    ProtectedPageShell shell;
    // What the password form shows of the page: the site's title, in the
    // main language where this language has none, as public pages have it.
    const QString language = stream.dataLanguage();
    shell.siteTitle = PublishedLanguage::text(stream, translateText("ProjectGeneration", "The site's title"),
                                              [&](const QString &code) {
                                                  return code == language
                                                             ? siteText(&ProjectGeneralSettings::title, settings, stream)
                                                             : settings.title(code);
                                              });
    // The same cleaning and the same fallback to the site's name as in writeHead(), so the form
    // bears the title rules of a public page.
    shell.siteTitle.remove(QLatin1Char('\n'));
    shell.siteTitle = namedTitle(shell.siteTitle, m_project.siteName(), stream);
    shell.encoding = settings.htmlPageEncoding;
    shell.iconLink = iconLink(settings, stream);
    shell.generator = QStringLiteral("Pavoline %1 (%2) ").arg(version.versionText(), GeneratedPageMark::platform());
    shell.label = text(stream, "WebPagedata", "ext-message:This page is protected\nPlease type your password");
    shell.wrongPassword = text(stream, "WebPagedata", "ext-message:Password is wrong,try again");
    shell.sealScriptTag = libraries ? libraries->scriptTag(QStringLiteral("pv_page_seal.js")) : QString();
    shell.cipherScript = QStringLiteral("pv_page_cipher.js?v=")
                         + (libraries ? libraries->fileVersion(QStringLiteral("pv_page_cipher.js")) : QString());
    shell.siteMark = QString::fromLatin1(
        GeneratedPageMark::siteMark(libraries ? libraries->privateIdentifier() : QString()));
    // Obtained as in writeWrapper(), so that keys taken there and here are asked for with the same
    // text.
    const QString password = PasswordSeal::typedPassword(settings.accessPassword());
    // Each form is sealed only if the project has it; an empty HTML buffer is not sealed. With no
    // player version the method returns an empty string.
    const bool sealPlayer = m_project.hasFlashRendering();
    const bool sealPage = m_project.hasHtmlRendering() && !stream.htmlBuffer().isEmpty();
    // The input and outcome of sealing one form, kept together so that the player page's can be
    // worked on by another thread while this one works on the HTML page's.
    struct Sealing
    {
        QByteArray plain;
        // Made ahead for this build, when it asked for keys.
        std::optional<SealKey> key;
        // Valid only when 'error' is empty after run().
        SealedText seal;
        QString error;
        bool done = false;
        // Seals 'plain' with the key made ahead if there is one, which spares the slow derivation,
        // and otherwise from the password. 'done' is set first, as it tells that the attempt was
        // made and not that it succeeded.
        void run(const QString &password)
        {
            done = true;
            const bool sealed = key ? PasswordSeal::sealWithKey(*key, plain, &seal, &error)
                                    : PasswordSeal::seal(password, plain, &seal, &error);
            // The code below judges success by the error text alone, so a failure that brings no
            // message is given one. Without this it would pass for a success.
            if (!sealed && error.isEmpty())
                error = QStringLiteral("the page could not be sealed");
        }
    };
    Sealing playerSealing;
    Sealing pageSealing;
    GenerationContext *context = stream.context();
    if (context) {
        // The player page takes a key of its own from those made ahead. When none is left the
        // value is empty, and run() starts from the password.
        if (sealPlayer)
            playerSealing.key = context->sealKeys.take(password);
        // The page's files were sealed with the key taken when it began.
        if (sealPage)
            pageSealing.key = context->pageSealing ? std::optional<SealKey>(context->pageSealing->key())
                                                   : context->sealKeys.take(password);
    }
    // Both texts are converted to bytes before the thread starts, so it has no need of the stream.
    if (sealPlayer)
        playerSealing.plain = playerPage.toUtf8();
    if (sealPage)
        pageSealing.plain = sealedFilesLine(context) + stream.htmlBuffer().toUtf8();
    // Each seal derives its key from the password with a salt of its own, a
    // derivation slow on purpose: when both forms of the page are sealed
    // without a key made ahead, the player page's is made on a thread of its
    // own meanwhile, so that the build waits for one derivation, not two.
    // Only copies of the texts go to that thread, and it has ended before
    // this returns.
    std::unique_ptr<QThread> playerThread;
    if (sealPlayer && sealPage && !playerSealing.key) {
        playerThread.reset(QThread::create([&playerSealing, password] { playerSealing.run(password); }));
        // From here until wait() returns, playerSealing belongs to the other thread and must not
        // be touched. The password was copied into the lambda, the object itself is used by
        // reference.
        playerThread->start();
    }
    if (sealPage)
        pageSealing.run(password);
    // Waiting is required before the outcome is read, and also before playerSealing goes out of
    // scope.
    if (playerThread)
        playerThread->wait();
    // A thread that could not start leaves its seal to this one.
    if (sealPlayer && !playerSealing.done)
        playerSealing.run(password);
    // One error is enough to refuse both forms; the player page's is shown first. The documents
    // below are made only when neither seal failed.
    const QString error = !playerSealing.error.isEmpty() ? playerSealing.error : pageSealing.error;
    // Works on a copy of the shell, so that the mark for the player page does not carry over to
    // the HTML form.
    const auto document = [&shell](const SealedText &seal, bool player) {
        ProtectedPageShell form = shell;
        form.forPlayerPage = player;
        return form.document(seal);
    };
    QString player;
    if (sealPlayer && error.isEmpty())
        player = document(playerSealing.seal, true);
    if (sealPage && error.isEmpty())
        stream.replaceHtml(document(pageSealing.seal, false));
    // Emptying both texts here keeps the unsealed page from reaching the files, since
    // writeWrapper() writes what this method returns and the HTML comes from the same buffer.
    if (!error.isEmpty()) {
        // Nothing of the page is published in clear: its files fail.
        m_sealFailed = true;
        stream.replaceHtml(QString());
        player.clear();
        if (ProjectGeneration *build = stream.generation())
            emit build->consoleInformations(QStringLiteral("%1: %2").arg(stream.pageName(), error));
    }
    return player;
}

// Writes the whole page, interleaving the player page, the data file and the HTML page. Text goes
// straight to the player page up to the end of the head unless the page is protected; from there
// it is collected and written at the end. Much of the order is fixed by dependencies: scripts,
// styles and heights are known only once the components are written.
void PageGenerator::writeWrapper(GenerationStream &stream)
{
    // This is the path of an unchanged page: resources are reported and no text is built.
    if (!stream.isEnabled()) {
        resourcePass(stream);
        return;
    }
    ProjectGeneration *build = stream.generation();
    const bool html = m_project.hasHtmlRendering();
    const bool preview = stream.isPreview();
    const ProjectGeneralSettings &settings = m_project.generalSettings();
    const PageProperties &props = effectivePageProperties(stream);
    WebLibraries *libraries = m_project.webLibraries();
    // Both helpers give an empty string when the project has no libraries, so the lines that use
    // them need no test.
    const auto tag = [libraries](const QString &name) {
        return libraries ? libraries->scriptTag(name) : QString();
    };
    const auto fileVersion = [libraries](const QString &name) {
        return libraries ? libraries->fileVersion(name) : QString();
    };
    // Four short writers: P writes a line of the player page, Pt a piece of one without ending it,
    // H adds to the HTML page when the project has one, and B writes a line to both. Text that
    // goes to one form only has to use the matching writer.
    const auto P = [&stream](const QString &t) { stream.writePageLine(t); };
    const auto Pt = [&stream](const QString &t) { stream.writePageText(t); };
    const auto H = [&stream, html](const QString &t) {
        if (html)
            stream.appendHtml(t);
    };
    const auto B = [this, &stream](const QString &t) { writeLine(stream, t); };

    // A protected page is written whole as any page, then sealed under the
    // site's password: what is published is the password form and the sealed
    // text (sealProtectedPage).
    const bool protectedPage = m_page.isPasswordProtected();
    const QString onload = QStringLiteral("QV_onload();");
    const QString hidden;
    const bool centered = props.workspace().isCentered();
    const QString position = centered ? QStringLiteral("relative") : QStringLiteral("absolute");
    // The layer is as wide as the workspace, or as the content if that is wider: a workspace of
    // 960 with content 1100 wide gives 1100.
    const int width = std::max(props.workspace().size().width(), contentRect(stream).width());
    const QString N = preview ? QStringLiteral("0") : QStringLiteral("5");
    const QString G = preview ? QStringLiteral("0") : QStringLiteral("1");
    // The message language names script files: only a plain code is used.
    static const QRegularExpression plainCode(QStringLiteral("^[A-Za-z_-]*$"));
    // A page without a data language takes its messages in the project's message language.
    QString M = stream.dataLanguage().isEmpty() ? m_project.messageLanguage() : stream.dataLanguage();
    // A code such as "pt_BR" is kept, while one with a dot, digit or slash becomes "en", because
    // the value ends up inside the names of the message and search index scripts.
    if (!plainCode.match(M).hasMatch())
        M = QStringLiteral("en");
    const QString L = m_project.languageSuffix(stream.fileLanguage());
    const QString anchor = HyperLink::anchorPrefix();

    // Head.
    stream.setPasswordProtected(protectedPage);
    // What the page lists from here on (its pictures, its album's and
    // shop's data) is sealed with the key its HTML will be sealed with.
    if (GenerationContext *context = stream.context()) {
        // Clears what an earlier page may have left, so that a public page never finds a sealing
        // in the context.
        context->pageSealing.reset();
        if (protectedPage) {
            const QString password = PasswordSeal::typedPassword(settings.accessPassword());
            // A key made ahead is used first, and one is derived on the spot only when there is
            // none. Without a context neither happens, and sealProtectedPage() seals from the
            // password.
            std::optional<SealKey> key = context->sealKeys.take(password);
            QString error;
            if (!key)
                key = PasswordSeal::makeKey(password, PasswordSeal::defaultIterations, &error);
            if (key) {
                // The sealing has to be in the context before the components are written, since
                // what they list is sealed through it.
                context->pageSealing.emplace(std::move(*key));
                // Only the outermost page seals its linked files, in the same way as only it lists
                // them in generate().
                if (build && m_visited.size() == 1)
                    sealLinkedFiles(*build, m_page, *context->pageSealing, m_project.filesFolder());
            } else {
                // Nothing of the page is published in clear: its files fail.
                m_sealFailed = true;
                if (build)
                    emit build->consoleInformations(QStringLiteral("%1: %2").arg(stream.pageName(), error));
            }
        }
    }
    stream.setOriginOffset(QPoint(0, 0));
    // The player page's head is collected too: it is sealed with the rest.
    if (protectedPage)
        stream.setDirectWrite(false);
    // The icon is queued on this path too, because resourcePass() is not run for a page that is
    // written.
    queueFavicon(stream);
    writeDataHeader(stream);
    // The two declarations differ on purpose or not, but have an effect: the one with the address
    // of the DTD gives nearly standard layout, while the HTML page's, without it, puts browsers in
    // quirks mode.
    Pt(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">"));
    H(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"));
    if (preview && settings.previewPagesMarkedForWeb())
        B(QStringLiteral("<!-- saved from url=(0013)about:internet -->"));
    B(QStringLiteral("<html>"));
    B(QStringLiteral("<head>"));
    B(QString::fromLatin1(GeneratedPageMark::mark));
    // Which site wrote the page: a publication into a place that holds
    // another site's pages tells them from its own.
    if (const QByteArray site = GeneratedPageMark::siteMark(libraries ? libraries->privateIdentifier() : QString());
        !site.isEmpty())
        B(QString::fromLatin1(site));
    // This and the two writes after it make up a single HTML comment: the date, 0 to 34 stars, and
    // the closing mark.
    Pt(QStringLiteral("<!-- %1 ").arg(QDateTime::currentDateTime().toString(Qt::ISODate)));
    Pt(QString(paddingStarCount(quint32(QDateTime::currentSecsSinceEpoch())), QLatin1Char('*')));
    P(QStringLiteral("-->"));
    // "IE=7" asks for the standards mode of Internet Explorer 7 whatever the doctype, while
    // "IE=EmulateIE7" on the HTML page lets the doctype decide.
    P(QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=7\" >"));
    H(QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=EmulateIE7\" >\n"));
    B(iconLink(settings, stream));
    P(QStringLiteral("<script type=\"text/javascript\"  src='quorvel.js'></script>"));
    // Flash movies on the page are embedded through SWFObject.
    if (const QString swfObject = tag(QStringLiteral("pv_swfobject.js")); !swfObject.isEmpty())
        P(swfObject);
    P(QStringLiteral("<LINK rel='stylesheet' type='text/css' href='quorvel.css'>"));
    if (html) {
        H(tag(QStringLiteral("quorvel_m.js")) + QLatin1Char('\n'));
        H(QStringLiteral("<script type=\"text/javascript\">\n"));
        H(QStringLiteral("document.write(\"\\u003cscript type='text/javascript'  src='pv_site_global_settings.js?v=%1\"+urlSuffixe(%2)+\"'>\\u003c/script>\");\n")
              .arg(escapeJsString(stampOf(m_project.siteGlobalSettings())), G));
        H(QStringLiteral("</script>\n"));
        // A conditional comment is read by older versions of Internet Explorer only, the browsers
        // that lack the canvas element excanvas supplies.
        H(QStringLiteral("<!--[if IE]>%1<![endif]-->\n").arg(tag(QStringLiteral("excanvas.js"))));
    }
    // On the HTML page the handlers are written out here. The player page gets only the meta tag
    // at this point, and its call to QV_blockRightClick() further down.
    if (settings.isRightClickBlocked()) {
        B(QStringLiteral("<META HTTP-EQUIV=\"imagetoolbar\" CONTENT=\"no\">"));
        for (const char *line : {"<script type=\"text/javascript\">\n", "<!-- \n",
                                 "function disableselect(e){return false}\n",
                                 "function reEnable(){return true}\n", "//if IE4+\n",
                                 "document.onselectstart=new Function ('return false')\n",
                                 "document.oncontextmenu=new Function ('return false')\n",
                                 "//-->\n", "</script>\n"})
            H(QString::fromLatin1(line));
    }
    writeHead(stream);
    // The code is that of the page itself, even with a template, whereas the layout comes from
    // effectivePageProperties().
    B(m_page.pageProperties().headCode());
    // For a protected page the head is in the buffer, not in the file. It is taken before the next
    // call starts collecting the body, and the two are joined again ahead of sealing.
    const QString playerHead = protectedPage ? stream.pageBuffer() : QString();
    stream.setDirectWrite(false);
    if (html) {
        if (protectedPage)
            H(QStringLiteral("<meta name=\"robots\" content=\"noindex\">\n"));
        // A placeholder: the styles are known only after the components have been written, and
        // replaceInHtml() puts them here near the end.
        H(QStringLiteral("$CSS_DECLARATION$"));
        H(QStringLiteral("<script type=\"text/javascript\">\n"));
        H(QStringLiteral("if (isMobileWithoutFlash()==false)\n"));
        H(QStringLiteral("document.write(\"\\u003cscript type='text/javascript'  src='pv_swfobject.js'>\\u003c/script>\");\n"));
        H(QStringLiteral("</script>\n"));
    }
    B(QStringLiteral("</head>"));

    // Body.
    const QString pageStyle = props.toCss(&stream);
    // This opens the style attribute and leaves it open. The page's own CSS is appended to it, and
    // the writes after that close both the attribute and the tag, so the three pieces must stay in
    // this order.
    const QString margins =
        QStringLiteral("style=\"margin-left:0px;margin-top:0px;margin-right:0px;margin-bottom:0px;");
    Pt(QStringLiteral("<BODY ondblclick='return qv_ondblclick(event)' onkeydown='return qv_onkeydown(event)' onkeypress='return qv_onkeypress(event)' onload=\"%1\" ").arg(onload));
    Pt(margins);
    Pt(pageStyle);
    P(QStringLiteral("\">"));
    H(QStringLiteral("<BODY onload=\"%1\" ondblclick='return PV_ondblclick(event)' onkeydown='return PV_onkeydown(event)' onkeypress='return PV_onkeypress(event)' ").arg(onload));
    H(margins);
    H(pageStyle);
    H(QStringLiteral("\">\n"));
    H(QStringLiteral("<div id='pv-dialog-container' style='position:absolute;z-index:52000;'></div>"));
    // The wrapper opened here is closed further down under the same condition; changing one
    // without the other would unbalance the page.
    if (centered) {
        const QString div = QStringLiteral("<div id='html-centered' style='position:relative;width:100%;z-index:200;' align=center>");
        P(div);
        H(div);
    }
    const QString globalLayer = QStringLiteral("<div id='qv-global-layer' style='position:relative;z-index:200;top:0px;width:%1px;%2;text-align:left;'>")
                                    .arg(width)
                                    .arg(hidden);
    Pt(globalLayer);
    H(globalLayer);
    // The target of links to the top of the page. Its counterpart for the bottom is written once
    // the height is known.
    B(QStringLiteral("<div style=\"position:absolute;top:1px;left:0px;width:1px;height:1px;\"><a name=\"%1top\">&nbsp;</a></div>").arg(anchor));
    // This layer lies inside the global one, so its depth competes with the components there:
    // 51000 is above the 10000 and 20000 from which those of the page and the footer start.
    H(QStringLiteral("<div id='dynmenu-container' style='position:absolute;z-index:51000;'></div>"));
    stream.setOriginOffset(QPoint(0, 0));
    // writeComponents() makes the same test and writes nothing for such a page. The HTML page gets
    // a notice and a link to the index instead, and the footer is left out below.
    const bool underConstruction = m_page.isUnderConstruction(&stream);
    if (html && underConstruction) {
        H(QStringLiteral("<div style='width:100%;text-align:center;'><br><br>"));
        H(ent1(text(stream, "WebCommonMessages", "Page Under construction")));
        H(QStringLiteral("<br><br><a href='index.html'>%1</a>").arg(ent1(text(stream, "WebCommonMessages", "Go back to index"))));
        H(QStringLiteral("</div>"));
    }
    // Remembers where the components' data begins, so that it can be cut off again for a protected
    // page.
    const qsizetype componentData = stream.dataBuffer().size();
    QRect pageRect;
    writeComponents(stream, 0, &pageRect);
    const int pageBottom = bottomEdge(pageRect);
    // The footer starts at the bottom of the content, but never above 200. Content from 0 with
    // height 650 ends at 649, and a footer 80 high then brings the height to 649 + 79 = 728. A
    // page without components has a bottom of -1, so its footer starts at 200.
    const int footerTop = pageBottom > 200 ? pageBottom : 200;
    int height = footerTop;
    // The footer is written through the stream of this page: its positions are shifted down by the
    // offset, its texts are read in its own data language, and the base of 10000 lifts it above
    // the page's components. The page's languages are put back afterwards for the lines still to
    // come.
    if (WebPageData *footer = footerOf(props)) {
        const QString dataLanguage = stream.dataLanguage();
        const QString fileLanguage = stream.fileLanguage();
        stream.setOriginOffset(QPoint(0, footerTop));
        stream.setLanguages(relatedDataLanguage(*footer, stream), fileLanguage);
        QRect footerRect;
        if (!underConstruction)
            PageGenerator(m_project, *footer, m_visited).writeComponents(stream, 10000, &footerRect);
        height = footerTop + bottomEdge(footerRect);
        stream.setLanguages(dataLanguage, fileLanguage);
    }
    // Takes back the data lines of the components and the footer. The page-level lines come later
    // and are therefore kept.
    if (protectedPage)
        stream.dropDataFrom(componentData);
    // These flags can be read only now, since kinds are marked while the page's and the footer's
    // components are written. They decide which scripts and start-up calls the HTML page gets.
    const bool album = html && stream.isKindUsed(QStringLiteral("TmsrlDataPhotoAlbum"));
    const bool menu = html && stream.isKindUsed(QStringLiteral("TmsrlDataDynMenu"));
    const bool blog = html && stream.isKindUsed(QStringLiteral("BLOG"));
    const bool search = html && stream.isKindUsed(QStringLiteral("TmsrlDataSearchEngine"));
    const bool shop = html && (stream.isKindUsed(QStringLiteral("TmsrlDataMarketPlace"))
                               || stream.isKindUsed(QStringLiteral("EMARKET")));
    P(QStringLiteral("<div style='position:absolute;top:0px;z-index:0;display:none;'>"));
    P(stream.hiddenHtml());
    P(QStringLiteral("</div>"));
    // The bottom anchor sits 20 pixels above the end: a height of 728 places it at 708.
    B(QStringLiteral("<div style=\"position:absolute;top:%1px;left:0px;width:1px;height:1px;\" ><a name=\"%2bottom\">&nbsp;</a></div>")
          .arg(height - 20)
          .arg(anchor));
    P(QStringLiteral("</div>"));
    H(QStringLiteral("</div>\n"));
    if (centered) {
        P(QStringLiteral("</div>  <!--end html-centered-->"));
        H(QStringLiteral("</div>  <!--end html-centered-->"));
        // The movie is put at depth 0, behind the layer at 200 that carries the HTML parts.
        Pt(QStringLiteral("<div id='global-flash-page-centered' style='position:absolute;left:0px;top:0px;width:100%;height:100%;z-index:0;") + hidden);
        P(QStringLiteral("' align=center>"));
    }
    Pt(QStringLiteral("<div id='global-flash-page' style=\"position:%1;z-index:0;width:100%;height:100%;top:0px;%2").arg(position, hidden));
    P(QStringLiteral("\">"));

    // The movie and its variables.
    const bool htmlLayer = hasHtmlComponents(stream);
    const QString wmode = htmlLayer ? QStringLiteral("opaque") : QStringLiteral("window");
    QString bgcolor = props.color().isValid() ? props.color().toQColor().name() : QString();
    if (!bgcolor.isEmpty() && !bgcolor.startsWith(QLatin1Char('#')))
        bgcolor.prepend(QLatin1Char('#'));
    const QString movieUrl = QStringLiteral("tmsrl_tamsorel.swf?t=") + fileVersion(QStringLiteral("tmsrl_tamsorel.swf"));
    // A QMap is walked in the order of its keys, so the variables come out in the same order at
    // each build.
    QMap<QString, QString> variables;
    // The data file's address carries the page's modification stamp, so that a changed page is not
    // shown with data from the cache.
    variables.insert(QStringLiteral("tmsrl_file"),
                     WebPageData::dataFileName(m_page.publishedFlashFileName(stream.fileLanguage()))
                         + QStringLiteral("?t=") + m_page.modificationStamp());
    variables.insert(QStringLiteral("tmsrl_fonts"), stampedName(m_project.usedFonts()));
    variables.insert(QStringLiteral("tmsrl_global_settings"), stampedName(m_project.siteGlobalSettings()));
    // Without its stamp, like the HTML version's search: a changed word
    // rebuilds no page.
    variables.insert(QStringLiteral("tmsrl_search"),
                     m_project.searchIndex() ? m_project.searchIndex()->fileName() : QString());
    variables.insert(QStringLiteral("tmsrl_video"), QStringLiteral("tmsrl_resources.swf?t=") + fileVersion(QStringLiteral("tmsrl_resources.swf")));
    variables.insert(QStringLiteral("tmsrl_messages"), stampedName(m_project.element(QStringLiteral("common_message_container"))));
    variables.insert(QStringLiteral("tmsrl_lang"), stream.dataLanguage());
    variables.insert(QStringLiteral("tmsrl_lang_for_filename"), L);
    variables.insert(QStringLiteral("tmsrl_message_lang"), M);
    variables.insert(QStringLiteral("wmode"), wmode);
    QString flashVars;
    QString movieScript = QStringLiteral("var so = new SWFObject(\"%1\", \"flashanimpage\", \"100%\", \"100%\", \"8\", \"%2\");\n")
                              .arg(escapeJsString(movieUrl), escapeJsString(bgcolor));
    // The same variables are written in two forms. In flashVars the values are percent-encoded,
    // "a.xml?t=5" becoming "a.xml%3Ft%3D5", so that "=" and "&" inside a value do not split the
    // list. In the script they are escaped as JavaScript strings.
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        flashVars += it.key() + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(it.value())) + QStringLiteral("&amp;");
        movieScript += QStringLiteral("so.addVariable(\"%1\", \"%2\");\n").arg(it.key(), escapeJsString(it.value()));
    }
    movieScript += QStringLiteral("so.addParam(\"wmode\", \"%1\");\n").arg(wmode);
    movieScript += QStringLiteral("so.write(\"global-flash-page\")\n");
    const QString install = ent1(text(stream, "WebPagedata", "ext-message:Click here to install flash plugin"));
    // The percent signs of "100%" survive because arg() replaces only a percent sign followed by a
    // digit. Passing both values in one call also keeps a "%2" inside the first from being
    // replaced.
    QString object = QStringLiteral("<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\" data=\"%1\" width=\"100%\" height=\"100%\" id=\"flashanimpage\" codebase=\"%2\" classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\">\n").arg(movieUrl, flashCabinet);
    object += QStringLiteral("<param name=\"movie\" value=\"%1\" >\n").arg(movieUrl);
    object += QStringLiteral("<param name=\"allowScriptAccess\" value=\"sameDomain\" >\n");
    object += QStringLiteral("<param name=\"swliveconnect\" value=\"true\" >\n");
    object += QStringLiteral("<param name=\"quality\" value=\"high\" >\n");
    object += QStringLiteral("<param name=\"wmode\" value=\"%1\" >\n").arg(wmode);
    object += QStringLiteral("<param name=\"bgcolor\" value=\"%1\" >\n").arg(bgcolor);
    object += QStringLiteral("<param name=\"flashVars\" value=\"%1\" >\n").arg(flashVars);
    object += QStringLiteral("<a href='%1' target='_blank'><br><div style='cursor:hand;width:400px;' class='flash-message'>%2</div></a>\n").arg(flashDownload, install);
    object += QStringLiteral("</object>");
    // Prepares markup for a double-quoted string in a script: quotes get a backslash, and angle
    // brackets become escapes so that no tag in it is seen by the HTML parser. Line feeds turn
    // into spaces on request, since such a string cannot run over several lines.
    const auto scriptSafe = [](QString t, bool lineFeeds) {
        t.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        if (lineFeeds)
            t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        t.replace(QLatin1Char('<'), QStringLiteral("\\u003c"));
        t.replace(QLatin1Char('>'), QStringLiteral("\\u003e"));
        return t;
    };
    const QString installLink = QStringLiteral("<a href=\"%1\" target=\"_blank\" style=\"cursor:hand;width:400px;\" class=\"flash-message\"><br>%2</a>").arg(flashDownload, install);
    // The script chooses in the visitor's browser: the installation link without a player, the
    // object tag in Internet Explorer, SWFObject elsewhere.
    Pt(QStringLiteral("<script type=\"text/javascript\"><!--\n"));
    Pt(QStringLiteral("function initialize_flash_content(){\n"));
    P(QStringLiteral("var l2 = getElementByKey('global-flash-page');"));
    P(QStringLiteral("if (flashPlayerIsAvailable()==false)"));
    P(QStringLiteral("{"));
    P(QStringLiteral("document.write(\"%1\")").arg(scriptSafe(installLink, false)));
    P(QStringLiteral("}"));
    P(QStringLiteral("else"));
    P(QStringLiteral("if (BrowserDetect_browser()=='Explorer')"));
    P(QStringLiteral("{\n"));
    // The object markup was built with line feeds, hence the true.
    P(QStringLiteral("document.write(\"%1\");").arg(scriptSafe(object, true)));
    Pt(QStringLiteral("}\n"));
    P(QStringLiteral("else"));
    P(QStringLiteral("{"));
    // Written unescaped, unlike the two strings above: this is code to run and not text for
    // document.write().
    Pt(movieScript);
    Pt(QStringLiteral("}\n"));
    Pt(QStringLiteral("}\n"));
    P(QStringLiteral("function QV_put_main_flash_animation(){"));
    Pt(QStringLiteral("initialize_flash_content();\n"));
    P(QStringLiteral("}"));
    // Called while the page is still loading, because document.write() after that would replace
    // the whole page.
    P(QStringLiteral("QV_put_main_flash_animation();"));
    Pt(QStringLiteral("//--></script>\n"));
    Pt(QStringLiteral("</div>"));
    if (centered)
        P(QStringLiteral("</div>"));

    // Page-level data lines.
    const QString bgImage = props.image().hasRef() ? props.image().publishedUrl(&stream, false, false) : QString();
    stream.writeInt(QStringLiteral("banner_height"), 0);
    stream.writeBool(QStringLiteral("has_html_components"), htmlLayer);
    // One line of name=value pairs, such as
    // "width=960,height=728,is_centered=1,bg_image=,bg_color=,". The numbers go in first and the
    // two texts together in the last call, so that a percent sign in the image's address is not
    // taken for a place to fill.
    stream.writeString(QStringLiteral("tmsrl_common"),
                       QStringLiteral("width=%1,height=%2,is_centered=%3,bg_image=%4,bg_color=%5,")
                           .arg(width)
                           .arg(height)
                           .arg(centered ? 1 : 0)
                           .arg(bgImage, props.color().isValid() ? props.color().toString() : QString()));
    // Only a preview refers to this file, as its address is a path in the program's own
    // installation.
    if (preview) {
        const QString warning = InstallationData::path(QStringLiteral("datas/products/mess_warning_distant_access.html"));
        stream.writeString(QStringLiteral("URL_MESSAGE_WARNING_FOR_DISTANT_ACCESS"),
                           QUrl::fromLocalFile(warning).toString(QUrl::FullyEncoded));
    }
    stream.writeBool(QStringLiteral("block_right_mouseclic_get_image"), settings.isRightClickBlocked());
    stream.writeBool(QStringLiteral("page_under_construction"), underConstruction);
    stream.writeBool(QStringLiteral("is_homepage"), m_project.context().homePageId() == m_page.id());

    // Page script.
    B(QStringLiteral("\n<script type=\"text/javascript\">"));
    B(QStringLiteral("<!--"));
    if (settings.isRightClickBlocked())
        P(QStringLiteral("QV_blockRightClick();"));
    // Repeats for the page's scripts the width, height and centring given to the movie in the data
    // line above; the two have to agree.
    B(QStringLiteral("document.pavoli_page_is_centered=%1;").arg(centered ? QStringLiteral("true") : QStringLiteral("false")));
    B(QStringLiteral("document.pavoli_width_page=%1;").arg(width));
    B(QStringLiteral("document.pavoli_height_page=%1;").arg(height));
    B(QStringLiteral("document.pavoli_banner_height=0;"));
    if (preview)
        B(QStringLiteral("document.pavoli_is_preview=true;"));
    // A visitor without the player is sent on when there is an HTML version; its name is given
    // here, and QV_onload() makes the call under the same condition.
    if (html)
        P(QStringLiteral("document.pavoli_html_version=\"%1\";")
              .arg(escapeJsString(m_page.publishedHtmlFileName(stream.fileLanguage()))));
    P(QStringLiteral("function QV_onload(){"));
    P(QStringLiteral("qv_onresize();"));
    if (html)
        P(QStringLiteral("redirectWhenFlashPlayerNoAvailable();"));
    P(QStringLiteral("}"));
    P(QStringLiteral("window.onresize=qv_onresize;"));
    P(QStringLiteral("window.onscroll=qv_onscroll;"));
    if (html) {
        H(QStringLiteral("var pv_global_photo_album = new Array();\n"));
        H(QStringLiteral("var pv_global_market = {markets:new Array(),id_modif_dlg_js:'%1'};\n")
              .arg(escapeJsString(fileVersion(QStringLiteral("pv_dlg_emarket.js")))));
        // The languages have to be set before PV_loadMessages() is called further down.
        H(QStringLiteral("Translator.m_lang=\"%1\";\n").arg(escapeJsString(M)));
        H(QStringLiteral("Translator.m_lang_for_filename=\"%1\";\n").arg(escapeJsString(L)));
        H(QStringLiteral("window.onresize=qv_onresize;\n"));
        H(QStringLiteral("window.onscroll=qv_onscroll;\n"));
        H(QStringLiteral("function pv_timeout(_fct,_time,p1,p2,p3){return setTimeout(_fct,_time,p1,p2,p3)}\n"));
        H(QStringLiteral("function pv_evaluate(_s){return eval(_s)}\n"));
        // Internet Explorer runs QV_onload_PV() from the load event, and other browsers run it
        // directly at the end of this script. Albums and shops are tested against version 8 in
        // both functions with opposite conditions, so each of the two functions loads them for
        // different browsers.
        H(QStringLiteral("function QV_onload(){\n"));
        H(QStringLiteral("if (isMSIE()) QV_onload_PV();\n"));
        if (album)
            H(QStringLiteral("if (isMSIE8()==false)PV_loadPhotoAlbums();\n"));
        if (shop)
            H(QStringLiteral("if (isMSIE8()==false)PV_loadMarket();\n"));
        if (blog)
            H(QStringLiteral("if (isMSIE())PV_refreshBlogs();\n"));
        H(QStringLiteral("}\n"));
        H(QStringLiteral("function QV_onload_ui(){\n"));
        // The start-up code the components have collected, complete only because they are all
        // written by now.
        H(stream.loadScript() + QLatin1Char('\n'));
        if (album)
            H(QStringLiteral("if (isMSIE8()==true)PV_loadPhotoAlbums();\n"));
        if (shop)
            H(QStringLiteral("if (isMSIE8()==true)PV_loadMarket();\n"));
        H(QStringLiteral("}\n"));
        H(QStringLiteral("if (isMSIE()==false) QV_onload_PV();\n"));
    }
    B(QStringLiteral("-->"));
    B(QStringLiteral("</script>"));
    if (html) {
        // The message file is named by the checked language code, and its stamp gives a changed
        // file a new address. It stands before the call that loads the messages.
        H(QStringLiteral("<script type=\"text/javascript\" src='pv_common_messages_%1.js?v=%2'></script>\n")
              .arg(M, stampOf(m_project.element(QStringLiteral("common_message_container")))));
        H(QStringLiteral("<script type=\"text/javascript\">\n<!--\nPV_loadMessages();\n-->\n</script>\n"));
        // A script is loaded only if its kind occurs on the page, so a plain page stays light.
        if (menu)
            H(tag(QStringLiteral("pv_dynmenu.js")) + QLatin1Char('\n'));
        if (album)
            H(tag(QStringLiteral("pv_photo_album.js")) + QLatin1Char('\n'));
        if (blog)
            H(tag(QStringLiteral("pv_blog.js")) + QLatin1Char('\n'));
        if (shop)
            H(tag(QStringLiteral("pv_emarket.js")) + QLatin1Char('\n'));
        H(QStringLiteral("<script type=\"text/javascript\">\n<!--\n"));
        // This call needs pv_blog.js, loaded just above. Internet Explorer makes it from
        // QV_onload() instead.
        if (blog)
            H(QStringLiteral("if (isMSIE()==false) PV_refreshBlogs();\n"));
        if (search)
            H(QStringLiteral("PV_declareSearchIndex('pv_search.js?v=%1','pv_search_index_%2.js');\n")
                  .arg(fileVersion(QStringLiteral("pv_search.js")), M));
        H(QStringLiteral("-->\n</script>\n"));
        // Fills the placeholder left in the head. It has to happen before a protected page is
        // sealed, since the sealed text can no longer be edited.
        stream.replaceInHtml(QStringLiteral("$CSS_DECLARATION$"),
                             QStringLiteral("<style type=\"text/css\">\n%1</style>\n").arg(stream.styleSheet()));
    }
    B(QStringLiteral("</BODY>"));
    B(QStringLiteral("</HTML>"));
    // Closes the data object, so further data lines have to be written before this.
    writeDataFooter(stream);
    QString collected = stream.pageBuffer();
    // Seals the head saved earlier together with the body. The HTML page is replaced inside the
    // stream, and the result is the player page's form, empty when there is no player version or
    // sealing failed.
    if (protectedPage)
        collected = sealProtectedPage(stream, playerHead + collected);
    // The key is released only now because sealProtectedPage() still takes it from the context.
    if (GenerationContext *context = stream.context())
        context->pageSealing.reset();
    // Direct writing is switched back on first, so that the collected text goes to the file and
    // not into the buffer again.
    stream.setDirectWrite(true);
    // A site with the HTML version alone has no player page open, and the collected text is then
    // dropped.
    if (stream.isPageOpen())
        stream.writePageText(collected);
    // Compression comes after the last data line. A preview keeps its data uncompressed whatever
    // the setting.
    if (!preview && settings.compressXmlDatas)
        stream.compressData();
    Q_UNUSED(build);
}
