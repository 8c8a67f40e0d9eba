/*
 * Checks a hyperlink in the forms it can take: stored XML, page URL, HTML attributes, data XML,
 * link string, JavaScript object and display text. Most cases build a link from raw values and
 * compare one output with a literal, and the storage and link string cases also read the text
 * back. A temporary site supplies pages whose published names reveal the rendering and language
 * asked for, and a build on that site supplies the stream. Passing a null stream stands for the
 * editor, where variables, language and typed addresses are treated differently from a build.
 * Several cases pin down which schemes may reach a page.
 */
#include "model/generation/GenerationContext.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/GenerationStream.h"
#include "model/link/HyperLink.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"
#include "TestTools.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A page whose published names show the rendering and the language asked for.
class NamedPage : public WebPageData
{
public:
    using WebPageData::WebPageData;
    // For news.wpml in English this gives news_h_en.html; the h marks the HTML rendering.
    QString publishedHtmlFileName(const QString &language) const override
    {
        return base() + QStringLiteral("_h_") + language + QStringLiteral(".html");
    }
    // The same pattern with f for the Flash rendering, such as news_f_en.html, so a mixed-up
    // rendering shows in the result.
    QString publishedFlashFileName(const QString &language) const override
    {
        return base() + QStringLiteral("_f_") + language + QStringLiteral(".html");
    }

private:
    // Takes the id up to its first dot, so news.wpml becomes news.
    QString base() const { return id().section(QLatin1Char('.'), 0, 0); }
};

struct Site
{
    // Declared before the project so that it is destroyed after it, and the directory exists as
    // long as the project does.
    QTemporaryDir folder;
    WebProject project;
    Site(bool multilingual = true)
    {
        project.context().setFolder(folder.path() + "/");
        project.updateReferences(false);
        project.languages().setMultilanguage(multilingual);
        // The build below works in "en", the second code, so a result that fell back to the first
        // one would show up as "fr".
        project.languages().setLanguageCodes({ "fr", "en" });
        // The project takes ownership of the page. Adding NamedPage objects is what makes links
        // resolve to the recognisable names.
        project.addPage(std::make_unique<NamedPage>("news.wpml"));
        project.addPage(std::make_unique<NamedPage>("home.wpml"));
        // The entry ties the page id to a visible name and folder, which displayText expects as
        // Pages/Info/News. The home page gets no entry.
        VirtualFileEntry entry;
        entry.setName("news.wpml");
        entry.setVirtualName("News");
        entry.setVirtualPath("Pages/Info/");
        project.pagesVirtualDir()->addEntry(entry);
    }
};

// Context points to generation and stream to context, so the members must stay in this order and
// the struct must not be copied. The project has to outlive it, which is why the tests declare the
// Site first.
struct Build
{
    ProjectGeneration generation;
    GenerationContext context;
    GenerationStream stream;
    Build(WebProject *project, bool preview, const QString &page = "home.wpml")
        : generation(project, "/out", preview)
        , context(&generation)
        , stream(&context, page)
    {
        // Gives $tmsrl.FTP_LOGIN a value to expand to in the web address cases.
        generation.setFtpLogin("jdoe");
        // The first language is the one used for the data output; pointsToPage varies it.
        stream.setLanguages("en", "en");
    }
};

// Builds a link from raw values. In these tests type 1 is a page, 2 a web address, 3 a language
// switch, 4 a project file, 5 an email address and 6 the shop cart. Opening is -1 for the default,
// 0 for the current window and 1 for a new one.
HyperLink makeLink(int type, const QString &url, int opening = -1, const QString &anchor = {},
                   const QString &language = {}, const QString &frame = {})
{
    HyperLink link;
    // The raw setter changes the number alone, whereas setType also empties the address, as
    // smallOperations shows.
    link.setRawType(type);
    link.setUrl(url);
    link.setOpening(opening);
    link.setAnchor(anchor);
    link.setTargetLanguage(language);
    link.setFrameTarget(frame);
    return link;
}

} // namespace

