#include "SiteFixture.h"
#include "TestTools.h"
#include "FileFixture.h"

#include "BuildProbeKind.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "model/sitedata/SiteDataFile.h"
#include "model/sitedata/UsedFonts.h"
#include "generation/sitefiles/SearchIndexWriter.h"
#include "project/core/WebPageData.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QFile>
#include <QtTest>

class TestGenerationSiteBuild : public QObject
{
    Q_OBJECT
private slots:
    void firstBuildWritesTheSite();
    void secondBuildWritesNothing();
    void editedPageRebuildsOnlyItsFiles();
    void handPlacedFileIsRemoved();
    void failedPageWriteIsRetried();
    void failedImageIsRetried();
    void stopDuringPagesSkipsTheRest();
    void secondPhaseRunsInAWorkerThread();
    void pagesPassTheHtmlOracles();
    void printFormPassesPhpLint();
    void pageLoadsInABrowser();
    void searchIndexForms();
    void flashRenderingFiles();
    void pageHeights_data();
    void pageHeights();
    void footerLoopEnds();
    void failedSiteFileIsRetried();
    void fontLibraryInTheFirstPhase();
};

namespace {

QStringList htmlFiles(const QStringList &names)
{
    QStringList pages;
    for (const QString &name : names) {
        if (name.endsWith(QLatin1String(".html")))
            pages.append(name);
    }
    return pages;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestGenerationSiteBuild::firstBuildWritesTheSite()
{
    SiteFixture site({});
    const BuildRun run = site.build();
    QVERIFY(run.built);
    const QStringList pages = htmlFiles(run.generatedFiles);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    for (const QString &name : run.generatedFiles) {
        // User files stay in the project.
        if (name.startsWith(QLatin1String("tamsorel_files/")))
            continue;
        QVERIFY2(QFile::exists(site.output() + name), qPrintable(name));
    }
    QVERIFY(run.generatedFiles.contains(QStringLiteral("tamsorel_files/doc.pdf")));
    QVERIFY(!QFile::exists(site.output() + QStringLiteral("tamsorel_files/doc.pdf")));
    QVERIFY(run.summary().contains(QLatin1String(" + 2 images")));
    QVERIFY(run.siteSize > 0);

    // Every written file is recorded in the state, with the page ids prefixed.
    WebSiteSynchronizationStatus state;
    state.loadFromFile(site.output() + QString(WebSiteSynchronizationStatus::fileName));
    SynchroElement index;
    QVERIFY(state.element(QStringLiteral("index.html"), index));
    // A single-language site: no data language, the site's build id, "0".
    QVERIFY2(index.id().startsWith(QLatin1String("#748a#0#")) && index.id().size() > 8, qPrintable(index.id()));
}

void TestGenerationSiteBuild::secondBuildWritesNothing()
{
    SiteFixture site({});
    const BuildRun first = site.build();
    const BuildRun second = site.build();
    QVERIFY2(second.rebuilt().isEmpty(), qPrintable(second.rebuilt().join(QLatin1Char(' '))));
    QVERIFY2(second.summary().startsWith(QLatin1String("Web site 0 files + 0 images")),
             qPrintable(second.summary()));
    QCOMPARE(second.generatedFiles, first.generatedFiles);
    QCOMPARE(second.siteSize, first.siteSize);
}

void TestGenerationSiteBuild::editedPageRebuildsOnlyItsFiles()
{
    SiteFixture site({});
    site.build();
    site.touchPage(1);
    const BuildRun run = site.build();
    const QString name = site.page(1)->publishedHtmlFileName(QString());
    QCOMPARE(run.rebuilt(), QStringList{name});
}

void TestGenerationSiteBuild::handPlacedFileIsRemoved()
{
    SiteFixture site({});
    site.build();
    FileFixture::writeFile(site.output() + QStringLiteral("by hand/stray.txt"), "x");
    const BuildRun run = site.build();
    QVERIFY(run.console.contains(QStringLiteral("##remove #by hand/stray.txt")));
    QVERIFY(!QFile::exists(site.output() + QStringLiteral("by hand/stray.txt")));
    QVERIFY(!QDir(site.output() + QStringLiteral("by hand")).exists());
    QVERIFY(QFile::exists(site.output() + QString(WebSiteSynchronizationStatus::fileName)));
}

void TestGenerationSiteBuild::failedPageWriteIsRetried()
{
    SiteFixture site({});
    // A folder where the page file goes: the page cannot be written.
    QVERIFY(QDir().mkpath(site.output() + QStringLiteral("index.html/blocker")));
    site.build();
    WebSiteSynchronizationStatus state;
    state.loadFromFile(site.output() + QString(WebSiteSynchronizationStatus::fileName));
    QVERIFY(!state.contains(QStringLiteral("index.html")));

    QVERIFY(QDir(site.output() + QStringLiteral("index.html")).removeRecursively());
    const BuildRun retry = site.build();
    QCOMPARE(retry.rebuilt(), QStringList{QStringLiteral("index.html")});
    QVERIFY(readAll(site.output() + QStringLiteral("index.html")).contains("<html>"));
}

void TestGenerationSiteBuild::failedImageIsRetried()
{
    SiteFixture site({});
    const QString source = site.project.context().imagesFolder() + QStringLiteral("pic1_0.png");
    const QByteArray picture = readAll(source);
    QVERIFY(QFile::remove(source));
    const BuildRun first = site.build();
    const QString name = site.probe(1)->picture.synchroPublication();
    QVERIFY(first.console.contains(QStringLiteral("error building %1").arg(name)));
    QVERIFY(!first.generatedFiles.contains(name));

    FileFixture::writeFile(source, picture);
    const BuildRun second = site.build();
    QCOMPARE(second.rebuilt(), QStringList{name});
    QVERIFY(QFile::exists(site.output() + name));
}

void TestGenerationSiteBuild::stopDuringPagesSkipsTheRest()
{
    SiteFixture site({});
    FileFixture::writeFile(site.output() + QStringLiteral("stray.txt"), "x");
    const BuildRun run = site.build(false, true);
    QVERIFY(!run.built);
    QVERIFY(run.summary().isEmpty());
    QVERIFY(QFile::exists(site.output() + QStringLiteral("stray.txt")));
}

void TestGenerationSiteBuild::secondPhaseRunsInAWorkerThread()
{
    SiteFixture site({.multilingual = true, .withTemplate = true, .withFooter = true});
    const BuildRun run = site.build(true);
    QVERIFY(run.built);
    QVERIFY(!htmlFiles(run.generatedFiles).isEmpty());
    const BuildRun again = site.build(true);
    QVERIFY2(again.summary().startsWith(QLatin1String("Web site 0 files + 0 images")),
             qPrintable(again.summary()));
}

void TestGenerationSiteBuild::pagesPassTheHtmlOracles()
{
    REQUIRE_TOOL("xmllint");
    SiteFixture site({.multilingual = true, .withTemplate = true, .withFooter = true,
                      .withProtectedPage = true, .pages = 3});
    const BuildRun run = site.build();
    const QStringList pages = htmlFiles(run.generatedFiles);
    // Three pages, the footer page and the template, in two languages.
    QCOMPARE(pages.size(), 10);
    for (const QString &name : pages) {
        const QString path = site.output() + name;
        const TestTools::RunResult lint =
            TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), path});
        QVERIFY2(lint.exitCode == 0 && lint.err.isEmpty(), qPrintable(name + QLatin1Char(' ') + QString::fromUtf8(lint.err)));
        const TestTools::RunResult parse = TestTools::run(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys,html.parser\n"
                            "class P(html.parser.HTMLParser):\n"
                            "  pass\n"
                            "p=P(); p.feed(open(sys.argv[1],encoding='utf-8').read()); p.close()\n"),
             path});
        QVERIFY2(parse.exitCode == 0, qPrintable(QString::fromUtf8(parse.err)));
    }
}

