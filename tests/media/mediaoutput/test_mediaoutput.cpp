// The frame, HTML code, anchor, map and search box kinds as stored data and as
// generated output: a page holding one of each saved and reopened through the
// real page save, the previous page format read, and the text each kind
// writes into both renderings, hostile stored values included.
#include "StandInRuntime.h"
#include "TestTools.h"
#include "components/anchor/TmsrlDataAnchor.h"
#include "components/frame/TmsrlDataFrame.h"
#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/map/TmsrlDataGoogleMap.h"
#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "core/installation/InstallationData.h"
#include "generation/build/SiteBuild.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

// Runs the components against a real project in a temporary folder, which init() sets up afresh
// before each test function and each data row. Tests of stored data call makePage() and then
// address its five components by index, so the order in which it adds them is part of the
// contract. Tests of generated text mostly make a component on the stack, write it into the stream
// of a Build and compare the stream's buffers or the returned text. builtSiteParses() joins the
// two ways: it builds the stored page into files and reads them back with an HTML parser.
class TestMediaOutput : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void savedAndReopened();
    void previousFormatRead_data();
    void previousFormatRead();

    void placeholders_data();
    void placeholders();
    void htmlCodeOutput_data();
    void htmlCodeOutput();
    void richTextCode();

    void frameElementId_data();
    void frameElementId();
    void frameOutput();

    void anchorAndMapOutput();

    void searchBoxOutput_data();
    void searchBoxOutput();

    void builtSiteParses();

private:
    // Bundles what a component needs to write itself without a site build. The tests read the
    // stream's buffers, and a test that needs empty buffers makes another Build, as
    // anchorAndMapOutput() does for the map.
    struct Build
    {
        explicit Build(WebProject *project, bool preview)
            : build(GenerationTarget{project, QString(), preview, QStringLiteral("ftpuser"), QString()}, nullptr)
        {
            // Both languages are French, which is why the expected texts in this class show "fr"
            // where the stored text had $tmsrl.LANG.
            stream.setLanguages(QStringLiteral("fr"), QStringLiteral("fr"));
        }
        // The order of these three members matters: context takes the address of build and stream
        // takes the address of context. C++ initialises members in the order of declaration and
        // destroys them in reverse, so each one outlives the one that points to it.
        ProjectGeneration build;
        GenerationContext context{&build};
        GenerationStream stream{&context, QStringLiteral("home.wpml")};
    };
    WebPageData *makePage();
    QString pagePath() const;
    static QString readFile(const QString &path);
    static QStringList childNames(const QString &xml, const QString &child = QString());

    // The folders are declared before the project, so at destruction the project goes first and
    // its files are deleted after it. QTemporaryDir removes its folder when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_site;
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::unique_ptr<WebProject> m_project;
};