// Each _data slot fills the table for the slot named without that suffix, which Qt Test then runs
// once per row with fresh local objects.
class TestHyperLink : public QObject
{
    Q_OBJECT
private slots:
    void defaultLinkGivesItsEmptyForms();
    void storedForm_data();
    void storedForm();
    void savedFileIsWellFormedAndReadsBack();
    void webAddressIsCompletedOnReading_data();
    void webAddressIsCompletedOnReading();
    void fileLinkFromAFileStaysInsideTheProject_data();
    void fileLinkFromAFileStaysInsideTheProject();
    void smallOperations();
    void urls_data();
    void urls();
    void siteScriptsAreTheOnlyScripts();
    void htmlAttributes_data();
    void htmlAttributes();
    void dataXml_data();
    void dataXml();
    void linkStringWritten_data();
    void linkStringWritten();
    void linkStringRead_data();
    void linkStringRead();
    void linkStringRoundTrip_data();
    void linkStringRoundTrip();
    void jsObjectIsReadByNode_data();
    void jsObjectIsReadByNode();
    void pointsToPage_data();
    void pointsToPage();
    void displayText();
    void travelsInVariants();
};

void TestHyperLink::defaultLinkGivesItsEmptyForms()
{
    HyperLink link;
    QVERIFY(!link.isDefined());
    // An undefined link has a different empty form for each output: a null string here, the word
    // false for JavaScript and a lone bar for the link string. Null streams and projects are
    // accepted throughout.
    QVERIFY(link.htmlAttributes(nullptr, nullptr).isNull());
    QCOMPARE(link.toJsObject(nullptr, nullptr), QStringLiteral("false"));
    QVERIFY(link.toDataXml(nullptr, "lnk", nullptr).isEmpty());
    QCOMPARE(link.toLinkString(nullptr), QStringLiteral("|"));
    QCOMPARE(link.displayText(nullptr, false), QStringLiteral("No link defined"));
    QVERIFY(link.buildUrl(false, "en", "home.wpml", nullptr, nullptr, 2).isNull());
}

void TestHyperLink::storedForm_data()
{
    QTest::addColumn<HyperLink>("link");
    QTest::addColumn<QString>("xml");
    // The anchor is written even when empty, while target_language and frm_target are left out.
    QTest::newRow("default") << HyperLink()
                             << "<l>\n  <url val=\"\"/>\n  <type val=\"0\"/>\n"
                                "  <opening val=\"-1\"/>\n  <anchor val=\"\"/>\n</l>\n";
    QTest::newRow("all fields")
        << makeLink(1, "news.wpml", 1, "top", "en", "main")
        << "<l>\n  <url val=\"news.wpml\"/>\n  <type val=\"1\"/>\n  <opening val=\"1\"/>\n"
           "  <anchor val=\"top\"/>\n  <target_language val=\"en\"/>\n"
           "  <frm_target val=\"main\"/>\n</l>\n";
    QTest::newRow("escaped") << makeLink(2, "http://a/?x=1&y=\"2\"", 0)
                             << "<l>\n  <url val=\"http://a/?x=1&amp;y=&quot;2&quot;\"/>\n"
                                "  <type val=\"2\"/>\n  <opening val=\"0\"/>\n"
                                "  <anchor val=\"\"/>\n</l>\n";
}

void TestHyperLink::storedForm()
{
    QFETCH(HyperLink, link);
    QFETCH(QString, xml);
    QCOMPARE(link.toXml("l"), xml);
    HyperLink back;
    QVERIFY(back.fromXml(xml, "l"));
    // Writing the link again and comparing text covers the fields in one step, including the
    // elements that have to stay absent.
    QCOMPARE(back.toXml("l"), xml);
}

void TestHyperLink::savedFileIsWellFormedAndReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("link.xml");
    // Puts a markup character into the address, the anchor and the frame name, so that missing
    // escaping in one of them breaks the file.
    HyperLink link = makeLink(1, "p<1>.wpml", 1, "a&b", "en", "frame\"x");
    QVERIFY(link.saveFile(path, "link"));
    QCOMPARE(TestTools::run("xmllint", { "--noout", path }).exitCode, 0);
    HyperLink back;
    QVERIFY(back.loadFile(path, "link"));
    QVERIFY(back.isEqual(link));
    QCOMPARE(back.frameTarget(), QStringLiteral("frame\"x"));
}

