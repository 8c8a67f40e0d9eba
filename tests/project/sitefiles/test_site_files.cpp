// The site-wide files (the fonts and characters the texts use, the search
// index's checksum of every page's words, the sitemap's pages) after the
// edits a user makes one after the other, each followed by the project's
// own update: they must be what a walk over every page gives, byte for byte.
#include "EveryKindComponents.h"
#include "EveryKindSite.h"

#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "model/collect/GlyphCollector.h"
#include "model/sitedata/SearchIndex.h"
#include "model/sitedata/SitemapFile.h"
#include "model/sitedata/UsedFonts.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ProjectGeneralSettings.h"

#include <QtTest>

#include <functional>

namespace {

// What the site files hold, in their stored order.
struct SiteFiles
{
    QStringList fonts; // "key: characters"
    quint16 wordsChecksum = 0;
    QStringList sitemap;

    bool operator==(const SiteFiles &other) const = default;
};

char *toString(const SiteFiles &files)
{
    return qstrdup(qPrintable(QStringLiteral("fonts [%1] words %2 sitemap [%3]")
                                  .arg(files.fonts.join(QStringLiteral(" | ")))
                                  .arg(files.wordsChecksum)
                                  .arg(files.sitemap.join(QStringLiteral(", ")))));
}

QStringList fontLines(const UsedFonts &fonts)
{
    QStringList lines;
    for (const FontUsage &font : fonts.fonts())
        lines << font.key() + QStringLiteral(": ") + font.glyphs();
    return lines;
}

SiteFiles held(WebProject &project)
{
    return {fontLines(*project.usedFonts()), project.searchIndex()->indexCrc(), project.sitemap()->pages()};
}

// Every page read: the fonts of pages and templates merged, every page's
// words in id order checksummed together, the pages something links to.
SiteFiles walked(WebProject &project)
{
    GlyphCollector glyphs;
    for (const QString &id : project.pageIds(WebProject::Pages | WebProject::Templates))
        for (const FontUsage &font : project.page(id, true)->usedFonts().fonts())
            glyphs.add(font.family(), font.bold(), font.italic(), font.glyphs());

    QStringList codes = project.languages().isMultilanguage() ? project.languages().languageCodes()
                                                                : QStringList{QString()};
    codes << QStringLiteral("all");
    QMap<QString, QString> words;
    for (const QString &id : project.pageIds(WebProject::Pages))
        for (const QString &code : std::as_const(codes))
            words.insert(id + QLatin1Char('_') + code,
                         project.page(id, true)->searchIndex().words(code).join(QLatin1Char(' ')));
    QString text;
    for (const QString &value : std::as_const(words))
        text += value;

    SitemapFile sitemap;
    sitemap.collectPages(&project);
    return {fontLines(UsedFonts::fromGlyphs(glyphs)), qChecksum(QByteArrayView(text.toUtf8())), sitemap.pages()};
}

TmsrlDataText *firstText(WebPageData *page)
{
    for (TmsrlDataGeneric *component : page->components())
        if (auto *text = dynamic_cast<TmsrlDataText *>(component))
            return text;
    return nullptr;
}

} // namespace

class TestSiteFiles : public QObject
{
    Q_OBJECT
private slots:
    void followEverySave();
    void buildsCompareEveryPageOnlyForWhatPagesShow_data();
    void buildsCompareEveryPageOnlyForWhatPagesShow();
};