// Gives an empty string when the file can't be opened. A missing file therefore shows up in the
// caller as a failed check on the content.
QString TestMediaOutput::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The names of the element's children, or of the children of its child named child.
QStringList TestMediaOutput::childNames(const QString &xml, const QString &child)
{
    QDomDocument document;
    // The result is not checked: text that doesn't parse leaves no root element, the list comes
    // back empty and the caller's comparison with the expected names fails.
    document.setContent(xml);
    QDomElement parent = document.documentElement();
    if (!child.isEmpty())
        parent = parent.firstChildElement(child);
    QStringList names;
    // Walks elements only, so text and comments between them don't count. Names keep their
    // document order and their duplicates, and the callers compare that order too.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

QString TestMediaOutput::pagePath() const
{
    return m_project->context().pagesFolder() + QStringLiteral("home.wpml");
}

void TestMediaOutput::init()
{
    installSiteBuild();
    m_site = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>();
    // The data root is set through a static call and so outlasts the project; cleanup() sets it
    // back to an empty string after each row.
    InstallationData::setDataRoot(StandInRuntime::create(m_runtime->path()));
    m_project = std::make_unique<WebProject>();
    m_project->open(m_site->path() + QLatin1Char('/'), true);
    m_project->generalSettings().hasWebRenderingFlash = false;
    m_project->generalSettings().compressXmlDatas = false;
    m_project->webLibraries()->updateFileList();
    m_project->webLibraries()->resolveVersions(nullptr);
    QDir().mkpath(m_project->context().pagesFolder());
    QDir().mkpath(m_project->context().filesFolder());
    // The one file put in the files folder. Rows that name report.pdf pass the check for existing
    // files, while gone.pdf fails it. The QFile closes, and so writes out its four bytes, when
    // init() returns.
    QFile present(m_project->context().filesFolder() + QStringLiteral("report.pdf"));
    QVERIFY(present.open(QIODevice::WriteOnly));
    present.write("%PDF");
}

void TestMediaOutput::cleanup()
{
    // The project goes before the data root is cleared and while its folders still exist. The
    // folders themselves stay until the next init() replaces the two pointers.
    m_project.reset();
    InstallationData::setDataRoot(QString());
}

// Stores one component of each kind, in an order the tests use as indexes: 0 anchor, 1 HTML code,
// 2 frame, 3 map, 4 search box. Returns the page that was handed to the project, or null if saving
// fails. Callers wrap the call in QVERIFY, because that macro does a plain return on failure and
// can't stand in a function that returns a pointer.
WebPageData *TestMediaOutput::makePage()
{
    WebPageData *page = m_project->addPage(std::make_unique<WebPageData>(m_project.get(), QStringLiteral("home.wpml")));
    auto anchor = std::make_unique<TmsrlDataAnchor>();
    // The quote would end the name attribute and the bracket would open a tag if this were written
    // unescaped. savedAndReopened() expects it back unchanged, and builtSiteParses() expects the
    // parser to read the same text.
    anchor->anchorName = QStringLiteral("top\"<b>");
    anchor->geometry().pos = QPoint(10, 10);
    page->addComponent(std::move(anchor));

    auto html = std::make_unique<TmsrlDataHtml>();
    // One text serves several checks: the line break tests that a carriage return is kept in the
    // page file, and the placeholder tests the attached files and the published address.
    html->record().setCode(QStringLiteral("<div id=\"c\" style=\"background:#00ff00;width:50px;height:50px\"></div>\r\n"
                                          "<a href=\"PV_INTERN_URL[report.pdf]\">r</a> $tmsrl.LANG"));
    // Must follow setCode(), since the list is derived from the placeholders in the code. The
    // single placeholder here gives one attached file, report.pdf.
    html->record().rebuildAttachedFiles();
    html->description = QStringLiteral("My code");
    html->previewEnabled = true;
    html->geometry().pos = QPoint(10, 60);
    page->addComponent(std::move(html));

    auto frame = std::make_unique<TmsrlDataFrame>();
    // The description ends up in the frame's name attribute. Written raw, its quote would close
    // that attribute and add an onload handler to the element.
    frame->description = QStringLiteral("x\" onload=\"y");
    frame->link().setExternalUrl(QStringLiteral("https://example.org/?a=1&b=\"2\""));
    frame->geometry().pos = QPoint(200, 10);
    frame->geometry().size = QSize(320, 200);
    page->addComponent(std::move(frame));

    auto map = std::make_unique<TmsrlDataGoogleMap>();
    map->geometry().pos = QPoint(10, 300);
    map->setHiddenLanguages({QStringLiteral("de")});
    map->setTextVector(true);
    page->addComponent(std::move(map));

    auto search = std::make_unique<TmsrlDataSearchEngine>();
    search->geometry().pos = QPoint(300, 300);
    search->geometry().size = QSize(260, 20);
    // value(0) yields an empty code for an empty language list, where indexing with at() would
    // assert. The label gives the search box a language entry to save.
    search->languageData(m_project->languages().languageCodes().value(0))->setLabel(QStringLiteral("Find"));
    page->addComponent(std::move(search));

    page->setModified();
    if (!page->save())
        return nullptr;
    // Makes this the page that builtSiteParses() later reads as index.html.
    m_project->context().setHomePage(QStringLiteral("home.wpml"));
    return page;
}

// Checks the saved page in three steps: the file is well-formed XML, it loads into a second page
// object, and each component there has the expected keys and the same dump as the component still
// in memory. The last checks look at single values, so that a value lost on both sides of the dump
// comparison is noticed as well.
void TestMediaOutput::savedAndReopened()
{
    WebPageData *original = makePage();
    QVERIFY(original);
    REQUIRE_TOOL("xmllint");
    QCOMPARE(TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), pagePath()}).exitCode, 0);

    // A separate page on the stack, never added to the project, so the comparisons below are
    // between two distinct sets of components.
    WebPageData reread(QStringLiteral("home.wpml"), m_project.get());
    QString error;
    QVERIFY2(reread.load(pagePath(), &error), qPrintable(error));
    QCOMPARE(reread.componentCount(), 5);
    const QStringList shared = {"geometry", "lang_datas"};
    const QStringList tail = {"unid", "hidden_langs", "text_vector"};
    // The rows follow the component order of makePage(). Comparing string lists includes their
    // order, so a key that moves within the stored form fails as surely as one that is missing.
    // The map has no keys of its own between the shared ones and the tail.
    const QList<QStringList> keys = {
        shared + QStringList{"anchor_name"} + tail,
        shared + QStringList{"html_data", "html_desc", "enabled_preview"} + tail,
        shared + QStringList{"comp_desc", "frame_data", "enabled_preview"} + tail,
        shared + tail,
        shared + QStringList{"background", "button_width", "field_corner", "field_border_color",
                             "field_font_size", "button_graphics"} + tail,
    };
    for (int i = 0; i < 5; ++i) {
        const QString dump = reread.componentAt(i)->toXml(QStringLiteral("dump"));
        QCOMPARE(childNames(dump), keys.at(i));
        // Equal dumps show that the values survived, but two dumps that both lack a key are equal
        // too. The list of names above covers that case.
        QCOMPARE(dump, original->componentAt(i)->toXml(QStringLiteral("dump")));
    }
    const QString htmlDump = reread.componentAt(1)->toXml(QStringLiteral("dump"));
    QCOMPARE(childNames(htmlDump, QStringLiteral("html_data")),
             QStringList({"code_html", "active", "attached_files"}));
    auto *html = dynamic_cast<TmsrlDataHtml *>(reread.componentAt(1));
    QVERIFY(html);
    // An XML parser turns a literal carriage return and line feed into a line feed alone. The
    // carriage return can only come back if the file holds it in escaped form.
    QVERIFY2(html->record().code().contains(QStringLiteral("\r\n")), "a carriage return survives the page file");
    QCOMPARE(html->record().attachedFiles().size(), 1);
    QCOMPARE(html->record().attachedFiles().at(0).url(), QStringLiteral("report.pdf"));
    auto *map = dynamic_cast<TmsrlDataGoogleMap *>(reread.componentAt(3));
    QVERIFY(map && map->textVector());
    QCOMPARE(map->hiddenLanguages(), QStringList({"de"}));
    QCOMPARE(dynamic_cast<TmsrlDataAnchor *>(reread.componentAt(0))->anchorName, QStringLiteral("top\"<b>"));
}