void TestGenerationSiteBuild::printFormPassesPhpLint()
{
    REQUIRE_TOOL("php");
    SiteFixture site({});
    const BuildRun run = site.build();
    const QString path = site.output() + QStringLiteral("tmsrl_market_print_form.php");
    QVERIFY(run.console.contains(QStringLiteral("tmsrl_market_print_form.php updated !")));
    const QByteArray page = readAll(path);
    QVERIFY(page.contains("<?echo($MAIN_TITLE);?>"));
    // Without a custom payment type its placeholder stays.
    QVERIFY(page.contains("$$MARKET_CUSTOM_BUTTON_CODE"));
    const TestTools::RunResult lint = TestTools::run(QStringLiteral("php"), {QStringLiteral("-l"), path});
    QVERIFY2(lint.exitCode == 0, lint.out.constData());
}

void TestGenerationSiteBuild::pageLoadsInABrowser()
{
    REQUIRE_TOOL("chromium");
    SiteFixture site({.multilingual = true, .withTemplate = true, .withFooter = true});
    site.build();

    // The project folder served on 127.0.0.1: a preview's pages reach their
    // pictures through "../$preview/", as when opened from the disk.
    QProcess server;
    server.setProgram(QStringLiteral("/usr/bin/python3"));
    server.setArguments({QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                         QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), site.folder()});
    server.start();
    QVERIFY(server.waitForStarted());
    QString port;
    const QRegularExpression portLine(QStringLiteral("port (\\d+)"));
    for (int i = 0; i < 50 && port.isEmpty(); ++i) {
        server.waitForReadyRead(200);
        const QRegularExpressionMatch match = portLine.match(QString::fromUtf8(server.readAllStandardOutput()));
        if (match.hasMatch())
            port = match.captured(1);
    }
    QVERIFY(!port.isEmpty());

    QTemporaryDir profile;
    const QString url = QStringLiteral("http://127.0.0.1:%1/%24preview/index.html").arg(port);
    const QStringList common{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                             QStringLiteral("--user-data-dir=") + profile.filePath(QStringLiteral("profile")),
                             QStringLiteral("--window-size=1024,768")};
    // The stand-in scripts note every script error and failed resource on the
    // body once the page has loaded.
    const TestTools::RunResult dom = TestTools::run(QStringLiteral("chromium"),
                                                    common + QStringList{QStringLiteral("--dump-dom"), url},
                                                    QByteArray(), 90000);
    const QString shot = profile.filePath(QStringLiteral("page.png"));
    const QString keep = qEnvironmentVariable("PAVOLINE_KEEP_SCREENSHOT");
    if (!keep.isEmpty())
        TestTools::run(QStringLiteral("chromium"), common + QStringList{QStringLiteral("--screenshot=") + keep, url},
                       QByteArray(), 90000);
    server.kill();
    server.waitForFinished();
    QVERIFY2(dom.exitCode == 0, dom.err.right(2000).constData());
    const QRegularExpression errors(QStringLiteral("data-pv-errors=\"([^\"]*)\""));
    const QRegularExpressionMatch found = errors.match(QString::fromUtf8(dom.out));
    QVERIFY2(found.hasMatch(), dom.out.left(3000).constData());
    QCOMPARE(found.captured(1), QStringLiteral("[]"));
    const QRegularExpression calls(QStringLiteral("data-pv-calls=\"(\\d+)\""));
    QVERIFY(calls.match(QString::fromUtf8(dom.out)).captured(1).toInt() > 0);
}

