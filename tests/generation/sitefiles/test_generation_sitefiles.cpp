/*
 * Checks the texts and files a site build produces: visitor messages, sitemap, global settings,
 * shop settings, the order print form, the font library and the colour favourites. Most tests
 * build the input values or a small project in a temporary folder, ask a writer for its text and
 * compare that with exact strings or counts. Where a string comparison is not enough, the text
 * goes to disk and an outside program judges it: xmllint for well-formed XML, node for scripts,
 * Python for the compiled fonts. Rows for the table-driven tests come from the matching _data
 * slots. Each test makes its own input, and the temporary folders vanish when it ends.
 */
#include "CatalogueMaker.h"
#include "FileFixture.h"
#include "SitemapRules.h"
#include "TestTools.h"
#include "core/installation/InstallationData.h"
#include "core/locale/Translators.h"
#include "core/web/JsText.h"
#include "generation/sitefiles/FontLibrary.h"
#include "generation/sitefiles/MarketPrintFormWriter.h"
#include "generation/sitefiles/ShopSettingsText.h"
#include "generation/sitefiles/SiteGlobalSettingsWriter.h"
#include "generation/sitefiles/SitemapWriter.h"
#include "model/generation/SiteFileRecord.h"
#include "model/language/ProjectLanguages.h"
#include "model/link/HyperLink.h"
#include "model/sitedata/ColorHarmony.h"
#include "model/sitedata/FontUsage.h"
#include "model/sitedata/SiteGlobalSettings.h"
#include "model/sitedata/SitemapFile.h"
#include "model/sitedata/WebCommonMessages.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTranslator>
#include <QCryptographicHash>
#include <QtTest>

// Qt Test runs each private slot as a test, in the order declared here. A slot named like a test
// plus "_data" is no test of its own: it fills the rows, and the test of that name then runs once
// for each row.
class TestGenerationSiteFiles : public QObject
{
    Q_OBJECT
private slots:
    void messagesXmlForm();
    void messagesScriptForm();
    void countryNamesFromTheSiteCatalogue_data();
    void countryNamesFromTheSiteCatalogue();
    void messagesScriptEscaping_data();
    void messagesScriptEscaping();
    void everyShippedLanguageHasEveryMessage_data();
    void everyShippedLanguageHasEveryMessage();
    void sitemapText_data();
    void sitemapText();
    void sitemapEquality();
    void globalSettingsXml();
    void globalSettingsScript();
    void gridFitTypeNames();
    void shopBuilders_data();
    void shopBuilders();
    void paypalFollowsTheCurrency();
    void fontLibraryDescription();
    void glyphFilter_data();
    void glyphFilter();
    void fontLibraryCompiles();
    void printFormPlaceholders();
    void harmonyFavourites();
    void unreadableFavouritesAreCopiedAside();
};

namespace {

// A throwaway project on disk for one test. The folder is declared before the project, so the
// project is destroyed first and its folder is removed only afterwards; keep that order.
struct Site
{
    QTemporaryDir dir;
    WebProject project;
    // The language list takes effect only with two or more entries. An empty list, or a list of
    // one, leaves the project with the languages it was opened with.
    explicit Site(const QStringList &languages = {})
    {
        project.open(dir.path() + QLatin1Char('/'), true);
        // The pages folder has to exist before add() saves a page into it.
        QDir().mkpath(project.context().pagesFolder());
        if (languages.size() > 1) {
            project.languages().setLanguages(languages);
            project.languages().setMultilanguage(true);
        }
    }
    // Adds a page and saves it at once, so that its file exists on disk. The project owns the
    // page; the returned pointer is a plain view of it, for tests that go on to change the page.
    WebPageData *add(const QString &id)
    {
        WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, id));
        page->save();
        return page;
    }
};

// Returns the full path of the new file, ready to be handed to an outside program. The file lasts
// only as long as the caller's folder object, so that object must outlive every use of the path.
QString writeTemp(QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    FileFixture::writeFile(path, bytes);
    return path;
}

// Passes when xmllint accepts the file as well-formed XML; its error text becomes the failure
// message. QVERIFY2 returns from this helper alone, so a failure is recorded but the calling test
// runs on.
void lint(const QString &path)
{
    const TestTools::RunResult result = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    QVERIFY2(result.exitCode == 0, result.err.constData());
}

// Runs a script under node after the given file, printing what it prints.
QByteArray node(const QString &file, const QString &script)
{
    // The file's text and the test's script are joined into one source, so the script also sees
    // names the file declares with const or let. The line feed between them keeps a closing "//"
    // comment in the file from swallowing the script. Wrapping the script in a function is what
    // allows it to use "return". The result comes back as JSON, so a string arrives with its
    // double quotes, and the expected values in the tests carry them too.
    const TestTools::RunResult result = TestTools::run(
        QStringLiteral("node"),
        {QStringLiteral("-e"),
         QStringLiteral("const fs=require('fs');const vm=require('vm');const c={};"
                        "vm.runInNewContext(fs.readFileSync(process.argv[1],'utf8')+'\\n;this.out=(function(){")
             + script + QStringLiteral("})()',c);console.log(JSON.stringify(c.out));"),
         file});
    // A script that fails to parse or run only warns here. The test then fails in its own
    // comparison, because the expected output was never printed.
    if (result.exitCode != 0)
        qWarning() << result.err;
    return result.out.trimmed();
}

} // namespace