// Each row gives the XML that takes the place of the saved code_html element, and the code
// expected after loading.
void TestMediaOutput::previousFormatRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("code");
    // Under the old key, the old marker TAMSOREL_URL is turned into PV_INTERN_URL while the rest
    // of the text stays.
    QTest::newRow("old key renamed") << "<code val=\"TAMSOREL_URL[a.pdf] x\"/>" << "PV_INTERN_URL[a.pdf] x";
    QTest::newRow("new key wins") << "<code val=\"TAMSOREL_URL[a.pdf]\"/><code_html val=\"new\"/>" << "new";
    QTest::newRow("empty old key") << "<code val=\"\"/><code_html val=\"kept\"/>" << "kept";
    // Under the new key the same old marker is ordinary text and is not renamed, so the conversion
    // depends on the key and not on the marker alone.
    QTest::newRow("stored marker kept") << "<code_html val=\"TAMSOREL_URL[*invalid*]\"/>"
                                        << "TAMSOREL_URL[*invalid*]";
}

void TestMediaOutput::previousFormatRead()
{
    QFETCH(QString, stored);
    QFETCH(QString, code);
    QVERIFY(makePage());
    // The page file as an earlier version wrote it: the code under "code".
    QString text = readFile(pagePath());
    const qsizetype start = text.indexOf(QStringLiteral("<code_html"));
    // Adding 2 puts the end after the closing slash and bracket. If these were not found, end
    // would be -1 + 2 = 1, and the check below would fail because start must be at least 1 and end
    // greater. The code of makePage() has no such pair of its own that could end the search early.
    const qsizetype end = text.indexOf(QStringLiteral("/>"), start) + 2;
    QVERIFY(start > 0 && end > start);
    text.replace(start, end - start, stored);
    QFile file(pagePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    // Closing writes out the buffered text; load() opens the same path by itself and would
    // otherwise find an incomplete file.
    file.close();

    WebPageData reread(QStringLiteral("home.wpml"), m_project.get());
    QString error;
    QVERIFY2(reread.load(pagePath(), &error), qPrintable(error));
    auto *html = dynamic_cast<TmsrlDataHtml *>(reread.componentAt(1));
    QVERIFY(html);
    QCOMPARE(html->record().code(), code);
    // Whatever key the code was read from, saving again writes no "code" element, so the old form
    // goes away with the next save.
    const QString saved = html->toXml(QStringLiteral("dump"));
    QVERIFY(!childNames(saved, QStringLiteral("html_data")).contains(QStringLiteral("code")));
}

// "attached" is the list the record holds before validation and may disagree with the code.
// "invalid" names the placeholders that must be reported, in the order of the code.
void TestMediaOutput::placeholders_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("attached");
    QTest::addColumn<bool>("checkFiles");
    QTest::addColumn<QStringList>("invalid");
    QTest::newRow("matching") << "PV_INTERN_URL[report.pdf]" << QStringList{"report.pdf"} << true << QStringList{};
    QTest::newRow("no placeholder") << "<b>x</b>" << QStringList{} << true << QStringList{};
    // The nth placeholder is matched with the nth attached file. Both names are in the list, but
    // report.pdf meets b.png and b.png meets report.pdf, so both are reported even with the file
    // check off.
    QTest::newRow("other order") << "PV_INTERN_URL[report.pdf] PV_INTERN_URL[b.png]"
                                 << QStringList{"b.png", "report.pdf"} << false
                                 << QStringList{"report.pdf", "b.png"};
    QTest::newRow("missing file") << "PV_INTERN_URL[gone.pdf]" << QStringList{"gone.pdf"} << true
                                  << QStringList{"gone.pdf"};
    QTest::newRow("missing file unchecked") << "PV_INTERN_URL[gone.pdf]" << QStringList{"gone.pdf"} << false
                                            << QStringList{};
    // The first two placeholders match ranks 1 and 2 of the list. The third has no entry to match,
    // so report.pdf is reported once although the file exists.
    QTest::newRow("rank beyond list") << "PV_INTERN_URL[report.pdf]PV_INTERN_URL[report.pdf]PV_INTERN_URL[report.pdf]"
                                      << QStringList{"report.pdf", "report.pdf"} << true
                                      << QStringList{"report.pdf"};
    // The attached entry is identical and files are not checked, so the name itself is the reason
    // for the report: it has a path in it.
    QTest::newRow("leaves the folder") << "PV_INTERN_URL[../secret.txt]" << QStringList{"../secret.txt"} << false
                                       << QStringList{"../secret.txt"};
}