void TestGenerationSiteBuild::searchIndexForms()
{
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("node");
    SiteFixture site({});
    site.probe(0)->label = QStringLiteral("\u00c9t\u00e9 caf\u00e9 \u00e9t\u00e9 \"x\" & <tag>");
    site.touchPage(0);
    QTemporaryDir dir;

    const QString xml = SearchIndexWriter::xmlText(site.project);
    QVERIFY2(xml.contains(QStringLiteral("<i w=\"ete\" r=\"home:2\"/>")), qPrintable(xml));
    const QString xmlPath = dir.filePath(QStringLiteral("index.xml"));
    FileFixture::writeFile(xmlPath, ("<r>" + xml.mid(xml.indexOf(QLatin1Char('\n')) + 1) + "</r>").toUtf8());
    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xmlPath});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    const QString jsPath = dir.filePath(QStringLiteral("index.js"));
    FileFixture::writeFile(jsPath, SearchIndexWriter::scriptText(site.project, QStringLiteral("en")).toUtf8());
    const TestTools::RunResult eval = TestTools::run(
        QStringLiteral("node"),
        {QStringLiteral("-e"),
         QStringLiteral("const c={};require('vm').runInNewContext(require('fs').readFileSync(process.argv[1],'utf8'),c);"
                        "const i=c.CONST_PV_SEARCH_INDEX;const w=i.index.indexOf('ete');"
                        "console.log(w>=0, i.index[w+1], i.page_info.length>0, i.page_info[0].ref)"),
         jsPath});
    QCOMPARE(eval.exitCode, 0);
    QCOMPARE(eval.out.trimmed(), QByteArray("true home:2 true home"));
    QCOMPARE(SearchIndexWriter::normalizeSearchText(QStringLiteral("A & B \u00c9t\u00e9s"), 2), QStringLiteral("etes"));
}