void TestSiteFiles::followEverySave()
{
    EveryKindSite site;
    QString error;
    QVERIFY2(site.makePages(&error), qPrintable(error));
    WebProject &project = site.project;
    // As the loader leaves an opened site.
    project.updateReferences(false);
    project.prepareSiteFiles();

    const QString home = QString::fromLatin1(EveryKindSite::homePage);
    const QString news = QString::fromLatin1(EveryKindSite::newsPage);
    QString added;
    const QList<std::pair<const char *, std::function<bool()>>> edits{
        {"words added to the home page's text",
         [&] {
             TmsrlLanguageDataText *english = firstText(project.page(home, true))->languageData(QStringLiteral("en"), true);
             english->setText(english->text() + QStringLiteral(" \u03a9mega seaweed"));
             project.page(home, true)->setModified();
             return project.savePage(home);
         }},
        {"a page of every kind added",
         [&] {
             added = QStringLiteral("kinds.wpml");
             WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, added));
             page->multilanguageSupport().setEnabled(true);
             page->pageProperties().setTemplateName(QString::fromLatin1(EveryKindSite::templatePage));
             EveryKindComponents::addTo(page, int(EveryKindComponents::kinds().size()),
                                        QStringLiteral("harbour photo.jpg"), home, project.languages().languageCodes());
             page->setModified();
             return project.savePage(added);
         }},
        {"the home page duplicated", [&] { return !project.duplicatePage(home).isEmpty(); }},
        {"a new empty page", [&] { return !project.createPage(false, false).isEmpty(); }},
        {"the news page under construction",
         [&] {
             project.page(news, true)->setUnderConstruction(true);
             project.page(news, true)->setModified();
             return project.savePage(news);
         }},
        {"the template saved, its pages with it",
         [&] {
             project.page(QString::fromLatin1(EveryKindSite::templatePage), true)->setModified();
             return project.savePage(QString::fromLatin1(EveryKindSite::templatePage));
         }},
        {"the home page's text removed",
         [&] {
             WebPageData *page = project.page(home, true);
             const bool taken = page->takeComponent(firstText(page)) != nullptr;
             page->setModified();
             return taken && project.savePage(home);
         }},
        {"the added page deleted", [&] { return !project.erasePage(project.page(added, true), true).isEmpty(); }},
        {"the news page listed again",
         [&] {
             project.page(news, true)->setUnderConstruction(false);
             project.page(news, true)->setModified();
             return project.savePage(news);
         }},
    };
    SiteFiles before = held(project);
    QSet<QString> changedParts;
    for (const auto &[what, edit] : edits) {
        QVERIFY2(edit(), what);
        const SiteFiles now = held(project);
        QCOMPARE(now, walked(project));
        if (now.fonts != before.fonts)
            changedParts << QStringLiteral("fonts");
        if (now.wordsChecksum != before.wordsChecksum)
            changedParts << QStringLiteral("words");
        if (now.sitemap != before.sitemap)
            changedParts << QStringLiteral("sitemap");
        before = now;
    }
    // The edits changed each file at least once: what was compared is not
    // an unchanged start.
    QCOMPARE(changedParts, (QSet<QString>{QStringLiteral("fonts"), QStringLiteral("words"), QStringLiteral("sitemap")}));
}

void TestSiteFiles::buildsCompareEveryPageOnlyForWhatPagesShow_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("everyPage");
    // Words and a listing change the project file's site files (the search
    // words' checksum, the sitemap), which no page shows: the next build
    // builds the saved page alone. The pages' encoding is shown by every page.
    // (The home page is left alone: the site's settings name its stamp.)
    QTest::newRow("words typed into a text") << "words" << false;
    QTest::newRow("a page taken out of the sitemap") << "listing" << false;
    QTest::newRow("the pages' encoding changed") << "encoding" << true;
}

void TestSiteFiles::buildsCompareEveryPageOnlyForWhatPagesShow()
{
    QFETCH(QString, edit);
    QFETCH(bool, everyPage);
    EveryKindSite site;
    QString error;
    QVERIFY2(site.makePages(&error), qPrintable(error));
    WebProject &project = site.project;
    project.updateReferences(false);
    project.prepareSiteFiles();
    // Saved once as the window does after the opening, then a build starts.
    QVERIFY(project.save());
    const quint64 built = project.buildChanges().mark();

    const QString news = QString::fromLatin1(EveryKindSite::newsPage);
    const SiteFiles before = held(project);
    if (edit == QLatin1String("words")) {
        TmsrlDataText *text = firstText(project.page(news, true));
        QVERIFY(text);
        TmsrlLanguageDataText *english = text->languageData(QStringLiteral("en"), true);
        english->setText(english->text() + QStringLiteral(" kelp"));
        project.page(news, true)->setModified();
        QVERIFY(project.savePage(news));
        QVERIFY(held(project).wordsChecksum != before.wordsChecksum);
    } else if (edit == QLatin1String("listing")) {
        project.page(news, true)->setUnderConstruction(true);
        project.page(news, true)->setModified();
        QVERIFY(project.savePage(news));
        QVERIFY(held(project).sitemap != before.sitemap);
    } else {
        project.generalSettings().htmlPageEncoding = QStringLiteral("iso-8859-1");
    }
    QVERIFY(project.save());
    // Saved again, nothing changed: still nothing more to compare.
    QVERIFY(project.save());

    const std::optional<QSet<QString>> changed = project.buildChanges().pagesChangedSince(built);
    QCOMPARE(!changed.has_value(), everyPage);
    if (changed)
        QCOMPARE(*changed, QSet<QString>{news});
}

QTEST_MAIN(TestSiteFiles)
#include "test_site_files.moc"