void TestHyperLink::webAddressIsCompletedOnReading_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("bare") << 2 << "abc" << "http://abc";
    QTest::newRow("https colon") << 2 << "https:abc" << "http://abc";
    QTest::newRow("http colon") << 2 << "http:abc" << "http://abc";
    QTest::newRow("one slash") << 2 << "http:/abc" << "http://abc";
    QTest::newRow("ftp one slash") << 2 << "ftp:/abc" << "http://abc";
    QTest::newRow("colon at six") << 2 << "mailto:abc" << "http://mailto:abc";
    QTest::newRow("complete") << 2 << "ftp://abc" << "ftp://abc";
    // A script scheme never stays one, "://" or not.
    QTest::newRow("script") << 2 << "javascript:alert(1)" << "http://javascript:alert(1)";
    // An address containing "://" is normally left as it is, like the ftp row above, but a script
    // scheme still gets the prefix.
    QTest::newRow("script with slashes") << 2 << "javascript://\u2028alert(1)" << "http://javascript://\u2028alert(1)";
    // The leading blank survives behind the prefix, and neither it nor the capitals hide the
    // scheme from the check.
    QTest::newRow("script in capitals, blank first") << 2 << " JavaScript://x" << "http:// JavaScript://x";
    QTest::newRow("page link untouched") << 1 << "abc" << "abc";
}

void TestHyperLink::webAddressIsCompletedOnReading()
{
    QFETCH(int, type);
    QFETCH(QString, stored);
    QFETCH(QString, read);
    HyperLink link;
    // The stored text goes in unescaped, so a row must be valid inside an XML attribute. It must
    // not contain %1 or %2 either, because the second arg() call would replace them.
    const QString xml = QStringLiteral("<l><url val=\"%1\"/><type val=\"%2\"/></l>")
                            .arg(stored)
                            .arg(type);
    QVERIFY(link.fromXml(xml, "l"));
    QCOMPARE(link.url(), read);
}

void TestHyperLink::fileLinkFromAFileStaysInsideTheProject_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("plain") << "docs/x.pdf" << "docs/x.pdf";
    QTest::newRow("parent") << "../../etc/passwd" << "";
    // One step down and two up ends outside the project, so a ".." counts wherever it stands in
    // the path.
    QTest::newRow("inner parent") << "docs/../../x" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    // The C++ literal holds one backslash: a drive letter makes the path absolute.
    QTest::newRow("drive") << "C:\\x.pdf" << "";
}

void TestHyperLink::fileLinkFromAFileStaysInsideTheProject()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);
    HyperLink link;
    QVERIFY(link.fromXml(QStringLiteral("<l><url val=\"%1\"/><type val=\"4\"/></l>").arg(stored),
                         "l"));
    QCOMPARE(link.url(), read);

    // The same name reaching the link through a link string is never published.
    HyperLink fromText;
    // The bar ends the address part of a link string, and no parameters follow.
    fromText.fromLinkString(QStringLiteral("tmsrl_file://") + stored + QStringLiteral("|"));
    QCOMPARE(fromText.type(), 4);
    const QString published = fromText.buildUrl(false, "en", "home.wpml", nullptr, nullptr, 2);
    // The two routes must agree: a name that reading from XML empties gives a null URL here, and a
    // name it keeps is published.
    QCOMPARE(published.isNull(), read.isEmpty());
}

void TestHyperLink::smallOperations()
{
    HyperLink link = makeLink(1, "  news.wpml ", 1);
    // url() trims the blanks around the address, and rawUrl() returns it as it was set.
    QCOMPARE(link.url(), QStringLiteral("news.wpml"));
    QCOMPARE(link.rawUrl(), QStringLiteral("  news.wpml "));
    // Changing the type this way drops the address, since one meant for a page makes no sense for
    // the cart. setRawType below leaves it in place.
    link.setType(6);
    QVERIFY(link.isMarketCartLink());
    QVERIFY(link.rawUrl().isEmpty());
    link.setUrl("x");
    link.setRawType(1);
    QCOMPARE(link.url(), QStringLiteral("x"));
    // One call sets three things: the address, the web type and opening in the current window.
    link.setExternalUrl("http://a");
    QVERIFY(link.isWebLink());
    QVERIFY(link.opensInCurrentWindow());
    link.clear();
    QVERIFY(!link.isDefined());
    QVERIFY(link.url().isEmpty());

    // htmlTarget: a frame name wins; "_blank" for new windows and default web links.
    QCOMPARE(makeLink(1, "p", 0, {}, {}, "main").htmlTarget(), QStringLiteral("main"));
    // The default opening depends on the type: a web link gets a new window, a page link no target
    // at all.
    QCOMPARE(makeLink(2, "http://a", -1).htmlTarget(), QStringLiteral("_blank"));
    QCOMPARE(makeLink(1, "p", -1).htmlTarget(), QString());
    QCOMPARE(makeLink(1, "p", 1).htmlTarget(), QStringLiteral("_blank"));

    Site single(false);
    // A site with one language ignores the stored target language; without a project there is
    // nothing to ask, and the stored code is returned.
    QVERIFY(makeLink(1, "p", 0, {}, "en").targetLanguage(&single.project).isEmpty());
    QCOMPARE(makeLink(1, "p", 0, {}, "en").targetLanguage(nullptr), QStringLiteral("en"));
}