// Validation reports; it never rewrites the user's code, and the attached
// files rebuilt from the code hold only plain names, in the code's order.
void TestMediaOutput::placeholders()
{
    QFETCH(QString, code);
    QFETCH(QStringList, attached);
    QFETCH(bool, checkFiles);
    QFETCH(QStringList, invalid);
    HtmlCodeRecord record;
    record.setCode(code);
    // The names go in as the row gives them, including the one with a path, so that the list can
    // differ from what the code asks for.
    for (const QString &name : attached)
        record.addAttachedFile(name);
    QStringList found;
    for (const HtmlCodeRecord::Placeholder &p :
         record.invalidPlaceholders(checkFiles, m_project->context().filesFolder()))
        found << p.name;
    QCOMPARE(found, invalid);
    QCOMPARE(record.code(), code);

    // Replaces the row's list with one taken from the code. Duplicates stay: the row with three
    // placeholders and two attached files ends with three entries.
    record.rebuildAttachedFiles();
    QStringList rebuilt;
    for (const HyperLink &link : record.attachedFiles()) {
        QVERIFY(link.isFileLink());
        rebuilt << link.url();
    }
    QStringList expected;
    for (const HtmlCodeRecord::Placeholder &p : HtmlCodeRecord::placeholders(code))
        if (HtmlCodeRecord::isSafeFileName(p.name))
            expected << p.name;
    QCOMPARE(rebuilt, expected);
    // The expected list above is computed with the record's own name test, so it would follow a
    // mistake in that test. This check with a fixed name does not depend on it.
    QVERIFY(!rebuilt.contains(QStringLiteral("../secret.txt")));
}

