#pragma once

// Generates one language of one page during a site build: decides which files
// the language needs, asks the build whether they changed, opens the stream's
// outputs and writes the page's wrapper documents (the player page of a Flash
// rendering with its data file, and the HTML version), into which the
// components of the page, of its template and of its footer page write
// themselves. An unchanged page is walked with the stream switched off, so
// its images and resources stay registered with the build.
//
// Walks along template and footer pages remember the pages they went
// through, so a chain that leads back to an earlier page ends.

#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

class GenerationStream;
class PageProperties;
class TmsrlDataGeneric;
class WebPageData;
class WebProject;

class PageGenerator
{
public:
    PageGenerator(WebProject &project, WebPageData &page);

    // Generates the stream's language; unchanged (when given) receives
    // whether the page's files were unchanged.
    void generate(GenerationStream &stream, bool *unchanged = nullptr);

    // One component with whether it comes from the template page.
    struct Visible
    {
        TmsrlDataGeneric *component = nullptr;
        bool inherited = false;
    };

    // The component pass: nothing for a page under construction; rect
    // receives the union of the written components' rectangles when the
    // stream is on.
    void writeComponents(GenerationStream &stream, int zBase, QRect *rect);
    QList<Visible> visibleComponents(const GenerationStream &stream) const;
    QRect contentRect(const GenerationStream &stream) const;
    bool hasHtmlComponents(const GenerationStream &stream) const;
    const PageProperties &effectivePageProperties(const GenerationStream &stream) const;
    // Data language of another page's components (template or footer).
    QString relatedDataLanguage(const WebPageData &other, const GenerationStream &stream) const;

    void writeWrapper(GenerationStream &stream);

    // What every page's files take from the site-wide files and runtime
    // scripts: their stamps and versions.
    static QStringList siteFilesStamp(WebProject &project);
    // The name a page's language keeps its footprint under.
    static QString footprintName(const QString &pageId, const QString &language);

private:
    PageGenerator(WebProject &project, WebPageData &page, QSet<const WebPageData *> visited);

    WebPageData *footerOf(const PageProperties &properties) const;
    // A short digest of what the page's files take from elsewhere: template
    // and footer pages, site-wide files, runtime-file versions.
    QString dependencyStamp(const GenerationStream &stream) const;
    void resourcePass(GenerationStream &stream);
    void queueFavicon(GenerationStream &stream);
    void writeLine(GenerationStream &stream, const QString &text);
    void writeHead(GenerationStream &stream);
    void writeDataHeader(GenerationStream &stream);
    void writeDataFooter(GenerationStream &stream);
    QString text(const GenerationStream &stream, const char *context, const char *source) const;
    // Seals the whole HTML version and the player page (returned) under the
    // site's access password, each behind the password form.
    QString sealProtectedPage(GenerationStream &stream, const QString &playerPage);

    WebProject &m_project;
    WebPageData &m_page;
    // Pages already on the walk (this one included).
    QSet<const WebPageData *> m_visited;
    // A protected page that could not be sealed publishes nothing.
    bool m_sealFailed = false;
};