void TestGenerationSiteFiles::messagesXmlForm()
{
    REQUIRE_TOOL("xmllint");
    Site site({QStringLiteral("en"), QStringLiteral("fr")});
    const QString text = WebCommonMessages::xmlText(site.project);
    // One item for each language: the site has English and French, so two. Each item holds 126
    // messages, which makes 252 properties in all.
    QCOMPARE(text.count(QStringLiteral("<object class='TranslatorItem'>")), 2);
    QCOMPARE(text.count(QStringLiteral("<prop name=")), 2 * 126);
    // Four over two languages means the label is found twice in each language's item.
    QCOMPARE(text.count(QStringLiteral("<prop name=\"label_market_accept_terms\"")), 4);
    // Here the message name holds a real line feed; the script form of the same message, checked
    // in the next test, has a blank in its place.
    QVERIFY(text.contains(QStringLiteral("<prop name=\"This kind of payment is unavailable\n(Php")));
    // No root element: wrapped for the parser.
    QTemporaryDir dir;
    // Cuts the text up to and including its first line feed, then puts the rest inside a root
    // element. Without any line feed indexOf gives -1, the count becomes 0 and nothing is cut.
    QString body = text;
    body.remove(0, body.indexOf(QLatin1Char('\n')) + 1);
    lint(writeTemp(dir, QStringLiteral("m.xml"), ("<root>" + body + "</root>").toUtf8()));
}

void TestGenerationSiteFiles::messagesScriptForm()
{
    REQUIRE_TOOL("node");
    QTemporaryDir dir;
    const QString path = writeTemp(dir, QStringLiteral("m.js"), WebCommonMessages::scriptFileText(QStringLiteral("en")).toUtf8());
    // The same count as the properties per language in the XML form: a message added to one form
    // but not to the other shows up in one of these two tests.
    QCOMPARE(node(path, QStringLiteral("return CONST_PV_TR.length")), QByteArray("126"));
    QCOMPARE(node(path, QStringLiteral("return CONST_PV_TR[67][0]")),
             QByteArray("\"This kind of payment is unavailable (Php is not supported by this host)\""));
    // Codes and labels are two parallel arrays, matched by position. Unequal lengths would put
    // wrong names beside the codes, hence the check on both lengths.
    QCOMPARE(node(path, QStringLiteral("return CONST_PV_COUNTRIES.codes.length==CONST_PV_COUNTRIES.labels.length && CONST_PV_COUNTRIES.codes.length>100")),
             QByteArray("true"));
}

void TestGenerationSiteFiles::countryNamesFromTheSiteCatalogue_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("germany");
    QTest::newRow("released by the user") << "de" << "Deutschland";
    QTest::newRow("shipped") << "fr" << "Allemagne";
    // Spanish is left out of the catalogues loaded by the test, so this row covers the fall back
    // to English.
    QTest::newRow("no catalogue") << "es" << "Germany";
}

// The countries a visitor picks from are named by the site's catalogue of
// the page's language: the one shipped, or one the user translated and
// released; a language without one names them in English.
void TestGenerationSiteFiles::countryNamesFromTheSiteCatalogue()
{
    REQUIRE_TOOL("node");
    QFETCH(QString, language);
    QFETCH(QString, germany);
    QTemporaryDir dir;
    // Plays the user's released translation: a catalogue with a single entry, written under the
    // "web_" prefix plus language code that the load call below puts together.
    QVERIFY(makeCatalogue(dir.filePath("web_de.qm"), "de", {{"WebCountryNames", "DE_country", "Deutschland"}}));
    QVERIFY(loadTranslations(dir.filePath("web_"), {"de"}));
    QVERIFY(loadTranslations(InstallationData::path(QStringLiteral("datas/languages/web_")), {"fr"}));
    const QString path = writeTemp(dir, QStringLiteral("m.js"), WebCommonMessages::scriptFileText(language).toUtf8());
    // Looks up the position of "DE" in the codes and reads the label at that position, so the test
    // does not depend on how the countries are sorted.
    QCOMPARE(node(path, QStringLiteral("return CONST_PV_COUNTRIES.labels[CONST_PV_COUNTRIES.codes.indexOf(\"DE\")]")),
             QByteArray("\"" + germany.toUtf8() + "\""));
    reloadTranslations({});
}

void TestGenerationSiteFiles::messagesScriptEscaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("script");
    QTest::newRow("accent") << QStringLiteral("\u00e9") << QStringLiteral("\\u00e9");
    // A double quote becomes an HTML entity instead of a backslash escape, so it cannot end a
    // double-quoted script string.
    QTest::newRow("quote") << QStringLiteral("a\"b") << QStringLiteral("a&#34;b");
    QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("a\\nb");
    // U+2028 ends up as the same \n as an ordinary line feed. Script engines before ES2019 treat a
    // raw U+2028 as a line end, which breaks a string literal.
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\\nb");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a\\\\b");
    QTest::newRow("carriage return") << QStringLiteral("a\rb") << QStringLiteral("a\\rb");
}