void TestHyperLink::urls_data()
{
    QTest::addColumn<HyperLink>("link");
    QTest::addColumn<int>("where"); // 0 editor, 1 publishing build, 2 preview build
    // 1 asks for the HTML rendering and 2 for the Flash one. Page links have no address in another
    // rendering, so 3 gives null.
    QTest::addColumn<int>("rendering");
    QTest::addColumn<QString>("url");
    QTest::newRow("page, flash") << makeLink(1, " news.wpml ") << 1 << 2 << "news_f_en.html";
    QTest::newRow("page, html") << makeLink(1, "news.wpml") << 1 << 1 << "news_h_en.html";
    QTest::newRow("page, other rendering") << makeLink(1, "news.wpml") << 1 << 3 << QString();
    QTest::newRow("page, target language")
        << makeLink(1, "news.wpml", -1, {}, "fr") << 1 << 2 << "news_f_fr.html";
    // The editor has no stream and so no current language; a marker takes its place in the file
    // name.
    QTest::newRow("page, editor placeholder") << makeLink(1, "news.wpml") << 0 << 2
                                              << "news_f_@lng@.html";
    QTest::newRow("page, anchor") << makeLink(1, "news.wpml", -1, "top") << 1 << 2
                                  << "news_f_en.html#anchor-top";
    // The ampersand is already a character reference in the URL, which matters to the code that
    // later writes it into an attribute.
    QTest::newRow("page, anchor entities") << makeLink(1, "news.wpml", -1, "a&b") << 1 << 2
                                           << "news_f_en.html#anchor-a&#38;b";
    QTest::newRow("page missing") << makeLink(1, "gone.wpml") << 1 << 2 << QString();
    // A language switch names no page: it leads to the page being built, home.wpml, in the target
    // language.
    QTest::newRow("language switch") << makeLink(3, "", -1, {}, "fr") << 1 << 2
                                     << "home_f_fr.html";
    // The outer blanks go, the login and language variables are expanded, and é and the inner
    // blank are percent-encoded as UTF-8. The existing %41 stays, since encoding its percent sign
    // again would change the address.
    QTest::newRow("web, encoded and expanded")
        << makeLink(2, " http://h/$tmsrl.FTP_LOGIN/é a?l=$tmsrl.LANG&x=%41 ") << 1 << 1
        << "http://h/jdoe/%C3%A9%20a?l=en&x=%41";
    // Nothing is expanded without a stream, so the dollar sign is encoded like an ordinary
    // character.
    QTest::newRow("web, editor keeps variables")
        << makeLink(2, "http://h/$pv_var.LANG") << 0 << 1 << "http://h/%24pv_var.LANG";
    QTest::newRow("email blank") << makeLink(5, "a b@c.d") << 1 << 1 << "mailto:a%20b@c.d";
    // A published page finds its files in a folder beside it, while the preview and the editor go
    // up one level into resources.
    QTest::newRow("file publishing") << makeLink(4, "x.pdf") << 1 << 1
                                     << "tamsorel_files/x.pdf";
    QTest::newRow("file preview") << makeLink(4, "x.pdf") << 2 << 1
                                  << "../resources/tamsorel_files/x.pdf";
    QTest::newRow("file editor") << makeLink(4, "x.pdf") << 0 << 1
                                 << "../resources/tamsorel_files/x.pdf";
    QTest::newRow("shop cart") << makeLink(6, "") << 1 << 2 << "market_card|";
    // Only web and mail schemes reach a page; the rest is left out.
    QTest::newRow("web https") << makeLink(2, "https://h/a") << 1 << 1 << "https://h/a";
    // An address without a scheme passes unchanged, with its query and hash.
    QTest::newRow("web relative") << makeLink(2, "docs/a.html?x=1#top") << 1 << 1 << "docs/a.html?x=1#top";
    QTest::newRow("web mailto") << makeLink(2, "mailto:a@b.c") << 1 << 1 << "mailto:a@b.c";
    QTest::newRow("script") << makeLink(2, "javascript:alert(1)") << 1 << 1 << QString();
    QTest::newRow("script, flash data") << makeLink(2, "javascript:alert(1)") << 1 << 2 << QString();
    QTest::newRow("script behind a line separator")
        << makeLink(2, "javascript://\u2028alert(1)") << 1 << 1 << QString();
    QTest::newRow("script, mixed case") << makeLink(2, "JaVaScRiPt:alert(1)") << 1 << 1 << QString();
    // Browsers drop tabs inside a scheme and control characters in front of it, so both spellings
    // still name a script and are left out.
    QTest::newRow("script, tab inside") << makeLink(2, "java\tscript:alert(1)") << 1 << 1 << QString();
    QTest::newRow("script, control first") << makeLink(2, "\x01javascript:alert(1)") << 1 << 1 << QString();
    // A browser decodes character references in an attribute before it reads the scheme, so a
    // colon written as a decimal, hexadecimal or named reference counts as a colon.
    QTest::newRow("script, colon as reference") << makeLink(2, "javascript&#58;alert(1)") << 1 << 1 << QString();
    QTest::newRow("script, hex reference") << makeLink(2, "javascript&#x3a alert(1)") << 1 << 1 << QString();
    QTest::newRow("script, named reference") << makeLink(2, "javascript&colon;alert(1)") << 1 << 1 << QString();
    QTest::newRow("data") << makeLink(2, "data:text/html,<script>x</script>") << 1 << 1 << QString();
    QTest::newRow("vbscript") << makeLink(2, "vbscript:msgbox(1)") << 1 << 1 << QString();
    // Reading from XML accepts a complete ftp address, but building a URL does not: the two checks
    // have different lists.
    QTest::newRow("ftp") << makeLink(2, "ftp://h/f") << 1 << 1 << QString();
    QTest::newRow("editor too") << makeLink(2, "javascript:alert(1)") << 0 << 1 << QString();
}