// "expected" has two forms, told apart in htmlCodeOutput(): an empty text or one starting with a
// line break is the complete output, and other texts are what stands between the two marker
// comments.
void TestMediaOutput::htmlCodeOutput_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("expected");
    const QString files = QStringLiteral("@files@");
    // Empty code that is switched on still writes both marker comments. Only the active flag
    // decides whether something is written, as the next row shows with real code.
    QTest::newRow("new component") << "" << true << false << "\n<!--BEGIN CUSTOM HTML CODE-->\n\n<!--END CUSTOM HTML CODE-->\n";
    QTest::newRow("switched off") << "<b>x</b>" << false << false << "";
    QTest::newRow("published file") << "<a href=\"PV_INTERN_URL[report.pdf]\">" << true << false
                                    << "<a href=\"tamsorel_files/report.pdf\">";
    QTest::newRow("previewed file") << "PV_INTERN_URL[report.pdf]" << true << true << "file://@files@report.pdf";
    // The invalid marker in the current spelling is dropped, which leaves the two blanks around it
    // side by side. The old spelling is written out as it stands.
    QTest::newRow("markers") << "a PV_INTERN_URL[*invalid*] TAMSOREL_URL[*invalid*] b" << true << false
                             << "a  TAMSOREL_URL[*invalid*] b";
    // A name with a path is not turned into an address; the placeholder stays in the output
    // unchanged.
    QTest::newRow("not one file name") << "PV_INTERN_URL[../../etc/passwd]" << true << false
                                       << "PV_INTERN_URL[../../etc/passwd]";
    QTest::newRow("language and plain text as it is")
        << QString::fromUtf8("\u00e9t\u00e9\u00a0$tmsrl.LANG\r\n") << true << false
        << QString::fromUtf8("\u00e9t\u00e9\u00a0fr\r\n");
    Q_UNUSED(files);
}

void TestMediaOutput::htmlCodeOutput()
{
    QFETCH(QString, code);
    QFETCH(bool, active);
    QFETCH(bool, preview);
    QFETCH(QString, expected);
    TmsrlDataHtml html;
    html.record().setCode(code);
    html.record().setActive(active);
    Build build(m_project.get(), preview);
    // The folder is filled in here because QtTest calls the data function before init(), when
    // there is no project yet to ask for its path.
    expected.replace(QStringLiteral("@files@"), m_project->context().filesFolder());
    const QString out = html.codeHtml(&build.stream);
    if (expected.isEmpty() || expected.startsWith(QLatin1Char('\n')))
        QCOMPARE(out, expected);
    else
        QCOMPARE(out, QStringLiteral("\n<!--BEGIN CUSTOM HTML CODE-->\n") + expected
                          + QStringLiteral("\n<!--END CUSTOM HTML CODE-->\n"));
    QCOMPARE(html.hasContent(), active);

    // Both renderings carry it: the box of the page file and the element of
    // the HTML version; nothing of an unchanged page.
    html.writeHtml(&build.stream, 3);
    QVERIFY(build.stream.htmlBuffer().contains(out));
    build.stream.setEnabled(false);
    // A disabled stream stands for an unchanged page. Comparing the entire buffer before and after
    // shows that not even the surrounding box is added.
    const QString before = build.stream.htmlBuffer();
    html.writeHtml(&build.stream, 3);
    QCOMPARE(build.stream.htmlBuffer(), before);
}