void TestGenerationSiteFiles::messagesScriptEscaping()
{
    QFETCH(QString, text);
    QFETCH(QString, script);
    // Two steps run in sequence: scriptText() prepares the message, then escapeJsString() makes it
    // fit for a string literal. The rows give the result of both together, not of either one.
    QCOMPARE(escapeJsString(WebCommonMessages::scriptText(text)), script);
}

void TestGenerationSiteFiles::everyShippedLanguageHasEveryMessage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cart");
    QTest::newRow("English") << "en" << "My cart (%)";
    QTest::newRow("French") << "fr" << "Mon panier (%)";
}

// Every language the program ships for sites speaks to the visitor in full:
// a French shop's cart is no English "My cart".
void TestGenerationSiteFiles::everyShippedLanguageHasEveryMessage()
{
    QFETCH(QString, language);
    QFETCH(QString, cart);
    QTranslator catalogue;
    QVERIFY(catalogue.load(InstallationData::path(QStringLiteral("datas/languages/web_%1.qm").arg(language))));
    // The lookup key is not the English wording: "My card (%) article(s)" yields "My cart (%)"
    // even in English. That is why English needs a catalogue as well and has its own row.
    QCOMPARE(catalogue.translate("WebCommonMessages", "My card (%) article(s)"), cart);
    QStringList missing;
    for (const QString &key : WebCommonMessages::keys()) {
        // QTranslator gives an empty string for a key it does not hold, so an absent entry and an
        // empty translation both count as missing.
        if (catalogue.translate("WebCommonMessages", key.toUtf8().constData()).isEmpty())
            missing.append(key);
    }
    // These messages are filed under another context, "WebPagedata", so the key list walked above
    // does not cover them. The spelling of the context must match the catalogue exactly, since
    // lookups are case-sensitive.
    for (const char *key : {"Preview mode:you can publish this site on Internet",
                            "ext-message:Password is wrong,try again",
                            "ext-message:This page is protected\nPlease type your password",
                            "ext-message:Click here to install flash plugin"}) {
        if (catalogue.translate("WebPagedata", key).isEmpty())
            missing.append(QString::fromUtf8(key));
    }
    // Comparing with an empty list, after collecting everything, makes a failure show the first
    // missing key instead of a bare "false".
    QCOMPARE(missing, QStringList());
}

void TestGenerationSiteFiles::sitemapText_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<int>("entries");
    // Four pages are made but three are expected: the template "tpl.wtml" gets no entry. With
    // three languages each page is listed once per language, so 3 * 3 = 9.
    QTest::newRow("one language") << QStringList() << 3;
    QTest::newRow("three languages") << QStringList{QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de")} << 9;
}

// Page names with blanks, accents and "&", under a site address with the
// same: every address absolute and URL-escaped, the file valid for the
// sitemaps.org rules, and nothing in it that changes from build to build.
void TestGenerationSiteFiles::sitemapText()
{
    QFETCH(QStringList, languages);
    QFETCH(int, entries);
    Site site(languages);
    site.add(QStringLiteral("a.wpml"));
    site.add(QStringLiteral("b.wpml"));
    // A template, added to prove that it stays out of the sitemap even though the references below
    // name it.
    site.add(QStringLiteral("tpl.wtml"));
    // A page whose file (named after its id) holds blanks, an accent and "&".
    WebPageData *named = site.add(QStringLiteral("caf\u00e9 & bar.wpml"));
    named->setModified(); // an edit: the page has a time now
    // The stored page list, as a refresh leaves it.
    SitemapFile listed;
    const QStringList ids{QStringLiteral("a.wpml"), QStringLiteral("b.wpml"), QStringLiteral("caf\u00e9 & bar.wpml"),
                          QStringLiteral("tpl.wtml")};
    {
        // Set the page list through the stored form.
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("s"));
        QDomElement pages = document.createElement(QStringLiteral("pages"));
        // The stored form is one attribute with the ids joined by ";". Blanks, the accent and "&"
        // in an id need no care here, as the DOM holds the value unparsed.
        pages.setAttribute(QStringLiteral("val"), ids.join(QLatin1Char(';')));
        root.appendChild(pages);
        document.appendChild(root);
        QVERIFY(listed.readDocument(document, QStringLiteral("s")));
    }
    QCOMPARE(listed.pageCount(), 4);
    // The sitemap lists the pages something names: here the site's own
    // settings name every page, as a shop's links would.
    const auto sitemapAt = [&site, &ids](const QString &address) {
        SitemapRecord record;
        SitemapWriter::refresh(site.project, record, address, PagesToRead());
        // Set after refresh(), so that the references in the record are the full id list when the
        // text is written.
        record.setSiteReferences(ids);
        return SitemapWriter::text(site.project, record);
    };
    const QString address = QStringLiteral("http://example.com/my site/caf\u00e9&co");
    const QString text = sitemapAt(address);
    QCOMPARE(text.count(QStringLiteral("<url>")), entries);
    // The "&" of the site address stays an "&" in the URL and is only escaped for XML as &amp;,
    // while the blank becomes %20 and the accent its two UTF-8 bytes, %C3%A9.
    QVERIFY(text.contains(QStringLiteral("<loc>http://example.com/my%20site/caf%C3%A9&amp;co/")));
    // In a page name the "&" is percent-encoded as %26 instead, unlike the one in the site
    // address. The ".wpml" ending is not part of the match.
    QVERIFY2(text.contains(QStringLiteral("/tmsrl_caf%C3%A9%20%26%20bar")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("<lastmod>") + SitemapWriter::w3cDateTime(named->modificationTime())
                          + QStringLiteral("</lastmod>")));
    QVERIFY(!text.contains(QStringLiteral("tpl")));
    QCOMPARE(text, sitemapAt(address));
    // Pages made in this session have no stored time: no lastmod rather
    // than a lone "+00:00".
    QCOMPARE(text.count(QStringLiteral("<lastmod>")), entries / 3);
    REQUIRE_TOOL("xmllint");
    QTemporaryDir dir;
    lint(writeTemp(dir, QStringLiteral("sitemap.xml"), text.toUtf8()));
    REQUIRE_TOOL(TestTools::python3());
    QCOMPARE(SitemapRules::breaches(text.toUtf8(), SitemapWriter::absoluteBase(address)), QStringList());

    // Without an absolute web address nothing could be read by a search
    // engine: no entry at all, and no file (an empty list is no sitemap).
    for (const QString &none : {QString(), QStringLiteral("/site/"), QStringLiteral("ftp://example.com/")}) {
        QCOMPARE(sitemapAt(none).count(QStringLiteral("<url>")), 0);
        QCOMPARE(sitemapAt(none), QString());
    }
}