namespace {

QString lintXml(const QString &path, bool wrap)
{
    QString target = path;
    if (wrap) {
        QString text = QString::fromUtf8(readAll(path));
        text = QStringLiteral("<r>") + text.mid(text.indexOf(QLatin1Char('>')) + 1) + QStringLiteral("</r>");
        target = path + QStringLiteral(".wrapped");
        FileFixture::writeFile(target, text.toUtf8());
    }
    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), target});
    return lint.exitCode == 0 ? QString() : QString::fromUtf8(lint.err);
}

} // namespace

void TestGenerationSiteBuild::flashRenderingFiles()
{
    REQUIRE_TOOL("xmllint");
    SiteFixture site({.multilingual = true, .flash = true});
    const BuildRun run = site.build();
    QVERIFY(run.built);
    // Player pages with their data files; the site files in their XML forms.
    for (const QString &name : {QStringLiteral("index.html"), QStringLiteral("index_datas.xml"),
                                QStringLiteral("tmsrl_common_messages.xml"),
                                QStringLiteral("tmsrl_site_global_settings.xml")})
        QVERIFY2(run.generatedFiles.contains(name) && QFile::exists(site.output() + name), qPrintable(name));
    QVERIFY(!run.generatedFiles.contains(QStringLiteral("pv_site_global_settings.js")));
    const QByteArray data = readAll(site.output() + QStringLiteral("index_datas.xml"));
    QVERIFY(data.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><object id='WebPageData'>\n"));
    QVERIFY(data.contains("<preview v=\"1\"/>"));
    QCOMPARE(lintXml(site.output() + QStringLiteral("index_datas.xml"), false), QString());
    QCOMPARE(lintXml(site.output() + QStringLiteral("tmsrl_site_global_settings.xml"), false), QString());
    QCOMPARE(lintXml(site.output() + QStringLiteral("tmsrl_common_messages.xml"), true), QString());
    const QByteArray page = readAll(site.output() + QStringLiteral("index.html"));
    QVERIFY(page.contains("so.addVariable(\"tmsrl_file\", \"index_datas.xml?t="));
    QVERIFY(page.contains("tmsrl_file=index_datas.xml%3Ft%3D"));
    for (const QString &name : htmlFiles(run.generatedFiles)) {
        const TestTools::RunResult lint = TestTools::run(
            QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), site.output() + name});
        QVERIFY2(lint.exitCode == 0 && lint.err.isEmpty(), qPrintable(name + QLatin1Char(' ') + QString::fromUtf8(lint.err)));
        const TestTools::RunResult parse = TestTools::run(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys,html.parser\np=html.parser.HTMLParser(); p.feed(open(sys.argv[1],encoding='utf-8').read()); p.close()\n"),
             site.output() + name});
        QVERIFY2(parse.exitCode == 0, parse.err.constData());
    }
}

void TestGenerationSiteBuild::pageHeights_data()
{
    QTest::addColumn<int>("pageBottom");
    QTest::addColumn<int>("footerBottom");
    QTest::addColumn<int>("height");
    QTest::newRow("no component, no footer") << -1 << -1 << 200;
    QTest::newRow("page and footer") << 499 << 299 << 798;
    QTest::newRow("short page keeps 200 above the footer") << 99 << 299 << 499;
}