void TestHyperLink::urls()
{
    QFETCH(HyperLink, link);
    QFETCH(int, where);
    QFETCH(int, rendering);
    QFETCH(QString, url);
    Site site;
    // Constructed for editor rows as well, but their call below passes a null stream instead.
    Build build(&site.project, where == 2);
    const QString result =
        link.urlForPage(where == 0 ? nullptr : &build.stream, &site.project, rendering);
    QCOMPARE(result, url);
    // QCOMPARE treats null and empty strings as equal, so the difference between no URL and an
    // empty one needs a check of its own.
    QCOMPARE(result.isNull(), url.isNull());
}

// The build's own runtime calls pass; the same text stored in a page (and
// so typed or pasted by someone) does not, in any of the page's forms.
void TestHyperLink::siteScriptsAreTheOnlyScripts()
{
    Site site;
    Build build(&site.project, false);
    HyperLink own;
    own.setSiteScript(QStringLiteral("javascript:PV_form_submit('f')"));
    // Brackets and quotes are percent-encoded, yet the scheme passes because the link is marked as
    // a site script.
    QCOMPARE(own.htmlUrl(&build.stream, &site.project), QStringLiteral("javascript:PV_form_submit%28%27f%27%29"));
    HyperLink stored;
    QVERIFY(stored.fromXml(own.toXml(QStringLiteral("l")), QStringLiteral("l")));
    // The mark is not part of the stored form, so a link read from XML cannot carry it.
    QVERIFY(!stored.isSiteScript());
    stored.setRawType(HyperLink::WebLink);
    stored.setUrl(QStringLiteral("javascript:PV_form_submit('f')"));
    QCOMPARE(stored.htmlUrl(&build.stream, &site.project), QString());
    QCOMPARE(stored.htmlAttributes(&build.stream, &site.project), QString());
    QCOMPARE(stored.hrefAttributes(&build.stream), QString());
    QVERIFY(!stored.toJsObject(&build.stream, &site.project).contains(QStringLiteral("javascript")));
    QVERIFY(!stored.toDataXml(&build.stream, QStringLiteral("link"), &site.project).contains(QStringLiteral("javascript")));
    QVERIFY(!stored.toLinkString(&build.stream).contains(QStringLiteral("javascript")));
    // The editor keeps the typed address in the rich text it stores.
    QVERIFY(stored.toLinkString(nullptr).startsWith(QStringLiteral("javascript")));
    // A site script whose address is edited is a typed address.
    own.setUrl(QStringLiteral("javascript:alert(1)"));
    QCOMPARE(own.htmlUrl(&build.stream, &site.project), QString());
}

