#include "generation/sitefiles/SitemapWriter.h"

#include "core/files/CheckedSave.h"
#include "core/xml/XmlMapping.h"
#include "model/language/ProjectLanguages.h"
#include "model/sitedata/SitemapFile.h"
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
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

} // namespace

namespace SitemapWriter {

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
    QUrl url(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    url.setQuery(QString());
    url.setFragment(QString());
    QString base = QString::fromLatin1(url.toEncoded());
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

QString text(WebProject &project, const SitemapFile &sitemap, const QString &siteAddress)
{
    QStringList languages;
    if (project.languages().isMultilanguage())
        languages = project.languages().languageCodes();
    else
        languages.append(QString());

    // Search engines read only absolute addresses: without the site's
    // address no entry can be written.
    const QString base = absoluteBase(siteAddress);
    QString list;
    for (const QString &language : std::as_const(languages)) {
        for (const QString &id : sitemap.pages()) {
            WebPageData *page = project.page(id, true);
            if (base.isEmpty() || !page || page->isTemplate() || page->isUnderConstruction()
                || page->isPasswordProtected())
                continue;
            list += QStringLiteral("<url>\n<loc>")
                    + XmlMapping::escapeXml(base + escapedFileName(page->htmlFileName(language)))
                    + QStringLiteral("</loc>\n");
            const QString date = w3cDateTime(page->modificationTime());
            if (!date.isEmpty())
                list += QStringLiteral("<lastmod>") + date + QStringLiteral("</lastmod>\n");
            list += QStringLiteral("<changefreq>daily</changefreq>\n</url>\n");
        }
    }
    if (list.isEmpty())
        return QString();
    // No build time in the file: the same site gives the same sitemap,
    // whether built in full or only where it changed.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<!-- Sitemap of a site made with Pavoline -->\n");
    text += QStringLiteral("<urlset xmlns=\"%1\" xmlns:xsi=\"%2\" xsi:schemaLocation=\"%1 %1/sitemap.xsd\">\n")
                .arg(sitemapNamespace, schemaInstance);
    text += list;
    text += QStringLiteral("</urlset>\n");
    return text;
}

bool write(const QString &text, const QString &path)
{
    if (path.isEmpty())
        return false;
    CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return CheckedSave::commit(file);
}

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