void TestGenerationSiteBuild::pageHeights()
{
    QFETCH(int, pageBottom);
    QFETCH(int, footerBottom);
    QFETCH(int, height);
    SiteFixture site({.withFooter = footerBottom >= 0, .flash = true, .pages = 1,
                      .componentsPerPage = pageBottom >= 0 ? 1 : 0});
    if (pageBottom >= 0) {
        site.probe(0)->geometry().pos = QPoint(10, pageBottom - 39);
        site.touchPage(0);
    }
    if (footerBottom >= 0) {
        WebPageData *footer = site.project.page(QStringLiteral("footer.wpml"), true);
        auto *probe = dynamic_cast<TmsrlDataBuildProbe *>(footer->componentAt(0));
        probe->geometry().pos = QPoint(10, footerBottom - 39);
        footer->setModified();
        footer->save();
    }
    site.build();
    const QString data = QString::fromUtf8(readAll(site.output() + QStringLiteral("index_datas.xml")));
    const QRegularExpression common(QStringLiteral("<tmsrl_common v=\"width=\\d+,height=(\\d+),"));
    const QRegularExpressionMatch match = common.match(data);
    QVERIFY2(match.hasMatch(), qPrintable(data.right(600)));
    QCOMPARE(match.captured(1).toInt(), height);
}

void TestGenerationSiteBuild::footerLoopEnds()
{
    // The home page's footer is page 1, whose footer is the home page.
    SiteFixture site({.flash = true});
    site.page(0)->pageProperties().setPageFooter(site.pageId(1));
    site.touchPage(0);
    site.page(1)->pageProperties().setPageFooter(site.pageId(0));
    site.touchPage(1);
    const BuildRun run = site.build();
    QVERIFY(run.built);
    QVERIFY(QFile::exists(site.output() + QStringLiteral("index_datas.xml")));
}

void TestGenerationSiteBuild::failedSiteFileIsRetried()
{
    SiteFixture site({});
    const QString script = QStringLiteral("pv_site_global_settings.js");
    QVERIFY(QDir().mkpath(site.output() + script + QStringLiteral("/blocker")));
    const BuildRun first = site.build();
    QVERIFY(first.console.contains(script + QStringLiteral(" could not be written !")));
    // The messages stamp is swapped per language while its scripts are
    // written, and set back afterwards.
    const SiteDataFile *messages = site.project.element(QStringLiteral("common_message_container"));
    QCOMPARE(messages->fileName(), QStringLiteral("tmsrl_common_messages.xml"));

    QVERIFY(QDir(site.output() + script).removeRecursively());
    const BuildRun second = site.build();
    QCOMPARE(second.rebuilt(), QStringList{script});
    QVERIFY(readAll(site.output() + script).startsWith("var CONST_PV_GLOBAL_COLOR_THEME=["));
}

void TestGenerationSiteBuild::fontLibraryInTheFirstPhase()
{
    SiteFixture site({.flash = true});
    UsedFonts *fonts = site.project.usedFonts();
    *fonts = UsedFonts({FontUsage(QStringLiteral("DejaVu Sans"), QStringLiteral("Vector"), false, false)});
    fonts->touch();
    const BuildRun first = site.build();
    QVERIFY(first.console.contains(QStringLiteral("Create font library tmsrl_fonts.swf")));
    QVERIFY(first.generatedFiles.contains(QStringLiteral("tmsrl_fonts.swf")));
    const QByteArray swf = readAll(site.output() + QStringLiteral("tmsrl_fonts.swf"));
    QVERIFY(swf.startsWith("CWS\x08"));
    // Unchanged fonts: the library is kept, listed, and not made again.
    const BuildRun second = site.build();
    QVERIFY(!second.console.contains(QStringLiteral("Create font library tmsrl_fonts.swf")));
    QVERIFY(second.generatedFiles.contains(QStringLiteral("tmsrl_fonts.swf")));
    QVERIFY(QFile::exists(site.output() + QStringLiteral("tmsrl_fonts.swf")));
}

QTEST_MAIN(TestGenerationSiteBuild)
#include "test_generation_sitebuild.moc"
