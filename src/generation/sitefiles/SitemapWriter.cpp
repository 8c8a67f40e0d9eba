/*
 * Keeps a record of what each page contributes to the sitemap and makes the file from that record.
 * A build calls refresh first, which remakes the parts of changed pages, and then text or write,
 * which only read the record. Entries are stored per page in the order of languagesOf, and the
 * output loops go through the languages first, which groups the file by language. The language
 * list must therefore be the same at refresh and at output.
 */
#include "generation/sitefiles/SitemapWriter.h"

#include "core/files/CheckedSave.h"
#include "core/files/GatheredWrite.h"
#include "core/xml/XmlMapping.h"
#include "model/language/ProjectLanguages.h"
#include "model/generation/SiteFileRecord.h"
#include "model/sitedata/SitemapFile.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QUrl>

namespace {

const QString sitemapNamespace = QStringLiteral("http://www.sitemaps.org/schemas/sitemap/0.9");
const QString schemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// A page's file name as one escaped path segment of an address: UTF-8,
// every byte outside the unreserved characters percent-encoded.
QString escapedFileName(const QString &name)
{
    // A slash is encoded too, so a name cannot add a path level: "a b/c.html" gives
    // "a%20b%2Fc.html". The result is plain ASCII, which makes fromLatin1 lossless.
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

// A page's part: the names it holds and, when it may be listed, its entry
// in each language.
SitemapPart partOf(WebProject &project, WebPageData &page, const QString &base, const QStringList &languages)
{
    // References are collected before the listing test, because a template or protected page is
    // not listed itself but may still name pages that are.
    SitemapPart part;
    ProjectVisitor visitor;
    visitor.setupCollectReferences();
    visitor.setProject(&project);
    page.visit(&visitor);
    part.references = visitor.results();
    part.listable = !base.isEmpty() && !page.isTemplate() && !page.isUnderConstruction() && !page.isPasswordProtected();
    if (!part.listable)
        return part;
    const QString date = SitemapWriter::w3cDateTime(page.modificationTime());
    for (const QString &language : languages) {
        // Percent-encoding comes first and XML escaping last. An "&" in the file name is already
        // "%26" by then, but one in the path of the base is legal in a URL and still needs the XML
        // escape.
        QString entry = QStringLiteral("<url>\n<loc>")
                        + XmlMapping::escapeXml(base + escapedFileName(page.htmlFileName(language)))
                        + QStringLiteral("</loc>\n");
        if (!date.isEmpty())
            entry += QStringLiteral("<lastmod>") + date + QStringLiteral("</lastmod>\n");
        entry += QStringLiteral("<changefreq>daily</changefreq>\n</url>\n");
        // The entry's position is the position of its language; the output loops pick entries by
        // that index, so no language may be skipped here.
        part.entries.append(entry);
    }
    return part;
}

// Brings the record to the site: the parts of the pages changed since its
// moment are made again, every page's when the site cannot tell which.
void refreshRecord(WebProject &project, SitemapRecord &record, const QString &base, const QStringList &languages,
                   const PagesToRead &pages)
{
    // Each stored entry contains the base and a language's file name, so a change of address, of
    // the languages or of their order makes all of them stale. Languages en and fr give the base,
    // a line break and "en,fr".
    const QString conditions = base + QLatin1Char('\n') + languages.join(QLatin1Char(','));
    QStringList ids;
    std::optional<QSet<QString>> changed;
    // No value means that the changes are unknown and all pages must be read; an empty set means
    // that nothing changed and no page is read.
    if (record.conditions == conditions)
        changed = pages.changedSince(record.moment);
    if (changed) {
        ids = QStringList(changed->cbegin(), changed->cend());
    } else {
        // Starting from an empty record also drops the parts of pages that no longer exist, since
        // the ids taken next are those of the present pages and templates.
        record = SitemapRecord();
        record.conditions = conditions;
        ids = project.pageIds(OpenSite::Pages | OpenSite::Templates);
    }
    // The shop's settings name pages too; they are few.
    {
        // Done at each refresh, even with no changed page, since the set of changed page ids says
        // nothing about the site's own settings.
        ProjectVisitor visitor;
        visitor.setupCollectReferences();
        project.runItemQuery(&visitor, QStringList());
        record.setSiteReferences(visitor.results());
    }
    for (const QString &id : std::as_const(ids)) {
        WebPageData *page = project.page(id, true);
        // A changed id can belong to a page that is gone; it has no part to make, so the record is
        // given null for it.
        if (!page) {
            record.setPart(id, nullptr);
            continue;
        }
        const SitemapPart part = partOf(project, *page, base, languages);
        record.setPart(id, &part);
    }
    // Set last, once the parts are in place, and to the moment that came with the list of pages,
    // not to the present time: a page edited while this ran must still count as changed at the
    // next refresh.
    record.moment = pages.moment;
}

// No build time in the file: the same site gives the same sitemap,
// whether built in full or only where it changed.
QString head()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!-- Sitemap of a site made with Pavoline -->\n")
           + QStringLiteral("<urlset xmlns=\"%1\" xmlns:xsi=\"%2\" xsi:schemaLocation=\"%1 %1/sitemap.xsd\">\n")
                 .arg(sitemapNamespace, schemaInstance);
}

QString tail()
{
    return QStringLiteral("</urlset>\n");
}

} // namespace