void TestMediaOutput::richTextCode()
{
    // Code kept from the rich-text editor of earlier versions: dark green
    // characters are escaped for a script, dark red ones become entities.
    TmsrlDataHtml html;
    html.record().setCode(QStringLiteral(
        "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body><p>"
        "a<span style=\"color:#008000;\">\"\u00e9</span><span style=\"color:#800000;\">\u00e9</span>b</p></body></html>"));
    Build build(m_project.get(), false);
    // The wrapping document is gone and the text remains, piece by piece: "a" as it is, the green
    // quote and accented letter as the script escapes u0022 and u00e9 with their backslashes, the
    // red letter as numeric entity 233, then "b".
    QCOMPARE(html.codeHtml(&build.stream),
             QStringLiteral("\n<!--BEGIN CUSTOM HTML CODE-->\na\\u0022\\u00e9&#233;b\n<!--END CUSTOM HTML CODE-->\n"));
}

void TestMediaOutput::frameElementId_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("expected");
    // The blank and the number sign each become one underscore, hence the two underscores before
    // the 2.
    QTest::newRow("words and number sign") << "My frame #2" << "frm-My_frame__2";
    // After trimming nothing is left, yet the unique id is not used instead: that happens for an
    // empty description, as frameElementId() checks at its end.
    QTest::newRow("blanks only") << "   " << "frm-";
    QTest::newRow("outside Latin-1") << QString::fromUtf8("a\u20acb") << "frm-a?b";
    QTest::newRow("trimmed") << " x " << "frm-x";
    // The text stops at the NUL character, so "cd" is lost.
    QTest::newRow("ends at NUL") << QString(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")) << "frm-ab";
}

void TestMediaOutput::frameElementId()
{
    QFETCH(QString, description);
    QFETCH(QString, expected);
    TmsrlDataFrame frame;
    frame.description = description;
    QCOMPARE(frame.elementId(), expected);
    frame.description.clear();
    QCOMPARE(frame.elementId(), QStringLiteral("frm-") + frame.unid());
}

void TestMediaOutput::frameOutput()
{
    TmsrlDataFrame frame;
    frame.description = QStringLiteral("f");
    frame.geometry().size = QSize(320, 200);
    Build build(m_project.get(), false);
    QCOMPARE(frame.hasContent(), false);
    // Without a link the element is still written, with its name and size but no SRC attribute,
    // although hasContent() is false.
    QCOMPARE(frame.iframeHtml(&build.stream, 1),
             QStringLiteral("<IFRAME  name=\"frm-f\" FRAMEBORDER=\"0\" WIDTH=\"320px\" HEIGHT=\"200px\" scrolling=\"auto\"></IFRAME>"));
    frame.link().setExternalUrl(QStringLiteral("https://example.org/$tmsrl.LANG/?a=1&b=\"2\""));
    frame.description = QStringLiteral("x\" onload=\"y");
    // Each part has its own escaping. In the address, $tmsrl.LANG becomes "fr", the ampersand a
    // numeric entity and the quotes %22. In the name, the quotes become numeric entities and the
    // blank an underscore, so the onload text stays inside the attribute.
    QCOMPARE(frame.iframeHtml(&build.stream, 1),
             QStringLiteral("<IFRAME  name=\"frm-x&#34;_onload=&#34;y\" FRAMEBORDER=\"0\" WIDTH=\"320px\" HEIGHT=\"200px\" "
                            "SRC=\"https://example.org/fr/?a=1&#38;b=%222%22\" scrolling=\"auto\"></IFRAME>"));

    // A script address hidden behind a line separator: the frame stays empty.
    frame.link().setUrl(QStringLiteral("javascript://\u2028parent.document.title=1"));
    QVERIFY(!frame.iframeHtml(&build.stream, 1).contains(QStringLiteral("SRC")));
    // The web address is put back so that the checks on both renderings work with a frame that has
    // a source.
    frame.link().setUrl(QStringLiteral("https://example.org/$tmsrl.LANG/?a=1&b=\"2\""));

    frame.writeHtml(&build.stream, 2);
    QVERIFY(build.stream.htmlBuffer().contains(frame.iframeHtml(&build.stream, 1)));
    frame.writeDataXml(&build.stream, 2);
    const QStringList lines = build.stream.pageBuffer().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The page data must hold the frame on a single line; empty parts are skipped, so a closing
    // line break doesn't count as a second one.
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.at(0).contains(QStringLiteral("<IFRAME")));
    build.stream.setEnabled(false);
    QCOMPARE(frame.iframeHtml(&build.stream, 1), QString());
}