void TestHyperLink::htmlAttributes_data()
{
    QTest::addColumn<HyperLink>("link");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("href");
    // The first expected text is for the HTML page and the second for the Flash data, which shows
    // in _h_ and _f_. Both end in a blank so that further attributes can follow directly.
    QTest::newRow("page, same window") << makeLink(1, "news.wpml", 0)
                                       << "href=\"news_h_en.html\" " << "href=\"news_f_en.html\" ";
    QTest::newRow("web default opens new")
        << makeLink(2, "http://a") << "href=\"http://a\" target=\"_blank\" "
        << "href=\"http://a\" target=\"_blank\" ";
    // htmlAttributes uses the frame name and escapes its quotes, which keeps it inside the target
    // value. hrefAttributes ignores the frame and goes by the opening alone.
    QTest::newRow("frame name escaped")
        << makeLink(1, "news.wpml", 1, {}, {}, "x\" onclick=\"alert(1)")
        << "href=\"news_h_en.html\" target=\"x&quot; onclick=&quot;alert(1)\" "
        << "href=\"news_f_en.html\" target=\"_blank\" ";
    QTest::newRow("file name with quotes")
        << makeLink(4, "a\"b<c>.pdf", 0) << "href=\"tamsorel_files/a&quot;b&lt;c&gt;.pdf\" "
        << "href=\"tamsorel_files/a&quot;b&lt;c&gt;.pdf\" ";
    // The reference made by the URL step must not be escaped again, or the page would show
    // &amp;#38; in the anchor.
    QTest::newRow("anchor entities kept") << makeLink(1, "news.wpml", 0, "a&b")
                                          << "href=\"news_h_en.html#anchor-a&#38;b\" "
                                          << "href=\"news_f_en.html#anchor-a&#38;b\" ";
    // The cart has no address of its own: the HTML page calls a runtime function, and the Flash
    // data gets a keyword.
    QTest::newRow("shop cart") << makeLink(6, "")
                               << "href=\"javascript:PV_showMarketCart()\" "
                               << "href=\"market_card|\" ";
}

void TestHyperLink::htmlAttributes()
{
    QFETCH(HyperLink, link);
    QFETCH(QString, attributes);
    QFETCH(QString, href);
    Site site;
    Build build(&site.project, false);
    // No project is passed, yet page links resolve, so the project is reached through the stream's
    // generation.
    QCOMPARE(link.htmlAttributes(&build.stream, nullptr), attributes);
    QCOMPARE(link.hrefAttributes(&build.stream), href);
}

void TestHyperLink::dataXml_data()
{
    QTest::addColumn<HyperLink>("link");
    QTest::addColumn<QString>("xml");
    QTest::newRow("page, default opening")
        << makeLink(1, "news.wpml")
        << "<lnk class='HyperLink'>\n<url v=\"news_f_en.html\" />\n<is_external v=\"0\" />\n</lnk>";
    // A frame named "1" does not count as a frame, so the target comes from the opening and is
    // _blank.
    QTest::newRow("new window, frame 1")
        << makeLink(2, "http://a?b&c", 1, {}, {}, "1")
        << "<lnk class='HyperLink'>\n<url v=\"http://a?b&amp;c\" />\n<target v=\"_blank\"/>\n"
           "<is_external v=\"1\" />\n</lnk>";
    QTest::newRow("named frame")
        << makeLink(4, "x.pdf", 1, {}, {}, "f<1>")
        << "<lnk class='HyperLink'>\n<url v=\"tamsorel_files/x.pdf\" />\n"
           "<target v=\"f&lt;1&gt;\"/>\n<is_external v=\"1\" />\n</lnk>";
}

void TestHyperLink::dataXml()
{
    QFETCH(HyperLink, link);
    QFETCH(QString, xml);
    Site site;
    Build build(&site.project, false);
    QCOMPARE(link.toDataXml(&build.stream, "lnk", nullptr), xml);
    build.stream.writeLink("lnk", link);
    QCOMPARE(build.stream.dataBuffer(), xml + "\n");
    // An undefined link writes nothing, not even the newline that follows a defined one, so the
    // buffer stays as it was.
    build.stream.writeLink("none", HyperLink());
    QCOMPARE(build.stream.dataBuffer(), xml + "\n");
}