namespace SitemapWriter {

// The offset is fixed text, so the conversion to UTC must come first: 14:07:09 at two hours ahead
// of UTC gives "12:07:09+00:00". Milliseconds are dropped.
QString w3cDateTime(const QDateTime &time)
{
    if (!time.isValid())
        return QString();
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("+00:00");
}

QString absoluteBase(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // An address typed without a scheme is parsed as a relative path, has no host and is refused
    // by the test below.
    QUrl url(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    // Query and fragment go before the slash is added, otherwise it would land behind them: an
    // address ending in "/shop?x=1#top" becomes a base ending in "/shop/".
    url.setQuery(QString());
    url.setFragment(QString());
    QString base = QString::fromLatin1(url.toEncoded());
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

// A site with one language gives a list holding one empty string, not an empty list, so that the
// loops over languages still run once.
QStringList languagesOf(WebProject &project)
{
    return project.languages().isMultilanguage() ? project.languages().languageCodes() : QStringList{QString()};
}

void refresh(WebProject &project, SitemapRecord &record, const QString &siteAddress, const PagesToRead &pages)
{
    // Search engines read only absolute addresses: without the site's
    // address no entry can be written.
    refreshRecord(project, record, absoluteBase(siteAddress), languagesOf(project), pages);
}

QString text(WebProject &project, const SitemapRecord &record)
{
    QString list;
    const qsizetype languages = languagesOf(project).size();
    for (qsizetype language = 0; language < languages; ++language)
        list += record.entries(language);
    // The test is on the entries alone, before head and tail are added, as those two are never
    // empty.
    if (list.isEmpty())
        return QString();
    return head() + list + tail();
}

bool write(WebProject &project, const SitemapRecord &record, const QString &path)
{
    if (path.isEmpty())
        return false;
    // The parts are views, not copies: these two arrays and the record must stay unchanged until
    // writeFile returns.
    const QByteArray start = head().toUtf8();
    const QByteArray end = tail().toUtf8();
    QList<QByteArrayView> parts{start};
    const qsizetype languages = languagesOf(project).size();
    // Room for one entry per listed page and language, plus head and tail: ten pages in two
    // languages need at most 22 parts.
    parts.reserve(record.listedUtf8.size() * languages + 2);
    for (qsizetype language = 0; language < languages; ++language) {
        for (const QList<QByteArray> &entries : record.listedUtf8) {
            // A page may hold fewer entries than the site has languages; it is then passed over
            // for the remaining ones.
            if (language < entries.size())
                parts.append(entries.at(language));
        }
    }
    parts.append(end);
    return GatheredWrite::writeFile(path, parts);
}

bool write(const QString &text, const QString &path)
{
    if (path.isEmpty())
        return false;
    CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // A short write, as on a full disk, is a failure: the file is cancelled and never reaches the
    // commit.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return CheckedSave::commit(file);
}

// Nothing is checked or trimmed here, unlike in absoluteBase; an empty address stays empty and
// clears the base instead of becoming "/".
void setSiteAddress(WebProject &project, const QString &siteUrl)
{
    SitemapFile *sitemap = project.sitemap();
    if (!sitemap)
        return;
    QString base = siteUrl;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    sitemap->setBase(base);
}

} // namespace SitemapWriter