void TestGenerationSiteFiles::sitemapEquality()
{
    SitemapFile a;
    SitemapFile b;
    a.setBase(QStringLiteral("http://x/"));
    b.setBase(QStringLiteral("http://x/"));
    QVERIFY(a == b);
    // Bases are compared as written: the closing slash alone makes two sitemaps differ.
    b.setBase(QStringLiteral("http://x"));
    QVERIFY(a != b);
    // Equal bases again, so that from here on only the page lists decide.
    b.setBase(a.base());

    // The same pages in any order are the same sitemap; a list read from
    // an older file may be in another order or hold a page twice.
    struct Lists
    {
        QStringList first, second;
        bool same;
    };
    // The fifth row is the telling one: both lists have three entries, with "a" twice in one and
    // "b" twice in the other. They are equal because repeats do not count. The last row shows that
    // a list which is merely contained in the other is still different.
    const QList<Lists> lists{
        {{"a.wpml", "b.wpml"}, {"a.wpml", "b.wpml"}, true},
        {{"a.wpml", "b.wpml"}, {"a.wpml", "c.wpml"}, false},
        {{"a.wpml", "b.wpml"}, {"b.wpml", "a.wpml"}, true},
        {{"b.wpml", "a.wpml"}, {"a.wpml", "c.wpml"}, false},
        {{"a.wpml", "a.wpml", "b.wpml"}, {"a.wpml", "b.wpml", "b.wpml"}, true},
        {{"a.wpml"}, {"a.wpml", "b.wpml"}, false},
    };
    for (const Lists &row : lists) {
        a.setPages(row.first);
        b.setPages(row.second);
        QVERIFY2((a == b) == row.same, qPrintable(row.first.join(',') + " / " + row.second.join(',')));
        // Asked the other way round as well, because a comparison that only checks whether one
        // list contains the other would pass in one direction and fail in the other.
        QVERIFY2((b == a) == row.same, qPrintable(row.second.join(',') + " / " + row.first.join(',')));
    }

    // Times are written in UTC; no time gives no date.
    const QDateTime paris(QDate(2009, 3, 5), QTime(16, 7, 9), QTimeZone(7200));
    QCOMPARE(SitemapWriter::w3cDateTime(paris), QStringLiteral("2009-03-05T14:07:09+00:00"));
    QCOMPARE(SitemapWriter::w3cDateTime(QDateTime()), QString());
}