void TestMediaOutput::anchorAndMapOutput()
{
    Build build(m_project.get(), false);
    TmsrlDataAnchor anchor;
    QVERIFY(!anchor.hasContent());
    // An unnamed anchor reports no content but still yields an element, with the bare prefix as
    // its name.
    QCOMPARE(anchor.anchorElement(), QStringLiteral("<a name=\"anchor-\">&nbsp;</a>"));
    anchor.anchorName = QStringLiteral("top_of_page");
    QVERIFY(anchor.hasContent());
    anchor.writeHtml(&build.stream, 1);
    anchor.writeDataXml(&build.stream, 1);
    const QString element = QStringLiteral("<a name=\"anchor-top_of_page\">&nbsp;</a>");
    QVERIFY(build.stream.htmlBuffer().contains(element));
    QVERIFY(build.stream.pageBuffer().contains(element));
    anchor.anchorName = QStringLiteral("a\"><script>x</script>");
    QCOMPARE(anchor.anchorElement(),
             QStringLiteral("<a name=\"anchor-a&#34;&#62;&#60;script&#62;x&#60;/script&#62;\">&nbsp;</a>"));

    // A map writes nothing anywhere.
    Build mapBuild(m_project.get(), false);
    TmsrlDataGoogleMap map;
    map.writeHtml(&mapBuild.stream, 1);
    map.writeDataXml(&mapBuild.stream, 1);
    QVERIFY(mapBuild.stream.htmlBuffer().isEmpty());
    QVERIFY(mapBuild.stream.pageBuffer().isEmpty());
    QVERIFY(mapBuild.stream.dataBuffer().isEmpty());
    QVERIFY(mapBuild.stream.loadScript().isEmpty());
}

// Expected sizes follow from width and buttonWidth. The button is at least 20 wide and leaves at
// least 15 for the field; the field cell gets the rest, and the input is 13 narrower than its
// cell. For the usual row: 260 - 70 = 190, and 190 - 13 = 177.
void TestMediaOutput::searchBoxOutput_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("buttonWidth");
    QTest::addColumn<QString>("fieldCell");
    QTest::addColumn<QString>("buttonCell");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("top");
    QTest::newRow("usual") << 260 << 20 << 70 << "width:190px;" << "width:70px;height:100%;" << "',177,20);" << 0;
    // The input is 30 high in a box of 50, so the table starts at (50 - 30) / 2 = 10.
    QTest::newRow("tall, centred") << 260 << 50 << 70 << "width:190px;" << "width:70px;height:100%;" << "',177,30);" << 10;
    // The button is cut from 80 to 70 - 15 = 55, which leaves a field cell of 15 and an input of
    // 15 - 13 = 2.
    QTest::newRow("button wider than the box") << 70 << 20 << 80 << "width:15px;" << "width:55px;height:100%;"
                                               << "',2,20);" << 0;
    // The button is raised from 5 to 20, so the cell is 200 - 20 = 180 and the input 180 - 13 =
    // 167.
    QTest::newRow("narrow button raised") << 200 << 20 << 5 << "width:180px;" << "width:20px;height:100%;"
                                          << "',167,20);" << 0;
}