void TestHyperLink::linkStringWritten_data()
{
    QTest::addColumn<HyperLink>("link");
    QTest::addColumn<QString>("text");
    // The address comes before the bar and the parameters after it, each closed by an ampersand.
    // The scheme in front tells the link type.
    QTest::newRow("page") << makeLink(1, "news.wpml", 1, "top", "en")
                          << "tmsrl://news.wpml#anchor-top|win=new&lng=en&";
    // A frame name takes the place of "new" in the win parameter.
    QTest::newRow("frame") << makeLink(3, "en", 1, {}, {}, "main") << "chang_lang://en|win=main&";
    QTest::newRow("frame 0 counts as none") << makeLink(4, "a.pdf", 1, {}, {}, "0")
                                            << "tmsrl_file://a.pdf|win=new&";
    QTest::newRow("email") << makeLink(5, "a@b.c", 0) << "email://a@b.c|";
    // A web address is written with no extra scheme and with its blank encoded; the default
    // opening adds no win parameter.
    QTest::newRow("web encoded") << makeLink(2, "http://a/b c") << "http://a/b%20c|";
    QTest::newRow("shop cart") << makeLink(6, "") << "market_card|";
}

void TestHyperLink::linkStringWritten()
{
    QFETCH(HyperLink, link);
    QFETCH(QString, text);
    QCOMPARE(link.toLinkString(nullptr), text);
}

void TestHyperLink::linkStringRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("opening");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("frame");
    // Without a win parameter the opening becomes 0, and the anchor keeps its old value because
    // the text gives none.
    QTest::newRow("language switch")
        << "chang_lang://en|lng=de&" << 3 << "en" << 0 << "keep" << "de" << "";
    // A win value other than "new" is a frame name and also sets the opening to 1. The hash stays
    // in a web address and is split off as an anchor for pages.
    QTest::newRow("web keeps its hash")
        << "http://abc/x#y|win=_top&" << 2 << "http://abc/x#y" << 1 << "keep" << "" << "_top";
    QTest::newRow("page anchor") << "tmsrl://p.wpml#anchor-t|win=new&" << 1 << "p.wpml" << 1
                                 << "t" << "" << "";
    QTest::newRow("anchor without prefix") << "tmsrl://p.wpml#t|" << 1 << "p.wpml" << 0 << "t"
                                           << "" << "";
    // An unknown scheme sets the type to 0 and leaves the old address in place, while opening,
    // language and frame are still reset.
    QTest::newRow("other scheme") << "ftp://abc" << 0 << "old" << 0 << "keep" << "" << "";
    QTest::newRow("script cart") << "script_fct://x|" << 6 << "x" << 0 << "keep" << "" << "";
    QTest::newRow("written cart") << "market_card|" << 6 << "" << 0 << "keep" << "" << "";
    // A parameter with no equals sign, or with two, is skipped, so both the frame and the language
    // end up empty.
    QTest::newRow("odd parameters") << "email://a@b|win&lng=a=b&" << 5 << "a@b" << 0 << "keep"
                                    << "" << "";
}

void TestHyperLink::linkStringRead()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, url);
    QFETCH(int, opening);
    QFETCH(QString, anchor);
    QFETCH(QString, language);
    QFETCH(QString, frame);
    // Every field starts with a recognisable value, so the checks can tell what reading resets
    // from what it leaves alone.
    HyperLink link = makeLink(2, "old", -1, "keep", "xx", "yy");
    link.fromLinkString(text);
    QCOMPARE(link.type(), type);
    QCOMPARE(link.rawUrl(), url);
    QCOMPARE(link.opening(), opening);
    QCOMPARE(link.anchor(), anchor);
    QCOMPARE(link.targetLanguage(nullptr), language);
    QCOMPARE(link.frameTarget(), frame);
}

void TestHyperLink::linkStringRoundTrip_data()
{
    QTest::addColumn<HyperLink>("link");
    QTest::newRow("page") << makeLink(1, "news.wpml", 1, "top", "en");
    QTest::newRow("language") << makeLink(3, "en", 0, {}, "de");
    QTest::newRow("file") << makeLink(4, "docs/a.pdf", 1, {}, {}, "main");
    QTest::newRow("email") << makeLink(5, "a@b.c", 0);
    QTest::newRow("shop cart") << makeLink(6, "", 0);
}

void TestHyperLink::linkStringRoundTrip()
{
    QFETCH(HyperLink, link);
    const QString text = link.toLinkString(nullptr);
    HyperLink back;
    back.fromLinkString(text);
    QCOMPARE(back.type(), link.type());
    QCOMPARE(back.url(), link.url());
    QCOMPARE(back.anchor(), link.anchor());
    QCOMPARE(back.targetLanguage(nullptr), link.targetLanguage(nullptr));
    // Opening and frame are compared through the second string. A default opening of -1 would
    // return as 0, since neither value writes a win parameter.
    QCOMPARE(back.toLinkString(nullptr), text);
}