void TestGenerationSiteFiles::globalSettingsXml()
{
    Site site;
    ColorPalette palette;
    palette.setColors({QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)});
    site.project.siteGlobalSettings()->setPalette(palette);
    const QString text = SiteGlobalSettingsWriter::xmlText(site.project, ShopValues(), GenerationTarget::TextOutlines());
    // The palette has three colours, yet the text holds 15 theme colours: the number of items does
    // not follow the size of the palette.
    QCOMPARE(text.count(QStringLiteral("<object class='WebSiteThemeColor'>")), 15);
    // The first palette colour, red, is looked for under index 0. The order of the three elements
    // and the line feeds between them are part of what is checked.
    QVERIFY2(text.contains(QStringLiteral("<n_col v=\"0\"/>\n<role v=\"-1\"/>\n<color v=\"#ff0000\"/>")), qPrintable(text.left(900)));
    // This colour is written without "#", unlike the theme colours above.
    QVERIFY(text.contains(QStringLiteral("<theme_tooltip_color_text v=\"000000\"/></object>\n")));
    QVERIFY(text.contains(QStringLiteral("<flash_font_grid_fit_type v=\"subpixel\"/>")));
    REQUIRE_TOOL("xmllint");
    QTemporaryDir dir;
    lint(writeTemp(dir, QStringLiteral("g.xml"), text.toUtf8()));
}

void TestGenerationSiteFiles::globalSettingsScript()
{
    REQUIRE_TOOL("node");
    Site site;
    ShopValues shop;
    shop.promoCodes = true;
    shop.promoCodeList = {QStringLiteral("Zq7Promo=10")};
    // "XX" is not among the preferred countries, so its rate must vanish from the script, while
    // "FR|DE" stays one entry with two codes.
    shop.taxRates = {QStringLiteral("FR|DE=19.6"), QStringLiteral("XX=5")};
    shop.preferredCountries = {QStringLiteral("FR"), QStringLiteral("DE")};
    // Quote, backslash and line break in one value: any of them left raw in a quoted script string
    // could break it, and then every node call below would fail, as each one parses the whole
    // script.
    shop.sellerAddress = QStringLiteral("1 rue 'x' \\ y\r\nz");
    QTemporaryDir dir;
    const QString path = writeTemp(dir, QStringLiteral("g.js"), SiteGlobalSettingsWriter::scriptText(site.project, shop).toUtf8());
    QCOMPARE(node(path, QStringLiteral("return CONST_PV_GLOBAL_COLOR_THEME.length")), QByteArray("16"));
    QCOMPARE(node(path, QStringLiteral("return Object.keys(PV_GLOBAL_COLOR_THEME).length")), QByteArray("16"));
    // The cart offers a code field; the codes stay with the order script.
    QCOMPARE(node(path, QStringLiteral("return CONST_PV_GLOBAL_SETTINGS.list_promo_codes")), QByteArray("true"));
    const QByteArray script = SiteGlobalSettingsWriter::scriptText(site.project, shop).toUtf8();
    // The code is searched for as typed, in capitals and in small letters, each also as an MD5
    // hash in hex, so that neither a change of case nor hashing lets it through unnoticed.
    for (const QByteArray &form : {QByteArray("Zq7Promo"), QByteArray("ZQ7PROMO"), QByteArray("zq7promo")}) {
        QVERIFY(!script.contains(form));
        QVERIFY(!script.contains(QCryptographicHash::hash(form, QCryptographicHash::Md5).toHex()));
    }
    QCOMPARE(node(path, QStringLiteral("return CONST_PV_GLOBAL_SETTINGS.list_tva_by_country_code")),
             QByteArray("[{\"c\":[\"FR\",\"DE\"],\"p\":19.6}]"));
    // Object.keys lists names in the order they were written, so pop() gives the last member. This
    // pins the end of the settings object.
    QCOMPARE(node(path, QStringLiteral("return Object.keys(CONST_PV_GLOBAL_SETTINGS).pop()")),
             QByteArray("\"send_copy_email_to_buyer\""));
}

void TestGenerationSiteFiles::gridFitTypeNames()
{
    // The three known values, then one above and one below the range: both must give "undefined"
    // instead of reading outside a list.
    const QStringList names{SiteGlobalSettingsWriter::gridFitTypeName(0), SiteGlobalSettingsWriter::gridFitTypeName(1),
                            SiteGlobalSettingsWriter::gridFitTypeName(2), SiteGlobalSettingsWriter::gridFitTypeName(7),
                            SiteGlobalSettingsWriter::gridFitTypeName(-1)};
    QCOMPARE(names, (QStringList{QStringLiteral("none"), QStringLiteral("pixel"), QStringLiteral("subpixel"),
                                 QStringLiteral("undefined"), QStringLiteral("undefined")}));
}