// The HTML uses the canvas's button width, so that no width is negative; and
// a build never adds per-language entries to the open site.
void TestMediaOutput::searchBoxOutput()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, buttonWidth);
    QFETCH(QString, fieldCell);
    QFETCH(QString, buttonCell);
    QFETCH(QString, input);
    QFETCH(int, top);
    TmsrlDataSearchEngine search;
    search.geometry().size = QSize(width, height);
    search.buttonWidth = buttonWidth;
    Build build(m_project.get(), false);
    search.writeHtml(&build.stream, 1);
    search.writeDataXml(&build.stream, 1);
    const QString html = build.stream.htmlBuffer();
    QVERIFY2(html.contains(QStringLiteral("<td style=\"") + fieldCell + QStringLiteral("text-align:right;\" >")),
             qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("<td style=\"") + buttonCell + QStringLiteral("\" >")), qPrintable(html));
    QVERIFY2(html.contains(search.htmlId() + QStringLiteral("-search-input") + input), qPrintable(html));
    // A button shadow moves the table down by 6 pixels.
    const int shadow = search.buttonGraphics().hasShadow() ? 6 : 0;
    QVERIFY2(html.contains(QStringLiteral("position:absolute;top:") + QString::number(top + shadow) + QStringLiteral("px;")),
             qPrintable(html));
    QVERIFY(!html.contains(QStringLiteral("width:-")));
    QVERIFY(!html.contains(QStringLiteral("',-")));
    QVERIFY(build.context.searchBoxGenerated);
    // The box was made without language entries. Writing it looks up a label, and that lookup must
    // not create an entry in the component.
    QCOMPARE(search.languageDataList().count(), 0);
    QVERIFY(build.stream.dataBuffer().contains(QStringLiteral("search_button_label")));
    QVERIFY(build.stream.loadScript().contains(QStringLiteral("PV_addSearchHandler(\"") + search.htmlId()));
}

void TestMediaOutput::builtSiteParses()
{
    QVERIFY(makePage());
    const QString output = m_site->path() + QStringLiteral("/$preview/");
    QDir().mkpath(output);
    // Declared before the generation, which receives its address, so that it is destroyed later.
    WebSiteSynchronizationStatus state;
    GenerationTarget target;
    target.project = m_project.get();
    target.outputFolder = output;
    target.preview = false;
    target.internetAddress = QStringLiteral("http://www.example.com/");
    ProjectGeneration generation(target, &state);
    generation.buildModifiedElements();
    QVERIFY(generation.buildSite());
    const QString page = output + QStringLiteral("index.html");
    const QString html = readFile(page);
    QVERIFY2(html.contains(QStringLiteral("<!--BEGIN CUSTOM HTML CODE-->")), qPrintable(html.left(2000)));
    QVERIFY(html.contains(QStringLiteral("href=\"tamsorel_files/report.pdf\"")));
    QVERIFY(!html.contains(QStringLiteral("PV_INTERN_URL")));

    // The attribute values a browser reads are the stored texts, whatever
    // they hold: nothing ends an attribute early. (The page's own top and
    // bottom anchors are left out.)
    REQUIRE_TOOL(TestTools::python3());
    // Python's parser lowercases tag and attribute names, so the IFRAME written in capitals is
    // found as iframe, and it decodes entities in attribute values. Links without a name are
    // passed over, which leaves out the link to report.pdf.
    const QString checker = QStringLiteral(
        "import sys, json, html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "  def __init__(s):\n"
        "    super().__init__(); s.found=[]\n"
        "  def handle_starttag(s,t,a):\n"
        "    d=dict(a)\n"
        "    if t=='iframe': s.found.append(['iframe',d.get('name'),d.get('src'),sorted(d)])\n"
        "    if t=='a' and d.get('name') not in (None,'anchor-top','anchor-bottom'): s.found.append(['a',d['name']])\n"
        "p=P(); p.feed(open(sys.argv[1],encoding='utf-8').read()); p.close()\n"
        "print(json.dumps(p.found))\n");
    const TestTools::RunResult parsed = TestTools::run(TestTools::python3(), {QStringLiteral("-c"), checker, page});
    QCOMPARE(parsed.exitCode, 0);
    const QJsonArray found = QJsonDocument::fromJson(parsed.out).array();
    // The anchor and the frame, in page order. An extra element opened by a stored value would
    // change the count or the order.
    QVERIFY2(found.size() == 2, parsed.out.constData());
    QCOMPARE(found.at(0).toArray().at(1).toString(), QStringLiteral("anchor-top\"<b>"));
    const QJsonArray iframe = found.at(1).toArray();
    QCOMPARE(iframe.at(1).toString(), QStringLiteral("frm-x\"_onload=\"y"));
    QCOMPARE(iframe.at(2).toString(), QStringLiteral("https://example.org/?a=1&b=%222%22"));
    // The six attributes are name, frameborder, width, height, src and scrolling. An onload that
    // had escaped from the name would be a seventh.
    QCOMPARE(iframe.at(3).toArray().size(), 6);
}

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestMediaOutput)
#include "test_mediaoutput.moc"