void TestHyperLink::jsObjectIsReadByNode_data()
{
    QTest::addColumn<HyperLink>("link");
    QTest::addColumn<QString>("js");
    QTest::addColumn<QString>("url");
    QTest::newRow("web") << makeLink(2, "http://abc") << "{type:2,open:-1,url:'http://abc'}"
                         << "http://abc";
    QTest::newRow("cart keeps raw url") << makeLink(6, "") << "{type:6,open:-1,url:''}" << "";
    // The null text switches off the literal comparison, so only the values node reads count. The
    // quote becomes &lsquo;, and the backslash has to be escaped to keep it from swallowing the
    // closing quote.
    QTest::newRow("raw url with quote and backslash")
        << makeLink(6, "a'b\\") << QString() << "a&lsquo;b\\";
}

void TestHyperLink::jsObjectIsReadByNode()
{
    QFETCH(HyperLink, link);
    QFETCH(QString, js);
    QFETCH(QString, url);
    const QString object = link.toJsObject(nullptr, nullptr);
    if (!js.isNull())
        QCOMPARE(object, js);
    // Placed after the literal comparison, which needs no outside tool.
    REQUIRE_TOOL("node");
    // Node evaluates the text as an expression and prints it as JSON, because the unquoted keys
    // and single quotes are valid JavaScript but not something QJsonDocument accepts.
    const TestTools::RunResult run = TestTools::run(
        "node", { "-e", "process.stdout.write(JSON.stringify(" + object + "))" });
    QCOMPARE(run.exitCode, 0);
    const QJsonObject parsed = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(parsed.value("type").toInt(), link.type());
    QCOMPARE(parsed.value("open").toInt(), link.opening());
    QCOMPARE(parsed.value("url").toString(), url);
}

void TestHyperLink::pointsToPage_data()
{
    QTest::addColumn<HyperLink>("link");
    QTest::addColumn<QString>("dataLanguage");
    QTest::addColumn<bool>("points");
    QTest::newRow("same page") << makeLink(1, " home.wpml") << "en" << true;
    QTest::newRow("other page") << makeLink(1, "news.wpml") << "en" << false;
    QTest::newRow("web link") << makeLink(2, "home.wpml") << "en" << false;
    QTest::newRow("other language") << makeLink(1, "home.wpml", -1, {}, "fr") << "en" << false;
    QTest::newRow("same language") << makeLink(1, "home.wpml", -1, {}, "en") << "en" << true;
    // If the stream has no data language, the link's target language is not compared and the page
    // id alone decides.
    QTest::newRow("page without language") << makeLink(1, "home.wpml", -1, {}, "fr") << ""
                                           << true;
}

void TestHyperLink::pointsToPage()
{
    QFETCH(HyperLink, link);
    QFETCH(QString, dataLanguage);
    QFETCH(bool, points);
    Site site;
    Build build(&site.project, false);
    // Replaces the "en" that the Build constructor set as data language.
    build.stream.setLanguages(dataLanguage, "en");
    QCOMPARE(link.pointsToPage(&build.stream), points);
    QVERIFY(!link.pointsToPage(nullptr));
}

void TestHyperLink::displayText()
{
    Site multi;
    const HyperLink page = makeLink(1, "news.wpml", -1, {}, "en");
    QCOMPARE(page.displayText(&multi.project, false), QStringLiteral("Pages/Info/News (en)"));
    // The short form puts "../" in place of the virtual folder.
    QCOMPARE(page.displayText(&multi.project, true), QStringLiteral("../News (en)"));
    Site single(false);
    // A single-language site shows no language, but the blank before it remains.
    QCOMPARE(page.displayText(&single.project, false), QStringLiteral("Pages/Info/News "));
    // Without a project the page name cannot be looked up, which leaves just that blank.
    QCOMPARE(page.displayText(nullptr, true), QStringLiteral(" "));
    QCOMPARE(makeLink(2, " http://a ").displayText(nullptr, false), QStringLiteral("http://a"));
}

void TestHyperLink::travelsInVariants()
{
    const HyperLink link = makeLink(1, "news.wpml", 1);
    const QVariant value = QVariant::fromValue(link);
    QCOMPARE(QString(value.typeName()), QStringLiteral("HyperLink"));
    QCOMPARE(value.value<HyperLink>().url(), QStringLiteral("news.wpml"));
    // fromName finds a type by its registered name, so the list type has to be registered as well
    // as the link itself.
    QVERIFY(QMetaType::fromName("QList<HyperLink>").isValid());
}

// Supplies main(); the moc file follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestHyperLink)
#include "test_hyperlink.moc"