// The builders are called right here, while the rows are made; each row carries the finished text
// and the test only compares. A crash in a builder would therefore show up in this slot.
void TestGenerationSiteFiles::shopBuilders_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");
    const QSet<QString> allowed{QStringLiteral("FR"), QStringLiteral("DE")};
    using namespace ShopSettingsText;
    // Codes that are not allowed are taken out of each entry: "FR|XX=19.6" becomes "FR=19.6". An
    // entry left without any country, here "XX=5", goes altogether.
    QTest::newRow("rates keep allowed countries")
        << filterCountryRates(QStringLiteral("FR|XX=19.6;XX=5;DE=7;"), allowed) << QStringLiteral("FR=19.6;DE=7;");
    // Unlike the rates, a step list that loses its last country is kept, with nothing before the
    // first "=".
    QTest::newRow("steps keep an empty country part")
        << filterCountrySteps({QStringLiteral("XX=1=2:3=4")}, allowed) << QStringLiteral("=1=2:3=4");
    // "x" has no "=" and the third item has no number after it, so only 10=2 is left. Numbers are
    // written without quotes, which is why anything else must not get through.
    QTest::newRow("pairs skip broken and non-numeric items")
        << jsPairList(QStringLiteral("s"), {QStringLiteral("10=2"), QStringLiteral("x"), QStringLiteral("5=');alert(1)//")},
                      QStringLiteral("v"), QStringLiteral("p"), QStringLiteral("number"))
        << QStringLiteral("s:[{v:10,p:2}]");
    // Codes are trimmed and put in small letters, accented ones included. "ABC" has no value and
    // gets an empty one after the tab. It stays beside "abc=1" as a line of its own: repeats are
    // not merged.
    QTest::newRow("promo codes ignore case, kept as text")
        << promoCodeTable({QStringLiteral("abc=1"), QStringLiteral("ABC"), QStringLiteral(" \u00dcN\u00cf =2%")})
        << QStringLiteral("abc\t1\nabc\t\n\u00fcn\u00ef\t2%\n");
    // The entry splits at the first "=" into countries and steps, and the steps split at ":" into
    // pairs: "1=2:3=4" gives {v:1,p:2} and {v:3,p:4}. "XX" is not allowed and drops out of the
    // country list.
    QTest::newRow("extra shipping")
        << jsExtraShippingList(QStringLiteral("e"), {QStringLiteral("FR|XX=1=2:3=4")}, allowed)
        << QStringLiteral("e:[{c:['FR'],p:[{v:1,p:2},{v:3,p:4}]}]");
    // With no entries the member is left out entirely: an empty text, not an empty array.
    QTest::newRow("no extra shipping") << jsExtraShippingList(QStringLiteral("e"), {}, allowed) << QString();
}

void TestGenerationSiteFiles::shopBuilders()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
}

void TestGenerationSiteFiles::paypalFollowsTheCurrency()
{
    ShopValues shop;
    shop.paymentTypes = {QStringLiteral("paypal"), QStringLiteral("check")};
    // Two currencies, one on each side of the rule: with JPY the list of payment types comes back
    // unchanged, with BRL "paypal" is taken out and the other types stay.
    shop.currencyCode = QStringLiteral("JPY");
    QCOMPARE(ShopSettingsText::paymentTypes(shop), shop.paymentTypes);
    shop.currencyCode = QStringLiteral("BRL");
    QCOMPARE(ShopSettingsText::paymentTypes(shop), QStringList{QStringLiteral("check")});
    // The generated script must offer the filtered list, not the one the seller chose.
    QVERIFY(ShopSettingsText::scriptMembers(shop).contains(QLatin1String("list_type_payment:['check']")));
}

void TestGenerationSiteFiles::printFormPlaceholders()
{
    // The addresses are the script's private values: the page keeps the
    // markers of an older template as they are, naming no address.
    const QString page = QStringLiteral("[$$PV_PAYPAL_EMAIL][$$TMSRL_MARKET_EMAIL][$$MAIN_TITLE]$$TMSRL_MARKET_INCLUDE_FORM_GLOBAL");
    const QString form = QStringLiteral("{$$MAIN_TITLE}{$$MARKET_CUSTOM_BUTTON_CODE}{$$TMSRL_MARKET_EMAIL}");
    PrintFormValues values;
    values.paypalEmail = QStringLiteral("pay@x");
    values.paymentTypes = {QStringLiteral("paypal"), QStringLiteral("custom")};
    values.bankScript = QStringLiteral("<b>bank</b>");
    values.promoCodeTable = QStringLiteral("code\t10%");
    // Builds the expected list of private values. All five names are present each time, with an
    // empty text where there is nothing to keep, and their order counts because lists are compared
    // item by item.
    const auto kept = [](const QString &paypal, const QString &notification, const QString &bank = QString(),
                         const QString &customForm = QString()) {
        return QList<QPair<QString, QString>>{{"paypal", paypal}, {"notification", notification},
                                              {"promo_codes", "code\t10%"}, {"bank", bank}, {"form", customForm}};
    };
    // The bank script is the seller's PHP: the page calls it by name.
    const QString bankCall = QStringLiteral("<?php eval('?>' . pv_market_server_code('bank')); ?>");
    QCOMPARE(MarketPrintFormWriter::pageText(page, form, values),
             QStringLiteral("[$$PV_PAYPAL_EMAIL][$$TMSRL_MARKET_EMAIL][$$MAIN_TITLE]{<?echo($MAIN_TITLE);?>}{")
                 + bankCall + QStringLiteral("}{$$TMSRL_MARKET_EMAIL}"));
    // With "paypal" among the payment types and no notification address given, the PayPal address
    // serves for notifications too. Once "paypal" is gone, in the next comparison, that value is
    // empty.
    QCOMPARE(MarketPrintFormWriter::privateValues(values), kept("pay@x", "pay@x", "<b>bank</b>"));
    values.paymentTypes = {QStringLiteral("custom")};
    QCOMPARE(MarketPrintFormWriter::privateValues(values), kept("pay@x", "", "<b>bank</b>"));
    // The seller's own form, with PHP of its own, is called by name too.
    values.useCustomFormScript = true;
    values.customFormScript = QStringLiteral("<?php $secret='k'; ?>[$$MAIN_TITLE]$$MARKET_CUSTOM_BUTTON_CODE");
    QCOMPARE(MarketPrintFormWriter::pageText(page, form, values),
             QStringLiteral("[$$PV_PAYPAL_EMAIL][$$TMSRL_MARKET_EMAIL][$$MAIN_TITLE]"
                            "<?php eval('?>' . pv_market_server_code('form')); ?>"));
    QCOMPARE(MarketPrintFormWriter::privateValues(values),
             kept("pay@x", "", "<b>bank</b>", "<?php $secret='k'; ?>[<?echo($MAIN_TITLE);?>]" + bankCall));
    values.useCustomFormScript = false;
    values.paymentTypes = {QStringLiteral("check")};
    // The length of 6 is given because the text holds a zero character, at which a plain C string
    // would end. The line break and the zero must be gone from the stored address.
    values.notificationEmail = QString::fromUtf8("n@x\r\n\0", 6);
    QCOMPARE(MarketPrintFormWriter::pageText(page, form, values),
             QStringLiteral("[$$PV_PAYPAL_EMAIL][$$TMSRL_MARKET_EMAIL][$$MAIN_TITLE]{<?echo($MAIN_TITLE);?>}"
                            "{$$MARKET_CUSTOM_BUTTON_CODE}{$$TMSRL_MARKET_EMAIL}"));
    // Without the "custom" payment type the bank script is not kept, although it is still set in
    // the values; for the same reason the button marker stays unreplaced in the page above.
    QCOMPARE(MarketPrintFormWriter::privateValues(values), kept("pay@x", "n@x"));

    // Templates are Latin-1 and end at a zero byte.
    QTemporaryDir dir;
    // The explicit length of 9 carries the zero byte and the "rest" behind it into the file. Byte
    // 0xE9 is an accented e in Latin-1 but would be an incomplete sequence in UTF-8.
    const QString path = writeTemp(dir, QStringLiteral("t.html"), QByteArray("caf\xe9\0rest", 9));
    bool ok = false;
    QCOMPARE(MarketPrintFormWriter::readTemplate(path, &ok), QStringLiteral("caf\u00e9"));
    QVERIFY(ok);
}

void TestGenerationSiteFiles::harmonyFavourites()
{
    QTemporaryDir dir;
    // Neither the file nor the folder "sub" exists yet: the first load() has to cope with a
    // missing file, and save() has to create the folder.
    const QString path = dir.filePath(QStringLiteral("sub/tmsrl_harmony.xml"));
    ColorHarmony harmony;
    harmony.rule = ColorHarmony::Analogous;
    harmony.mainColor = QColor::fromCmykF(0.1, 0.2, 0.3, 0.4);
    harmony.palette.setColors({QColor::fromCmykF(0.1, 0.2, 0.3, 0.4), QColor(255, 0, 0, 128)});
    {
        HarmonyBundle bundle;
        bundle.load(path);
        bundle.addHarmony(harmony);
        QVERIFY(bundle.save(path));
    }
    HarmonyBundle bundle;
    bundle.load(path);
    QCOMPARE(bundle.harmonies().size(), 1);
    // The stored copy is RGB, the editor's CMYK: still the same favourite.
    ColorHarmony renamed = harmony;
    renamed.name = QStringLiteral("other");
    // Another name does not make another favourite: rule and colours are the same as the loaded
    // one's, so the count stays at 1.
    bundle.addHarmony(renamed);
    QCOMPARE(bundle.harmonies().size(), 1);
    ColorHarmony empty;
    // A harmony without colours is not taken up, and removing at an index past the end or below
    // zero changes nothing.
    bundle.addHarmony(empty);
    bundle.removeHarmony(5);
    bundle.removeHarmony(-1);
    QCOMPARE(bundle.harmonies().size(), 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Red with alpha 128 is stored with the alpha last: ff0000 and then 80. Qt's own text form
    // with alpha puts it first, so the two must not be mixed up.
    QVERIFY(file.readAll().contains("ff000080"));
}

void TestGenerationSiteFiles::unreadableFavouritesAreCopiedAside()
{
    QTemporaryDir dir;
    // Cut off after its opening tags, so no XML parser can accept it. Loading must not stop the
    // user from working, but these bytes may be all that is left of the old favourites.
    const QString path = writeTemp(dir, QStringLiteral("tmsrl_harmony.xml"), "<harmony_bundle><list>");
    HarmonyBundle bundle;
    bundle.load(path);
    ColorHarmony harmony;
    harmony.palette.setColors({QColor(Qt::red)});
    bundle.addHarmony(harmony);
    QVERIFY(bundle.save(path));
    QFile aside(path + QStringLiteral(".bak"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    // The copy must be the old file byte for byte, made before save() replaced it with the new
    // list.
    QCOMPARE(aside.readAll(), QByteArray("<harmony_bundle><list>"));
}

void TestGenerationSiteFiles::fontLibraryDescription()
{
    // Three fonts for three cases: the first flag adds "b" to the import mark and the second "i",
    // none leaves it empty, and a name with "," and ":" has both percent-encoded. Ids follow the
    // order of the list. No output path is needed for the description alone.
    const FontLibrary library({FontUsage(QStringLiteral("times new roman"), QStringLiteral("a\u00e9"), true, true),
                               FontUsage(QStringLiteral("arial"), QStringLiteral("AB"), false, false),
                               FontUsage(QStringLiteral("a,b:c"), QStringLiteral("x"), false, true)},
                              QString());
    QCOMPARE(library.description(),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
                            "<movie version=\"8\" width=\"320\" height=\"240\" framerate=\"25\">\n"
                            "\t<background color=\"#ffffff\" />\n"
                            "\t<font id=\"font0\" import=\"@bi\" name=\"times%20new%20roman\" glyphs=\"&#97;&#233;\" />\n"
                            "\t<font id=\"font1\" import=\"\" name=\"arial\" glyphs=\"&#65;&#66;\" />\n"
                            "\t<font id=\"font2\" import=\"@i\" name=\"a%2Cb%3Ac\" glyphs=\"&#120;\" />\n"
                            "</movie>"));
    REQUIRE_TOOL("xmllint");
    QTemporaryDir dir;
    // Written as Latin-1 to agree with the encoding named in the XML declaration. Glyphs are
    // numeric entities, so they do not depend on that encoding.
    lint(writeTemp(dir, QStringLiteral("fonts.xml"), library.description().toLatin1()));
}

void TestGenerationSiteFiles::glyphFilter_data()
{
    QTest::addColumn<QString>("glyphs");
    QTest::addColumn<QString>("entities");
    QTest::newRow("plain") << QStringLiteral("a\u00e9") << QStringLiteral("&#97;&#233;");
    // Outside the 16-bit range the character takes two QChars, a surrogate pair. They must be
    // joined into the one code point 128512 (hex 1F600), not written as two entities.
    QTest::newRow("emoji as one character") << QStringLiteral("\U0001F600") << QStringLiteral("&#128512;");
    // Half a pair is no character, and XML forbids a reference to it. Only the bad part is
    // dropped; the "a" behind it stays.
    QTest::newRow("lone surrogate dropped") << QString(QChar(0xD800)) + QLatin1Char('a') << QStringLiteral("&#97;");
    // XML 1.0 allows tab, line feed and carriage return as the only characters below U+0020, so a
    // reference to one of these three would make the whole description unreadable to a parser.
    QTest::newRow("controls dropped") << QString(QChar(0x01)) + QChar(0x0b) + QChar(0x1f) + QLatin1Char('b')
                                      << QStringLiteral("&#98;");
    QTest::newRow("non-characters dropped") << QString(QChar(0xFFFE)) + QChar(0xFFFF) << QString();
}

void TestGenerationSiteFiles::glyphFilter()
{
    QFETCH(QString, glyphs);
    QFETCH(QString, entities);
    QCOMPARE(FontLibrary::glyphEntities(glyphs), entities);
}

void TestGenerationSiteFiles::fontLibraryCompiles()
{
    REQUIRE_TOOL("/usr/bin/python3");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tmsrl_fonts.swf"));
    // One family in two styles, regular and bold, which must give two separate fonts in the movie.
    FontLibrary library({FontUsage(QStringLiteral("DejaVu Sans"), QStringLiteral("Hello"), false, false),
                         FontUsage(QStringLiteral("DejaVu Sans"), QStringLiteral("ab\U0001F600"), true, false)},
                        path);
    QVERIFY(library.build());
    // The movie's tags, read back by an independent reader: two DefineFont2 (48).
    const TestTools::RunResult read = TestTools::run(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys,zlib\n"
                        "d=open(sys.argv[1],'rb').read()\n"
                        "assert d[:3]==b'CWS' and d[3]==8\n"
                        "b=zlib.decompress(d[8:])\n"
                        "n=b[0]>>3; p=(5+4*n+7)//8+4\n"
                        "tags=[]\n"
                        "while p<len(b):\n"
                        "  h=b[p]|b[p+1]<<8; p+=2; c=h>>6; l=h&63\n"
                        "  if l==63: l=int.from_bytes(b[p:p+4],'little'); p+=4\n"
                        "  tags.append(c); p+=l\n"
                        "print(tags.count(48), tags[-1])\n"),
         path});
    QCOMPARE(read.exitCode, 0);
    // Two fonts, and tag 0, the End tag, as the last one: the reader went through the whole list
    // without losing its place.
    QCOMPARE(read.out.trimmed(), QByteArray("2 0"));
}

// Supplies main(). The include after it brings in the meta-object code, which is needed here
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestGenerationSiteFiles)
#include "test_generation_sitefiles.moc"
