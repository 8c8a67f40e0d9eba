#include "SiteFixture.h"
#include "TestTools.h"
#include "FileFixture.h"
#include "PublicationBuild.h"
#include "EveryKindComponents.h"
#include "EveryKindPages.h"
#include "EveryKindSite.h"

#include "BuildProbeKind.h"
#include "components/market/MarketPlaceLayout.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "core/crypto/PasswordSeal.h"
#include "generation/page/ProtectedPageShell.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/language/LanguageDependantDataPage.h"
#include "model/language/ModelTexts.h"
#include "model/link/HyperLink.h"
#include "model/sync/StateJournal.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "model/sitedata/SiteDataFile.h"
#include "model/sitedata/UsedFonts.h"
#include "generation/build/SiteFootprints.h"
#include "generation/sitefiles/SearchIndexWriter.h"
#include "project/core/WebPageData.h"
#include "project/libraries/WebLibraries.h"
#include "model/sitedata/SearchIndex.h"
#include "model/sitedata/SiteGlobalSettings.h"
#include "model/color/ColorPalette.h"
#include "project/settings/ApplicationSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <atomic>
#include <optional>
#include <cerrno>
#include <functional>

#include <sys/stat.h>

class TestGenerationSiteBuild : public QObject
{
    Q_OBJECT
private slots:
    void firstBuildWritesTheSite();
    void secondBuildWritesNothing();
    void editedPageRebuildsOnlyItsFiles();
    void handPlacedFileIsRemoved_data();
    void handPlacedFileIsRemoved();
    void failedPageWriteIsRetried();
    void failedImageIsRetried();
    void stopDuringPagesSkipsTheRest();
    void secondPhaseRunsInAWorkerThread();
    void pagesPassTheHtmlOracles();
    void printFormPassesPhpLint();
    void pageLoadsInABrowser();
    void searchIndexForms();
    void searchTextNormalized_data();
    void searchTextNormalized();
    void searchIndexFormsOfABuildAreEachFormMadeAlone();
    void searchIndexOfAnOpenedSiteIsTheSavedSites();
    void flashRenderingFiles();
    void vectorisationPreferencesReachTheFlashSite_data();
    void vectorisationPreferencesReachTheFlashSite();
    void vectorisationPreferencesAreTheOnesAsked();
    void protectedPageIsSealed_data();
    void protectedPageIsSealed();
    void pageHeights_data();
    void pageHeights();
    void footerLoopEnds();
    void failedSiteFileIsRetried();
    void fontLibraryInTheFirstPhase();
    void sitemapWithoutAddressIsNotWritten();
    void incrementalBuildMakesTheSiteOfAFullBuild();
    void oneEditRebuildMakesTheSiteOfAFullBuild_data();
    void oneEditRebuildMakesTheSiteOfAFullBuild();
    void rebuildAfterAChangeMakesTheSiteOfAFullBuild_data();
    void rebuildAfterAChangeMakesTheSiteOfAFullBuild();
    void pageRemovedByHandAfterAStoppedBuild_data();
    void pageRemovedByHandAfterAStoppedBuild();
    void buildNotOnTheDiskIsWrittenAgain_data();
    void buildNotOnTheDiskIsWrittenAgain();
    void sitemapRebuildFollowsThePages_data();
    void sitemapRebuildFollowsThePages();
    void sitemapListsTheLinkedPagesOnly();
    void untranslatedTextsArePublishedInTheMainLanguage_data();
    void untranslatedTextsArePublishedInTheMainLanguage();
    void modelTextsLeftInALanguageAreNamed();
    void modelTextsLeftAreNamedOneByOne();
    void faviconIsAnIconOf32Pixels_data();
    void faviconIsAnIconOf32Pixels();
    void removedStateFileIsWrittenAgain();
    void shopPicturesGetOneFilePerSize();
    void reopenedSiteIsNotBuiltAgain();
    void firstSaveAfterOpeningTellsWhatChanged_data();
    void firstSaveAfterOpeningTellsWhatChanged();
    void siteFileChangesRebuildThePagesThatLoadThem_data();
    void siteFileChangesRebuildThePagesThatLoadThem();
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

// A picture on page 'from' that links to page 'to', saved as the editor
// saves it: what makes a page one the sitemap lists.
void linkPage(WebProject &project, const QString &from, const QString &to)
{
    WebPageData *page = project.page(from, true);
    QVERIFY(page);
    EveryKindComponents::addTo(page, 1, QStringLiteral("harbour photo.jpg"), to, {QStringLiteral("en"), QStringLiteral("fr")},
                               {QStringLiteral("TmsrlDataImage")});
    page->setModified();
    QVERIFY(project.savePage(from));
}

// A publication's build of the site into output, the output's state file
// read before and written after as the publisher does; the names the build
// wrote (its "generation_resource" lines), or "failed".
QStringList publish(WebProject &project, const QString &output)
{
    return PublicationBuild::run(project, output).value_or(QStringList{QStringLiteral("failed")});
}

// Calls visit (name below folder, path) for each file a build left in
// folder, its publication state and that state's journal aside.
void forEachBuiltFile(const QString &folder, const std::function<void(const QString &, const QString &)> &visit)
{
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = root.relativeFilePath(path);
        if (name != QLatin1String(WebSiteSynchronizationStatus::fileName)
            && name != StateJournal::pathFor(QString(WebSiteSynchronizationStatus::fileName)))
            visit(name, path);
    }
}

// Every file of a built site by relative name, its state file left out and
// what holds the moment of the build blanked: the pages' generation comment
// and the private folder's identifier. A protected page is compared by what
// the site's password opens (each build seals with a salt and IV of its own).
// The sitemap is compared whole, its times included.
QMap<QString, QByteArray> siteTree(const QString &folder)
{
    static const QRegularExpression generatedAt(
        QStringLiteral("<!-- \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d \\**-->"));
    static const QRegularExpression sealedElement(QStringLiteral("<script type=\"application/json\" id=\"pv-sealed-page\"[^>]*>[^<]*</script>"));
    static const QRegularExpression identifier(QStringLiteral("special_identifier=\"([^\"]*)\""));
    QMap<QString, QByteArray> tree;
    forEachBuiltFile(folder, [&tree](const QString &name, const QString &path) {
        QByteArray bytes = readAll(path);
        if (name.endsWith(QLatin1String(".html"))) {
            QString page = QString::fromLatin1(bytes);
            SealedText sealed;
            QByteArray opened;
            QString error;
            if (ProtectedPageShell::readSealed(page, &sealed)) {
                if (PasswordSeal::open(QString::fromLatin1(EveryKindSite::password), sealed, &opened, &error))
                    page.replace(sealedElement, QString::fromLatin1(opened));
                else
                    page = QStringLiteral("unopened: ") + error;
            }
            bytes = page.replace(generatedAt, QStringLiteral("<!-- -->")).toLatin1();
        } else if (name.endsWith(QLatin1String("connexion.inc.php"))) {
            const QString id = identifier.match(QString::fromLatin1(bytes)).captured(1);
            if (!id.isEmpty())
                bytes.replace(id.toLatin1(), "IDENTIFIER");
        }
        tree.insert(name, bytes);
    });
    return tree;
}

// A folder's publication state as its files give it to a reader that
// keeps no copy: each element's name and id.
QStringList stateRead(const QString &folder)
{
    WebSiteSynchronizationStatus state;
    state.loadFromFile(folder + QString(WebSiteSynchronizationStatus::fileName));
    QStringList lines;
    for (auto it = state.elements().cbegin(); it != state.elements().cend(); ++it)
        lines << it.key() + QLatin1Char(' ') + it->id();
    return lines;
}

// The site built in folder holds the files of the full build in fresh, and
// only those, byte for byte as siteTree compares them; and its state file,
// with the journal of the builds since it was written whole, records what
// the full build's records.
void compareWithFullBuild(const QString &folder, const QString &fresh)
{
    const QMap<QString, QByteArray> built = siteTree(folder);
    const QMap<QString, QByteArray> full = siteTree(fresh);
    for (const QString &name : full.keys())
        QVERIFY2(built.contains(name), qPrintable(name + QStringLiteral(" missing")));
    QCOMPARE(built.keys(), full.keys());
    for (auto it = full.cbegin(); it != full.cend(); ++it)
        QVERIFY2(built.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(stateRead(folder), stateRead(fresh));
}

// Each file below folder (its state and journal left out) with what tells
// a file written again from one left alone: a write replaces the file by
// another (a new inode) and stamps it anew.
QMap<QString, QString> fileIdentities(const QString &folder)
{
    QMap<QString, QString> identities;
    forEachBuiltFile(folder, [&identities](const QString &name, const QString &path) {
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return;
        identities.insert(name, QStringLiteral("%1 %2.%3 %4.%5")
                                    .arg(info.st_ino)
                                    .arg(info.st_mtim.tv_sec)
                                    .arg(info.st_mtim.tv_nsec)
                                    .arg(info.st_ctim.tv_sec)
                                    .arg(info.st_ctim.tv_nsec));
    });
    return identities;
}

// The files written between the two looks: new, or replaced.
QStringList filesWrittenBetween(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList written;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            written << it.key();
    }
    return written;
}

QStringList sortedNames(QStringList names)
{
    names.sort();
    return names;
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

void TestGenerationSiteBuild::handPlacedFileIsRemoved_data()
{
    QTest::addColumn<bool>("reopened");
    QTest::addColumn<bool>("removed");
    // A build that does not know what the last one left (the site opened
    // again) lists the folder and removes what is not the site's; a rebuild
    // of the open site removes only what its last build wrote.
    QTest::newRow("site opened again") << true << true;
    QTest::newRow("same open site") << false << false;
}

void TestGenerationSiteBuild::handPlacedFileIsRemoved()
{
    QFETCH(bool, reopened);
    QFETCH(bool, removed);
    SiteFixture site({});
    site.build();
    FileFixture::writeFile(site.output() + QStringLiteral("by hand/stray.txt"), "x");
    if (reopened)
        SiteFootprints::of(site.project)->clear();
    const BuildRun run = site.build();
    QCOMPARE(run.console.contains(QStringLiteral("##remove #by hand/stray.txt")), removed);
    QCOMPARE(QFile::exists(site.output() + QStringLiteral("by hand/stray.txt")), !removed);
    QCOMPARE(QDir(site.output() + QStringLiteral("by hand")).exists(), !removed);
    QVERIFY(QFile::exists(site.output() + QString(WebSiteSynchronizationStatus::fileName)));
    QVERIFY(QFile::exists(site.output() + QStringLiteral("index.html")));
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
    QVERIFY(run.console.contains(QStringLiteral("tmsrl_market_print_form.php updated")));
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

// Plain ASCII text and text with other characters are split the same way:
// letters, digits and "_" make words, anything else parts them.
void TestGenerationSiteBuild::searchTextNormalized_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain, short words out") << QStringLiteral("Hello, World_1 it's a-b") << 2
                                           << QStringLiteral("hello world_1");
    QTest::newRow("plain, every word") << QStringLiteral("Hello, World_1 it's a-b") << -1
                                       << QStringLiteral("hello world_1 it s a b");
    QTest::newRow("plain, digits and brackets") << QStringLiteral("Price: 12,50 EUR (tax) 2026") << 2
                                                << QStringLiteral("price eur tax 2026");
    QTest::newRow("plain, tabs and lines") << QStringLiteral("\tone\ntwo\r\nthree ") << 2
                                           << QStringLiteral("one two three");
    QTest::newRow("plain, no word") << QStringLiteral(" ... -- !? ") << -1 << QString();
    QTest::newRow("empty") << QString() << 2 << QString();
    QTest::newRow("a dash of another script") << QStringLiteral("Hello \u2014 World_1 it's a-b") << 2
                                              << QStringLiteral("hello world_1");
    QTest::newRow("accents") << QStringLiteral("\u00c9t\u00e9, CAF\u00c9 na\u00efve") << 2
                             << QStringLiteral("ete cafe naive");
}

void TestGenerationSiteBuild::searchTextNormalized()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(SearchIndexWriter::normalizeSearchText(text, limit), expected);
}

// A build writes every form of the search index at once, the forms taking
// from each other what they have in common (a page's words in a language,
// an entry): each file holds what its form holds when made alone.
void TestGenerationSiteBuild::searchIndexFormsOfABuildAreEachFormMadeAlone()
{
    EveryKindPages pages;
    QString error;
    QVERIFY2(pages.make(3, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
    QVERIFY(pages.site.project.save());
    const QString output = pages.site.output();
    QVERIFY(PublicationBuild::run(pages.site.project, output, QStringLiteral("https://harbour.example/")));
    const QStringList languages = pages.site.project.languages().languageCodes();
    QVERIFY(languages.size() > 1);
    for (const QString &language : languages) {
        const QByteArray written = readAll(output + QStringLiteral("pv_search_index_%1.js").arg(language));
        QVERIFY2(written.contains("page_info:[\n{ref:"), qPrintable(language));
        QCOMPARE(written, SearchIndexWriter::scriptText(pages.site.project, language).toUtf8());
    }
}

// The pages of an open site keep their words as their files store them, for
// the search index a build writes: the site opened again from its files has
// the index of the site that wrote them, in every language.
void TestGenerationSiteBuild::searchIndexOfAnOpenedSiteIsTheSavedSites()
{
    EveryKindPages pages;
    QString error;
    QVERIFY2(pages.make(3, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
    QVERIFY(pages.site.project.save());
    const QStringList languages = pages.site.project.languages().languageCodes();
    QVERIFY(languages.size() > 1);
    QHash<QString, QString> saved;
    for (const QString &language : languages) {
        saved.insert(language, SearchIndexWriter::scriptText(pages.site.project, language));
        QVERIFY2(saved.value(language).contains(QStringLiteral("page_info:[\n{ref:")), qPrintable(language));
    }
    // Words written with accents ("Crème brûlée", "l'été") are found without.
    for (const QString &language : languages)
        QVERIFY2(saved.value(language).contains(QRegularExpression(QStringLiteral("\\bbrulee\\b"))),
                 qPrintable(language));
    QVERIFY(saved.value(QStringLiteral("fr")).contains(QRegularExpression(QStringLiteral("\\bete\\b"))));
    QVERIFY(pages.site.project.closeProject(0));

    WebProject opened;
    QVERIFY(opened.open(pages.site.folder(), false));
    for (const QString &language : languages)
        QCOMPARE(SearchIndexWriter::scriptText(opened, language), saved.value(language));
    QVERIFY(opened.closeProject(0));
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

void TestGenerationSiteBuild::vectorisationPreferencesReachTheFlashSite_data()
{
    QTest::addColumn<QString>("changed");
    QTest::newRow("thickness") << QStringLiteral("flash_font_thickness");
    QTest::newRow("sharpness") << QStringLiteral("flash_font_sharpness");
}

// The text vectorisation preferences are the program's: changed between two
// builds of a Flash site, the site's global settings are written again with
// them, though nothing of the site changed.
void TestGenerationSiteBuild::vectorisationPreferencesReachTheFlashSite()
{
    QFETCH(QString, changed);
    FontRenderingSettings &fonts = ApplicationSettings::instance().fontRenderingSettings();
    const FontRenderingSettings before = fonts;
    const auto restore = qScopeGuard([&fonts, before] { fonts = before; });
    SiteFixture site({.flash = true});
    // A theme of its own gives the site's global settings their stamp, as
    // every site that was edited has.
    ColorPalette palette;
    palette.setDefaultColors();
    palette.setColor(0, QColor(QStringLiteral("#123456")));
    site.project.siteGlobalSettings()->setPalette(palette);
    const QString name = QStringLiteral("tmsrl_site_global_settings.xml");
    QVERIFY(site.build().built);
    QVERIFY2(!site.build().rebuilt().contains(name), "written again with nothing changed");
    const int value = 150;
    if (changed == QLatin1String("flash_font_thickness"))
        fonts.setThickness(fonts.thickness() == value ? value - 10 : value);
    else
        fonts.setSharpness(fonts.sharpness() == value ? value - 10 : value);
    const int expected = changed == QLatin1String("flash_font_thickness") ? fonts.thickness() : fonts.sharpness();
    const BuildRun again = site.build();
    QVERIFY(again.built);
    QVERIFY2(again.rebuilt().contains(name), qPrintable(again.rebuilt().join(QLatin1Char(' '))));
    const QByteArray written = readAll(site.output() + name);
    QVERIFY2(written.contains(QStringLiteral("<%1 v=\"%2\"/>").arg(changed).arg(expected).toUtf8()),
             written.constData());
    // Unchanged since, the next build leaves it.
    QVERIFY2(!site.build().rebuilt().contains(name), "written again with nothing changed");
}

// A build writes the text vectorisation preferences it was asked with: a
// change made while it runs (its second phase on a worker) reaches the next
// build, whole, and never this one.
void TestGenerationSiteBuild::vectorisationPreferencesAreTheOnesAsked()
{
    FontRenderingSettings &fonts = ApplicationSettings::instance().fontRenderingSettings();
    const FontRenderingSettings before = fonts;
    const auto restore = qScopeGuard([&fonts, before] { fonts = before; });
    SiteFixture site({.flash = true});
    ColorPalette palette;
    palette.setDefaultColors();
    palette.setColor(0, QColor(QStringLiteral("#123456")));
    site.project.siteGlobalSettings()->setPalette(palette);
    const QString name = QStringLiteral("tmsrl_site_global_settings.xml");
    QVERIFY(site.build().built);
    const auto holds = [&](int thickness, int sharpness) {
        const QByteArray written = readAll(site.output() + name);
        return written.contains(QStringLiteral("<flash_font_thickness v=\"%1\"/>").arg(thickness).toUtf8())
               && written.contains(QStringLiteral("<flash_font_sharpness v=\"%1\"/>").arg(sharpness).toUtf8());
    };
    fonts.setThickness(150);
    fonts.setSharpness(120);
    const BuildRun asked = site.build(true, false, [&fonts] {
        fonts.setThickness(-50);
        fonts.setSharpness(-40);
    });
    QVERIFY(asked.built);
    QVERIFY2(asked.rebuilt().contains(name), qPrintable(asked.rebuilt().join(QLatin1Char(' '))));
    QVERIFY2(holds(150, 120), readAll(site.output() + name).constData());
    const BuildRun next = site.build(true);
    QVERIFY(next.built);
    QVERIFY2(next.rebuilt().contains(name), "the preferences changed meanwhile were taken for written");
    QVERIFY2(holds(-50, -40), readAll(site.output() + name).constData());
}

// A protected page's files hold its password form and its sealed text: its
// components' words, pictures and links are only in what the site's password
// opens. The player cannot open a sealed text: its data file holds none of
// the components. Each build seals with a salt of its own.
void TestGenerationSiteBuild::protectedPageIsSealed_data()
{
    QTest::addColumn<bool>("flash");
    QTest::newRow("HTML") << false;
    QTest::newRow("Flash player page") << true;
}

void TestGenerationSiteBuild::protectedPageIsSealed()
{
    QFETCH(bool, flash);
    SiteFixture site({.withProtectedPage = true, .flash = flash});
    const BuildRun run = site.build();
    QVERIFY(run.built);
    const QStringList pages{flash ? site.page(1)->publishedFlashFileName(QString())
                                  : site.page(1)->publishedHtmlFileName(QString())};
    QVERIFY2(run.generatedFiles.contains(pages.first()), qPrintable(pages.first() + ": " + run.generatedFiles.join(' ')));
    const auto sealOf = [&site, &pages](SealedText *sealed) {
        return ProtectedPageShell::readSealed(QString::fromUtf8(readAll(site.output() + pages.first())), sealed);
    };
    const QByteArray published = readAll(site.output() + pages.first());
    for (const char *word : {"pic1_0", "Item 0", "doc.pdf", "WebCompBuildProbe", "tmsrl_file"})
        QVERIFY2(!published.contains(word), word);
    QVERIFY(!readAll(site.output() + QStringLiteral("index.html")).contains("pv-sealed-page"));

    SealedText first;
    QVERIFY(sealOf(&first));
    QVERIFY(first.iterations >= 100000);
    QByteArray opened;
    QString error;
    QVERIFY(!PasswordSeal::open(QStringLiteral("Secret"), first, &opened, &error));
    QVERIFY2(PasswordSeal::open(QStringLiteral("secret"), first, &opened, &error), qPrintable(error));
    QVERIFY2(opened.contains(flash ? "tmsrl_file" : "doc.pdf"), opened.constData());
    QVERIFY(opened.contains("<html>"));
    if (flash) {
        const QString data = QString(pages.first()).replace(QStringLiteral(".html"), QStringLiteral("_datas.xml"));
        QVERIFY(readAll(site.output() + QStringLiteral("index_datas.xml")).contains("WebCompBuildProbeData"));
        const QByteArray sealedData = readAll(site.output() + data);
        QVERIFY(sealedData.contains("<object id='WebPageData'>"));
        QVERIFY(!sealedData.contains("WebCompBuildProbeData"));
        QVERIFY(!sealedData.contains("Item 0"));
    }

    site.touchPage(1);
    QVERIFY(site.build().built);
    SealedText second;
    QVERIFY(sealOf(&second));
    QVERIFY(second.salt != first.salt);
    QVERIFY2(PasswordSeal::open(QStringLiteral("secret"), second, &opened, &error), qPrintable(error));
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
    QVERIFY(first.console.contains(script + QStringLiteral(" could not be written. Check that the output folder can be "
                                                           "written and that the disk has room, then publish again.")));
    // The messages stamp is swapped per language while its scripts are
    // written, and set back afterwards.
    const SiteDataFile *messages = site.project.element(QStringLiteral("common_message_container"));
    QCOMPARE(messages->fileName(), QStringLiteral("tmsrl_common_messages.xml"));

    QVERIFY(QDir(site.output() + script).removeRecursively());
    const BuildRun second = site.build();
    QCOMPARE(second.rebuilt(), QStringList{script});
    QVERIFY(readAll(site.output() + script).startsWith("var CONST_PV_GLOBAL_COLOR_THEME=["));
}

// A site without an internet address has no valid sitemap: none is
// written (the one of an earlier build goes), and the build says why, in
// its log and for the publication's result.
void TestGenerationSiteBuild::sitemapWithoutAddressIsNotWritten()
{
    SiteFixture::Options options;
    SiteFixture site(options);
    // The home page links to the other: a page to list.
    site.probe(0)->link = HyperLink();
    site.probe(0)->link.setType(HyperLink::PageLink);
    site.probe(0)->link.setUrl(site.pageId(1));
    site.touchPage(0);
    const QString sitemap = site.output() + QStringLiteral("sitemap.xml");
    const BuildRun first = site.build();
    QVERIFY(first.built);
    QVERIFY(QFile::exists(sitemap));
    QVERIFY(first.notices.isEmpty());

    for (const QString &address : {QString(), QStringLiteral("/local/folder/")}) {
        site.setInternetAddress(address);
        site.touchPage(0);
        const BuildRun run = site.build();
        QVERIFY(run.built);
        QVERIFY2(!QFile::exists(sitemap), qPrintable(address));
        QVERIFY(!run.generatedFiles.contains(QStringLiteral("sitemap.xml")));
        QCOMPARE(run.notices.size(), 1);
        QVERIFY2(run.notices.at(0).contains(QStringLiteral("no internet address")), qPrintable(run.notices.at(0)));
        QVERIFY(run.console.contains(run.notices.at(0)));
    }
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

// After pages are edited, the incremental build leaves exactly the site that
// a full build of the same project makes: every kind on a few pages, one
// page's component moved, another page's album taken away (its folder must
// go) and a third page's shop given a product.
void TestGenerationSiteBuild::incrementalBuildMakesTheSiteOfAFullBuild()
{
    EveryKindSite site;
    QString error;
    QVERIFY2(site.makePages(&error), qPrintable(error));
    QDir().mkpath(site.project.filesFolder());
    for (const char *name : {"clip.webm", "tune.mp3", "game.swf"})
        FileFixture::writeFile(site.project.filesFolder() + QString::fromLatin1(name), QByteArray(256, 'x'));
    const QStringList languages{QStringLiteral("en"), QStringLiteral("fr")};
    const int kinds = int(EveryKindComponents::kinds().size());
    QStringList ids;
    for (int i = 0; i < 3; ++i) {
        const QString id = QStringLiteral("kinds%1.wpml").arg(i);
        WebPageData *page = site.project.addPage(std::make_unique<WebPageData>(&site.project, id));
        page->multilanguageSupport().setEnabled(true);
        page->pageProperties().setTemplateName(QString::fromLatin1(EveryKindSite::templatePage));
        EveryKindComponents::addTo(page, kinds, QStringLiteral("harbour photo.jpg"),
                                   QString::fromLatin1(EveryKindSite::homePage), languages);
        page->setModified();
        QVERIFY2(page->save(&error), qPrintable(error));
        ids << id;
    }
    site.project.updateReferences(false);
    // As after the editor's page saves.
    site.project.updateSiteFiles();
    const QString output = site.output();
    QVERIFY(!publish(site.project, output).contains(QStringLiteral("failed")));
    const QStringList albumFolders = QDir(output).entryList({QStringLiteral("tmsrl_pa_kinds1*")}, QDir::Dirs);
    QCOMPARE(albumFolders.size(), 1);

    const auto componentOf = [](WebPageData *page, const QString &kind) -> TmsrlDataGeneric * {
        for (TmsrlDataGeneric *component : page->components()) {
            if (component->className() == kind)
                return component;
        }
        return nullptr;
    };
    WebPageData *moved = site.project.page(ids.at(0), true);
    componentOf(moved, QStringLiteral("TmsrlDataImage"))->geometry().pos += QPoint(7, 5);
    // Saved as the editor saves a page: the site-wide files follow.
    moved->setModified();
    QVERIFY(site.project.savePage(ids.at(0)));
    WebPageData *emptied = site.project.page(ids.at(1), true);
    QVERIFY(emptied->takeComponent(componentOf(emptied, QStringLiteral("TmsrlDataPhotoAlbum"))));
    emptied->setModified();
    QVERIFY(site.project.savePage(ids.at(1)));
    WebPageData *stocked = site.project.page(ids.at(2), true);
    auto *shop = dynamic_cast<TmsrlDataMarketPlace *>(componentOf(stocked, QStringLiteral("TmsrlDataMarketPlace")));
    QVERIFY(shop);
    TmsrlDataMarketPlaceItem item;
    item.img.setRef(QStringLiteral("harbour_night.jpg"));
    item.price = 4.5;
    shop->market_items.items.append(item);
    for (const QString &code : languages) {
        MarketPlaceItemTexts texts;
        texts.title = QStringLiteral("Night view");
        shop->languageData(code)->items.append(texts);
    }
    // What the shop's sheet does when it commits its product list.
    shop->renewCriticalIdModif();
    shop->market_items.prepareImages(*shop, TmsrlDataMarketPlace::imagesFolderOf(&site.project));
    shop->refreshDefinition();
    stocked->setModified();
    QVERIFY(site.project.savePage(ids.at(2)));

    const QStringList written = publish(site.project, output);
    QVERIFY(!written.contains(QStringLiteral("failed")));
    // Only what the edits changed is written again: the edited pages (no
    // page names the search index's version), the index, the sitemap (its
    // pages' times), the shop's script and its products' pictures; no other
    // page, runtime file, other site file or album picture.
    QStringList editedPages;
    for (const QString &id : ids) {
        for (const QString &code : languages)
            editedPages << site.project.page(id, true)->htmlFileName(code);
    }
    for (const QString &name : written) {
        QVERIFY2(editedPages.contains(name) || name.startsWith(QLatin1String("harbour"))
                     || name.startsWith(QLatin1String("pv_search_index_")) || name == QLatin1String("sitemap.xml")
                     || name.contains(QLatin1String("/market-definition")),
                 qPrintable(name));
    }
    QVERIFY(!QDir(output + albumFolders.first()).exists());

    const QString fresh = site.folder() + QStringLiteral("$distant/");
    QVERIFY(!publish(site.project, fresh).contains(QStringLiteral("failed")));
    compareWithFullBuild(output, fresh);
}

// A build after one edit of one page, with the records the site kept of
// the pages' earlier builds, writes only that page's files and the site
// files that follow from it, and leaves the site a full build makes; a
// build after it writes nothing.
void TestGenerationSiteBuild::oneEditRebuildMakesTheSiteOfAFullBuild_data()
{
    QTest::addColumn<int>("edit");
    for (const EveryKindPages::Edit edit :
         {EveryKindPages::Nothing, EveryKindPages::Word, EveryKindPages::Move, EveryKindPages::Picture})
        QTest::newRow(EveryKindPages::name(edit)) << int(edit);
}

void TestGenerationSiteBuild::oneEditRebuildMakesTheSiteOfAFullBuild()
{
    QFETCH(int, edit);
    const auto kind = EveryKindPages::Edit(edit);
    EveryKindPages pages;
    QString error;
    QVERIFY2(pages.make(3, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
    const QString output = pages.site.output();
    QVERIFY(!publish(pages.site.project, output).contains(QStringLiteral("failed")));
    // A second build leaves the records of every page as a rebuild finds them.
    QVERIFY2(publish(pages.site.project, output).isEmpty(), "a build with nothing changed wrote files");

    const QString edited = pages.ids.at(1);
    QVERIFY(pages.edit(edited, kind, 1));
    const QStringList written = publish(pages.site.project, output);
    QVERIFY(!written.contains(QStringLiteral("failed")));
    // What the rebuild leaves for the next build still stands for the pages
    // it did not make, a picture new to the site included: the next edit's
    // build makes that page alone too, rather than comparing every page.
    {
        PageFootprints *kept = SiteFootprints::of(pages.site.project);
        QVERIFY(kept);
        std::optional<BuildBaseline> baseline = kept->takeBaseline(output);
        QVERIFY(baseline);
        QVERIFY(baseline->consistent);
        kept->keepBaseline(output, std::move(*baseline));
    }
    QStringList editedPage;
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")})
        editedPage << pages.site.project.page(edited, true)->htmlFileName(code);
    if (kind == EveryKindPages::Nothing) {
        QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char(' '))));
    } else {
        QVERIFY2(written.contains(editedPage.first()), qPrintable(written.join(QLatin1Char(' '))));
        for (const QString &name : written) {
            QVERIFY2(editedPage.contains(name) || name == QLatin1String("sitemap.xml")
                         || name.startsWith(QLatin1String("pv_search_index_"))
                         || (kind == EveryKindPages::Picture && name.contains(QLatin1String("replaced1"))),
                     qPrintable(name));
        }
    }
    QVERIFY2(publish(pages.site.project, output).isEmpty(), "a build after the rebuild wrote files");

    const QString fresh = pages.site.folder() + QStringLiteral("$distant/");
    QVERIFY(!publish(pages.site.project, fresh).contains(QStringLiteral("failed")));
    compareWithFullBuild(output, fresh);
}

// A rebuild after changes of other kinds than one page's edit, the site
// knowing what changed since the folder's last build or not (reopened, its
// output folder's state removed by hand), leaves the site a full build
// makes; a build after it writes nothing.
void TestGenerationSiteBuild::rebuildAfterAChangeMakesTheSiteOfAFullBuild_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("master page edited") << QStringLiteral("master");
    QTest::newRow("footer page edited") << QStringLiteral("footer");
    QTest::newRow("page created") << QStringLiteral("created");
    QTest::newRow("page deleted") << QStringLiteral("deleted");
    QTest::newRow("page edited, not saved") << QStringLiteral("unsaved");
    QTest::newRow("page encoding changed") << QStringLiteral("encoding");
    QTest::newRow("page edited, built into another folder first") << QStringLiteral("other folder");
    QTest::newRow("page edited, site closed and opened again") << QStringLiteral("reopened");
    QTest::newRow("page edited after opening again") << QStringLiteral("edited after reopening");
    QTest::newRow("output state removed by hand") << QStringLiteral("state removed");
    QTest::newRow("word changed") << QStringLiteral("word");
    QTest::newRow("words changed in two builds in turn") << QStringLiteral("two words");
    QTest::newRow("pages edited in two builds in turn, site opened again") << QStringLiteral("journal reopened");
    QTest::newRow("page put under construction") << QStringLiteral("under construction");
    QTest::newRow("word changed, site closed and opened again") << QStringLiteral("word reopened");
    QTest::newRow("page title changed") << QStringLiteral("title");
    QTest::newRow("word, then a page title changed in two builds in turn") << QStringLiteral("word then title");
    QTest::newRow("page title changed, site closed and opened again") << QStringLiteral("title reopened");
    QTest::newRow("page renamed that the menu and links name") << QStringLiteral("renamed");
    QTest::newRow("pictures replaced in two builds in turn") << QStringLiteral("two pictures");
    QTest::newRow("page file removed by hand, another page edited") << QStringLiteral("removed by hand");
    QTest::newRow("page's words emptied") << QStringLiteral("words emptied");
    QTest::newRow("many words added, then their page deleted") << QStringLiteral("words added, page deleted");
    QTest::newRow("many words added, then half of them taken out") << QStringLiteral("words halved");
    QTest::newRow("many words added, then words put before, among and after all others")
        << QStringLiteral("words around");
    QTest::newRow("page file renamed by hand into a master page") << QStringLiteral("made a template");
    QTest::newRow("page out of the cache, its file spoilt by hand") << QStringLiteral("spoilt");
}

void TestGenerationSiteBuild::rebuildAfterAChangeMakesTheSiteOfAFullBuild()
{
    QFETCH(QString, change);
    // Built for an address, so that the sitemap is written and compared too.
    const auto publishAt = [](WebProject &site, const QString &folder) {
        return PublicationBuild::run(site, folder, QStringLiteral("https://harbour.example/"))
            .value_or(QStringList{QStringLiteral("failed")});
    };
    EveryKindPages pages;
    QString error;
    QVERIFY2(pages.make(3, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
    QVERIFY(pages.site.project.save());
    const QString output = pages.site.output();
    const QString other = pages.site.folder() + QStringLiteral("other/");
    std::unique_ptr<WebProject> reopened;
    WebProject *project = &pages.site.project;
    // The site as its files hold it: what a build of the site opened again
    // is compared with.
    const auto reopen = [&] {
        QVERIFY(project->save());
        auto next = std::make_unique<WebProject>();
        QVERIFY2(next->open(pages.site.folder(), false, &error), qPrintable(error));
        project = next.get();
        reopened = std::move(next);
    };
    // A new title changes the page's entry in the search index, not its
    // words.
    const auto retitle = [&](const QString &id) {
        WebPageData *page = project->page(id, true);
        QVERIFY(page);
        auto *english = dynamic_cast<LanguageDependantDataPage *>(page->languageData(QStringLiteral("en"), true));
        QVERIFY(english);
        english->setWebTitle(QStringLiteral("Quayside ") + english->webTitle());
        page->setModified();
        QVERIFY(project->savePage(id));
    };
    // Every text of the page in every language given the words, saved.
    const auto setWords = [&](const QString &id, const QString &words) {
        WebPageData *page = project->page(id, true);
        QVERIFY(page);
        for (TmsrlDataGeneric *component : page->components()) {
            if (auto *text = dynamic_cast<TmsrlDataText *>(component)) {
                for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")})
                    text->languageData(code, true)->setText(words);
            }
        }
        page->setModified();
        QVERIFY(project->savePage(id));
    };
    // Enough words of their own that the search index holds them in many
    // parts, some of the site's own words among them.
    const auto manyWords = [](int count, int step) {
        QStringList words{QStringLiteral("harbour")};
        for (int i = 0; i < count; i += step)
            words << QStringLiteral("kelp%1").arg(i * 7919 % 100003);
        return words.join(QLatin1Char(' '));
    };
    const auto moveFirst = [&](const QString &id, bool save) {
        WebPageData *page = project->page(id, true);
        QVERIFY(page && !page->components().isEmpty());
        page->components().first()->geometry().pos += QPoint(3, 4);
        page->setModified();
        QVERIFY(!save || project->savePage(id));
    };
    // Built first by the site as its files hold it, so that what is compared
    // is the rebuild, not the fixture's pages against their saved form.
    if (change == QLatin1String("reopened") || change == QLatin1String("edited after reopening")
        || change == QLatin1String("word reopened") || change == QLatin1String("title reopened")
        || change == QLatin1String("journal reopened"))
        reopen();
    for (const QString &folder : {output, other}) {
        QVERIFY(!publishAt(*project, folder).contains(QStringLiteral("failed")));
        QVERIFY2(publishAt(*project, folder).isEmpty(), "a build with nothing changed wrote files");
    }

    const QString edited = pages.ids.at(1);
    if (change == QLatin1String("master")) {
        moveFirst(QString::fromLatin1(EveryKindSite::templatePage), true);
    } else if (change == QLatin1String("footer")) {
        moveFirst(QString::fromLatin1(EveryKindSite::footerPage), true);
    } else if (change == QLatin1String("created")) {
        WebPageData *page = project->addPage(std::make_unique<WebPageData>(project, QStringLiteral("added.wpml")));
        page->multilanguageSupport().setEnabled(true);
        page->pageProperties().setTemplateName(QString::fromLatin1(EveryKindSite::templatePage));
        EveryKindComponents::addTo(page, 3, QStringLiteral("harbour photo.jpg"),
                                   QString::fromLatin1(EveryKindSite::homePage),
                                   {QStringLiteral("en"), QStringLiteral("fr")});
        page->setModified();
        QVERIFY(project->savePage(QStringLiteral("added.wpml")));
        QVERIFY(project->save());
    } else if (change == QLatin1String("deleted")) {
        project->deletePage(edited, true);
        QVERIFY(!project->pageIds(OpenSite::Pages).contains(edited));
    } else if (change == QLatin1String("unsaved")) {
        moveFirst(edited, false);
    } else if (change == QLatin1String("encoding")) {
        project->generalSettings().htmlPageEncoding = QStringLiteral("iso-8859-1");
        QVERIFY(project->save());
    } else if (change == QLatin1String("other folder")) {
        QVERIFY(pages.edit(edited, EveryKindPages::Word, 1));
        QVERIFY(!publishAt(*project, other).contains(QStringLiteral("failed")));
    } else if (change == QLatin1String("reopened")) {
        moveFirst(edited, true);
        reopen();
    } else if (change == QLatin1String("edited after reopening")) {
        reopen();
        QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
        moveFirst(edited, true);
    } else if (change == QLatin1String("word")) {
        QVERIFY(pages.edit(edited, EveryKindPages::Word, 1));
    } else if (change == QLatin1String("journal reopened")) {
        // The two builds append to the state file's journal, which the site
        // opened again reads with the file.
        const QString journal = StateJournal::pathFor(output + QString(WebSiteSynchronizationStatus::fileName));
        moveFirst(edited, true);
        QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
        moveFirst(pages.ids.at(2), true);
        QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
        QVERIFY(QFile::exists(journal));
        reopen();
        moveFirst(edited, true);
    } else if (change == QLatin1String("two words")) {
        QVERIFY(pages.edit(edited, EveryKindPages::Word, 1));
        QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
        QVERIFY(pages.edit(pages.ids.at(2), EveryKindPages::Word, 2));
    } else if (change == QLatin1String("under construction")) {
        WebPageData *page = project->page(edited, true);
        QVERIFY(page);
        page->setUnderConstruction(true);
        page->setModified();
        QVERIFY(project->savePage(edited));
    } else if (change == QLatin1String("word reopened")) {
        QVERIFY(pages.edit(edited, EveryKindPages::Word, 1));
        reopen();
    } else if (change == QLatin1String("title")) {
        retitle(edited);
    } else if (change == QLatin1String("word then title")) {
        QVERIFY(pages.edit(edited, EveryKindPages::Word, 1));
        QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
        retitle(pages.ids.at(2));
    } else if (change == QLatin1String("title reopened")) {
        retitle(edited);
        reopen();
    } else if (change == QLatin1String("renamed")) {
        // As the page's properties dialog renames a page: every page built
        // on the master page, whose menu links to it, names its new file.
        WebPageData *news = project->page(QString::fromLatin1(EveryKindSite::newsPage), true);
        QVERIFY(news);
        news->pageProperties().setCustomPageName(QStringLiteral("quayside"));
        news->setModified();
        QVERIFY(project->savePage(news->id()));
        QVERIFY(project->save());
        project->rebuildPages(true);
        QVERIFY2(news->htmlFileName(QStringLiteral("en")).startsWith(QLatin1String("quayside")),
                 qPrintable(news->htmlFileName(QStringLiteral("en"))));
    } else if (change == QLatin1String("two pictures")) {
        // The second build no longer shows the picture the first one put
        // in: its file goes, though no build since the full one named it.
        QVERIFY(pages.edit(edited, EveryKindPages::Picture, 1));
        QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
        QVERIFY(pages.edit(edited, EveryKindPages::Picture, 2));
    } else if (change == QLatin1String("removed by hand")) {
        // The site hears nothing of a page file taken out of its folder.
        QVERIFY(QFile::remove(project->context().pagesFolder() + pages.ids.at(2)));
        QVERIFY(!project->pageIds(OpenSite::Pages).contains(pages.ids.at(2)));
        moveFirst(edited, true);
    } else if (change == QLatin1String("words emptied")) {
        setWords(edited, QString());
    } else if (change == QLatin1String("words added, page deleted")) {
        setWords(edited, manyWords(300, 1));
        QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
        project->deletePage(edited, true);
        QVERIFY(!project->pageIds(OpenSite::Pages).contains(edited));
    } else if (change == QLatin1String("words halved")) {
        setWords(edited, manyWords(300, 1));
        QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
        setWords(edited, manyWords(300, 2));
    } else if (change == QLatin1String("words around")) {
        // One build joins again the words before the first block kept,
        // those between blocks and those after the last.
        setWords(edited, manyWords(300, 1));
        QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
        setWords(edited, QStringLiteral("000quay ") + manyWords(300, 3) + QStringLiteral(" zzzquay"));
    } else if (change == QLatin1String("made a template")) {
        const QString folder = project->context().pagesFolder();
        const QString id = pages.ids.at(2);
        QVERIFY(QFile::rename(folder + id, folder + QFileInfo(id).completeBaseName() + QStringLiteral(".wtml")));
        moveFirst(edited, true);
    } else if (change == QLatin1String("spoilt")) {
        // The site reads the page's file again and finds no page: it is
        // left out, as from a full build.
        const QString id = pages.ids.at(2);
        QVERIFY(project->pageCache().remove(id));
        QFile file(project->context().pagesFolder() + id);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("<web_page><oops") > 0);
        file.close();
        QVERIFY(!project->pageIds(OpenSite::Pages).contains(id));
        moveFirst(edited, true);
    } else if (change == QLatin1String("state removed")) {
        QVERIFY(QFile::remove(output + QString(WebSiteSynchronizationStatus::fileName)));
        QVERIFY(QFile::remove(output + project->page(pages.ids.at(0), true)->htmlFileName(QStringLiteral("en"))));
        QVERIFY(pages.edit(edited, EveryKindPages::Word, 1));
    }
    QVERIFY(!QTest::currentTestFailed());

    QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
    QVERIFY2(publishAt(*project, output).isEmpty(), "a build after the rebuild wrote files");
    const QString fresh = pages.site.folder() + QStringLiteral("$distant/");
    QVERIFY(!publishAt(*project, fresh).contains(QStringLiteral("failed")));
    compareWithFullBuild(output, fresh);
    if (change == QLatin1String("renamed")) {
        const QString renamed = project->page(QString::fromLatin1(EveryKindSite::newsPage), true)
                                    ->htmlFileName(QStringLiteral("en"));
        QVERIFY2(QFile::exists(output + renamed), qPrintable(renamed));
    }
    if (change == QLatin1String("other folder") && !QTest::currentTestFailed())
        compareWithFullBuild(other, fresh);
}

// A build stopped by the user, then a page file taken out of the site's
// folder by hand (the editor open, or closed and opened again): the next
// build leaves the page out of the search index and the sitemap, as a full
// build does.
void TestGenerationSiteBuild::pageRemovedByHandAfterAStoppedBuild_data()
{
    QTest::addColumn<bool>("editorClosed");
    QTest::addColumn<bool>("stopped");
    QTest::newRow("editor open") << false << true;
    QTest::newRow("editor closed") << true << true;
    QTest::newRow("editor open, build not stopped") << false << false;
    QTest::newRow("editor closed, build not stopped") << true << false;
}

void TestGenerationSiteBuild::pageRemovedByHandAfterAStoppedBuild()
{
    QFETCH(bool, editorClosed);
    QFETCH(bool, stopped);
    const QString address = QStringLiteral("https://harbour.example/");
    const auto publishAt = [&address](WebProject &site, const QString &folder) {
        return PublicationBuild::run(site, folder, address).value_or(QStringList{QStringLiteral("failed")});
    };
    EveryKindPages pages;
    QString error;
    QVERIFY2(pages.make(3, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
    QVERIFY(pages.site.project.save());
    WebProject *project = &pages.site.project;
    std::unique_ptr<WebProject> opened;
    // The editor closed (what is done meanwhile done), then the site opened
    // again.
    const auto closeAndOpen = [&](const std::function<void()> &whileClosed) {
        QVERIFY(project->save());
        opened.reset();
        whileClosed();
        auto next = std::make_unique<WebProject>();
        QVERIFY2(next->open(pages.site.folder(), false, &error), qPrintable(error));
        project = next.get();
        opened = std::move(next);
    };
    // Built first by the site as its files hold it, so that what is
    // compared is the rebuild, not the fixture's pages against their saved
    // form.
    if (editorClosed)
        closeAndOpen([] {});
    const QString output = pages.site.output();
    QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
    QVERIFY2(publishAt(*project, output).isEmpty(), "a build with nothing changed wrote files");

    // A word changed, then its build stopped at its first page.
    QVERIFY(project->page(pages.ids.at(1), true));
    WebPageData *edited = project->page(pages.ids.at(1), true);
    for (TmsrlDataGeneric *component : edited->components()) {
        if (auto *text = dynamic_cast<TmsrlDataText *>(component)) {
            TmsrlLanguageDataText *english = text->languageData(QStringLiteral("en"), true);
            english->setText(english->text() + QStringLiteral(" seaweed"));
            break;
        }
    }
    edited->setModified();
    QVERIFY(project->savePage(pages.ids.at(1)));
    if (stopped)
        QVERIFY(PublicationBuild::runStopped(*project, output, address));

    const QString removed = pages.ids.at(2);
    // Listed for a link of its own (a link from another page would leave
    // that page naming a page that is gone).
    linkPage(*project, removed, removed);
    QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
    const QString removedFile = project->page(removed, true)->htmlFileName(QStringLiteral("en"));
    QVERIFY(!removedFile.isEmpty());
    const QByteArray removedName = QFileInfo(removedFile).completeBaseName().toUtf8();
    QVERIFY(readAll(output + QStringLiteral("sitemap.xml")).contains(removedName));
    const QString removedPath = project->context().pagesFolder() + removed;
    if (editorClosed)
        closeAndOpen([&removedPath] { QVERIFY(QFile::remove(removedPath)); });
    else
        QVERIFY(QFile::remove(removedPath));
    QVERIFY(!project->pageIds(OpenSite::Pages).contains(removed));

    QVERIFY(!publishAt(*project, output).contains(QStringLiteral("failed")));
    QVERIFY2(!readAll(output + QStringLiteral("sitemap.xml")).contains(removedName), "the sitemap lists the removed page");
    QDirIterator index(output, {QStringLiteral("*search*")}, QDir::Files, QDirIterator::Subdirectories);
    while (index.hasNext()) {
        const QString file = index.next();
        QVERIFY2(!readAll(file).contains(removedName), qPrintable(file + QStringLiteral(" names the removed page")));
    }
    QVERIFY2(publishAt(*project, output).isEmpty(), "a build after the rebuild wrote files");
    const QString fresh = pages.site.folder() + QStringLiteral("$distant/");
    QVERIFY(!publishAt(*project, fresh).contains(QStringLiteral("failed")));
    compareWithFullBuild(output, fresh);
}

// A build whose files may not have reached the disk (the final wait for the
// disk refused, through the file system, one file or one folder) fails with
// the system's reason and leaves the publication state as it found it; the
// next build then writes again every file the failed one wrote, as the same
// build into a twin folder does, and makes the site of a full build. The
// list of files a build says it wrote is the list of files it replaced (a
// first build writes the sitemap, which the list once left out).
void TestGenerationSiteBuild::buildNotOnTheDiskIsWrittenAgain_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<bool>("builtBefore");
    QTest::addColumn<int>("refusedScope");
    // Enough pages that the build waits for its file system whole, not
    // for each file.
    QTest::newRow("first build, the file system's sync refused")
        << 12 << false << int(CheckedSave::SyncScope::FileSystem);
    QTest::newRow("word changed, a file's sync refused") << 3 << true << int(CheckedSave::SyncScope::File);
    QTest::newRow("word changed, a folder's sync refused") << 3 << true << int(CheckedSave::SyncScope::Folder);
}

void TestGenerationSiteBuild::buildNotOnTheDiskIsWrittenAgain()
{
    QFETCH(int, pageCount);
    QFETCH(bool, builtBefore);
    QFETCH(int, refusedScope);
    const QString address = QStringLiteral("https://harbour.example/");
    EveryKindPages pages;
    QString error;
    QVERIFY2(pages.make(pageCount, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
    QVERIFY(pages.site.project.save());
    WebProject &project = pages.site.project;
    const QString output = pages.site.output();
    // Built as output is, every sync working.
    const QString twin = pages.site.folder() + QStringLiteral("twin/");
    if (builtBefore) {
        QVERIFY(PublicationBuild::run(project, output, address));
        QVERIFY(PublicationBuild::run(project, twin, address));
        QVERIFY(pages.edit(pages.ids.at(1), EveryKindPages::Word, 1));
    }
    const QString statePath = output + QString(WebSiteSynchronizationStatus::fileName);
    const QString journalPath = StateJournal::pathFor(statePath);
    const bool stateExisted = QFile::exists(statePath);
    const QByteArray stateBefore = readAll(statePath);
    const QByteArray journalBefore = readAll(journalPath);

    std::atomic<int> refused{0};
    const auto scope = CheckedSave::SyncScope(refusedScope);
    const CheckedSave::DiskSync failing = [scope, &refused](int fd, CheckedSave::SyncScope asked) {
        if (asked != scope)
            return CheckedSave::systemSync(fd, asked);
        ++refused;
        return EIO;
    };
    QString failure;
    QVERIFY(!PublicationBuild::run(project, output, address, failing, &failure));
    QVERIFY(refused > 0);
    QVERIFY2(failure.contains(qt_error_string(EIO)), qPrintable(failure));
    QCOMPARE(QFile::exists(statePath), stateExisted);
    QVERIFY(readAll(statePath) == stateBefore);
    QVERIFY(readAll(journalPath) == journalBefore);

    const QMap<QString, QString> beforeRetry = fileIdentities(output);
    const std::optional<QStringList> again = PublicationBuild::run(project, output, address);
    QVERIFY(again);
    QCOMPARE(sortedNames(*again), sortedNames(filesWrittenBetween(beforeRetry, fileIdentities(output))));
    const QMap<QString, QString> twinBefore = fileIdentities(twin);
    const std::optional<QStringList> reference = PublicationBuild::run(project, twin, address);
    QVERIFY(reference);
    QCOMPARE(sortedNames(*reference), sortedNames(filesWrittenBetween(twinBefore, fileIdentities(twin))));
    QCOMPARE(sortedNames(*again), sortedNames(*reference));
    QVERIFY2(PublicationBuild::run(project, output, address).value_or(QStringList{QStringLiteral("failed")}).isEmpty(),
             "a build after the retry wrote files");
    const QString fresh = pages.site.folder() + QStringLiteral("$distant/");
    QVERIFY(PublicationBuild::run(project, fresh, address));
    compareWithFullBuild(output, fresh);
}

// The sitemap of a rebuild, whose text the site keeps only as a digest while
// no page changed, is the one a full build writes: after a page is put under
// construction (the site files updated or not) or added, or the site's
// address changes; with nothing
// changed it is not written again.
void TestGenerationSiteBuild::sitemapRebuildFollowsThePages_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("nothing") << QStringLiteral("nothing") << false;
    QTest::newRow("page under construction") << QStringLiteral("construction") << true;
    QTest::newRow("page under construction, site files left") << QStringLiteral("alone") << true;
    // Linked from nowhere: not listed.
    QTest::newRow("page added") << QStringLiteral("added") << false;
    QTest::newRow("address") << QStringLiteral("address") << true;
}

void TestGenerationSiteBuild::sitemapRebuildFollowsThePages()
{
    QFETCH(QString, change);
    QFETCH(bool, rewritten);
    EveryKindPages pages;
    QString error;
    QVERIFY2(pages.make(3, 1, &error), qPrintable(error));
    WebProject &project = pages.site.project;
    linkPage(project, pages.ids.at(0), pages.ids.at(1));
    const QString output = pages.site.output();
    const QString first = QStringLiteral("https://first.example/");
    QVERIFY(PublicationBuild::run(project, output, first));
    QVERIFY(PublicationBuild::run(project, output, first).value_or(QStringList{QStringLiteral("failed")}).isEmpty());
    const QByteArray before = readAll(output + QStringLiteral("sitemap.xml"));
    QVERIFY(!before.isEmpty());

    QString address = first;
    if (change == QLatin1String("construction")) {
        WebPageData *page = project.page(pages.ids.at(1), true);
        page->setUnderConstruction(true);
        page->setModified();
        QVERIFY(project.savePage(pages.ids.at(1)));
    } else if (change == QLatin1String("alone")) {
        // Saved by itself: the sitemap's own stamp stays as it was.
        WebPageData *page = project.page(pages.ids.at(1), true);
        page->setUnderConstruction(true);
        page->setModified();
        QVERIFY2(page->save(&error), qPrintable(error));
    } else if (change == QLatin1String("added")) {
        const QString id = QStringLiteral("added.wpml");
        WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, id));
        page->setModified();
        QVERIFY2(page->save(&error), qPrintable(error));
        QVERIFY(project.savePage(id));
    } else if (change == QLatin1String("address")) {
        address = QStringLiteral("https://second.example/site/");
    }
    QVERIFY(PublicationBuild::run(project, output, address));
    QCOMPARE(readAll(output + QStringLiteral("sitemap.xml")) != before, rewritten);

    const QString fresh = pages.site.folder() + QStringLiteral("$distant/");
    QVERIFY(PublicationBuild::run(project, fresh, address));
    const QByteArray full = readAll(fresh + QStringLiteral("sitemap.xml"));
    QVERIFY(!full.isEmpty());
    QCOMPARE(readAll(output + QStringLiteral("sitemap.xml")), full);
    QCOMPARE(full.contains("second.example"), change == QLatin1String("address"));
}

// A state file removed by hand after a build with nothing changed (which
// leaves the file as it was) is written again by the next build, the same.
// The sitemap lists the pages something in the site leads to, and only
// those: not a page for being a page, not even the home page. A link removed
// takes its page out, in the build that follows as in a full one.
void TestGenerationSiteBuild::sitemapListsTheLinkedPagesOnly()
{
    SiteFixture site({.pages = 3});
    const QString sitemap = site.output() + QStringLiteral("sitemap.xml");
    const auto listed = [&sitemap]() {
        static const QRegularExpression loc(QStringLiteral("<loc>[^<]*/([^/<]+)</loc>"));
        QStringList names;
        QRegularExpressionMatchIterator it = loc.globalMatch(QString::fromUtf8(readAll(sitemap)));
        while (it.hasNext())
            names << it.next().captured(1);
        return names;
    };
    const auto linkFromHome = [&site](const QString &target) {
        HyperLink &link = site.probe(0)->link;
        link = HyperLink();
        if (!target.isEmpty()) {
            link.setType(HyperLink::PageLink);
            link.setUrl(target);
        }
        site.touchPage(0);
    };

    // Three pages, none linked: nothing to list.
    BuildRun run = site.build();
    QVERIFY(run.built);
    QVERIFY(!QFile::exists(sitemap));
    QCOMPARE(run.notices.size(), 1);
    QVERIFY2(run.notices.at(0).contains(QStringLiteral("link")), qPrintable(run.notices.at(0)));

    // The home page links to the second page: that page alone.
    linkFromHome(site.pageId(2));
    QVERIFY(site.build().built);
    QCOMPARE(listed(), QStringList{QStringLiteral("tmsrl_page2.html")});

    // A page linking to itself and to the home page lists both.
    {
        HyperLink &link = site.probe(2)->link;
        link = HyperLink();
        link.setType(HyperLink::PageLink);
        link.setUrl(site.pageId(0));
        site.touchPage(2);
    }
    QVERIFY(site.build().built);
    QCOMPARE(listed(), (QStringList{QStringLiteral("index.html"), QStringLiteral("tmsrl_page2.html")}));

    // Its only link removed, the second page leaves the list, in this build
    // as in a full one.
    linkFromHome(QString());
    QVERIFY(site.build().built);
    QCOMPARE(listed(), QStringList{QStringLiteral("index.html")});
    const QByteArray incremental = readAll(sitemap);
    QVERIFY(QDir(site.output()).removeRecursively());
    QVERIFY(site.build().built);
    QCOMPARE(readAll(sitemap), incremental);
}

// A language added to a site starts without texts: its pages show the main
// language's text and title where it has none of its own (never a blank
// one), and the build log names each text left untranslated. A text typed
// in the language is its own.
void TestGenerationSiteBuild::untranslatedTextsArePublishedInTheMainLanguage_data()
{
    QTest::addColumn<QString>("frenchText");
    QTest::addColumn<QString>("frenchTitle");
    QTest::newRow("nothing in French") << QString() << QString();
    QTest::newRow("an empty French entry") << QStringLiteral("<p></p>") << QString();
    QTest::newRow("translated") << QStringLiteral("Pain frais") << QStringLiteral("Boulangerie");
}

void TestGenerationSiteBuild::untranslatedTextsArePublishedInTheMainLanguage()
{
    QFETCH(QString, frenchText);
    QFETCH(QString, frenchTitle);
    SiteFixture site({.multilingual = true, .pages = 1});
    WebPageData *home = site.page(0);
    QVERIFY(home);
    auto text = std::make_unique<TmsrlDataText>();
    text->geometry().pos = QPoint(20, 200);
    text->geometry().size = QSize(300, 60);
    text->languageData(QStringLiteral("en"), true)->setText(QStringLiteral("Fresh bread"));
    const bool translated = frenchText.contains(QLatin1String("Pain"));
    if (!frenchText.isEmpty()) {
        if (translated)
            text->languageData(QStringLiteral("fr"), true)->setText(frenchText);
        else
            text->languageData(QStringLiteral("fr"), true); // shown once in French, left empty
    }
    home->addComponent(std::move(text));
    auto *english = dynamic_cast<LanguageDependantDataPage *>(home->languageData(QStringLiteral("en"), true));
    QVERIFY(english);
    english->setWebTitle(QStringLiteral("Bakery"));
    if (!frenchTitle.isEmpty())
        dynamic_cast<LanguageDependantDataPage *>(home->languageData(QStringLiteral("fr"), true))->setWebTitle(frenchTitle);
    site.touchPage(0);

    const BuildRun run = site.build();
    QVERIFY(run.built);
    const QString french = QString::fromUtf8(readAll(site.output() + site.page(0)->htmlFileName(QStringLiteral("fr"))));
    QVERIFY2(!french.isEmpty(), qPrintable(site.page(0)->htmlFileName(QStringLiteral("fr"))));
    const QString english_ = QString::fromUtf8(readAll(site.output() + site.page(0)->htmlFileName(QStringLiteral("en"))));
    QVERIFY(english_.contains(QLatin1String("Fresh bread")));
    QVERIFY(english_.contains(QLatin1String("<title>Bakery</title>")));
    const QStringList untranslated = run.console.filter(QStringLiteral("not translated into French"));
    if (translated) {
        QVERIFY(french.contains(QLatin1String("Pain frais")));
        QVERIFY(!french.contains(QLatin1String("Fresh bread")));
        QVERIFY(french.contains(QLatin1String("<title>Boulangerie</title>")));
        QCOMPARE(untranslated, QStringList());
        return;
    }
    QVERIFY2(french.contains(QLatin1String("Fresh bread")), "the French page leaves the text blank");
    QVERIFY2(french.contains(QLatin1String("<title>Bakery</title>")), "the French page is untitled");
    // Named once each, with the page, in the language the user reads.
    QCOMPARE(untranslated.size(), 2);
    QVERIFY2(untranslated.filter(QStringLiteral("page title")).size() == 1, qPrintable(untranslated.join('\n')));
    QVERIFY2(untranslated.filter(QStringLiteral("published in English")).size() == 2, qPrintable(untranslated.join('\n')));
    // The English page names nothing.
    QCOMPARE(run.console.filter(QStringLiteral("not translated into English")), QStringList());
}

// A site made from a model whose words the user replaced in English only:
// the build log names the French text and title still the model's. Texts
// the user never touched, in any language, are no concern.
void TestGenerationSiteBuild::modelTextsLeftInALanguageAreNamed()
{
    SiteFixture site({.multilingual = true, .pages = 1});
    const auto addText = [&site](const QString &english, const QString &french, int y) {
        auto text = std::make_unique<TmsrlDataText>();
        text->geometry().pos = QPoint(20, y);
        text->geometry().size = QSize(300, 60);
        text->languageData(QStringLiteral("en"), true)->setText(english);
        text->languageData(QStringLiteral("fr"), true)->setText(french);
        site.page(0)->addComponent(std::move(text));
    };
    addText(QStringLiteral("From our wheel"), QStringLiteral("De notre tour"), 200);
    addText(QStringLiteral("Opening hours"), QStringLiteral("Horaires"), 300);
    const auto texts = [&site](const QString &code) {
        return dynamic_cast<LanguageDependantDataPage *>(site.page(0)->languageData(code, true));
    };
    texts(QStringLiteral("en"))->setWebTitle(QStringLiteral("Pottery"));
    texts(QStringLiteral("fr"))->setWebTitle(QStringLiteral("Poterie"));
    site.touchPage(0);
    // What the model maker keeps of the model, as saved.
    ModelTexts model;
    for (const TmsrlDataGeneric *component : site.page(0)->components())
        model.addComponent(*component);
    model.addTexts(site.page(0)->languageDataList());
    QVERIFY(model.write(site.folder()));

    // The user replaces the first text and the title in English.
    TmsrlDataText *replaced = nullptr;
    for (TmsrlDataGeneric *component : site.page(0)->components())
        if (auto *text = dynamic_cast<TmsrlDataText *>(component))
            if (text->existingLanguageData(QStringLiteral("fr"))
                && text->existingLanguageData(QStringLiteral("fr"))->plainText().contains(QLatin1String("De notre")))
                replaced = text;
    QVERIFY(replaced);
    replaced->languageData(QStringLiteral("en"), true)->setText(QStringLiteral("Fresh bread every morning"));
    texts(QStringLiteral("en"))->setWebTitle(QStringLiteral("Bakery"));
    site.touchPage(0);
    const ModelTexts kept = ModelTexts::read(site.folder());
    QCOMPARE(kept.leftInModel(site.page(0)->languageDataList()), QStringList{QStringLiteral("fr")});
    for (const TmsrlDataGeneric *component : site.page(0)->components())
        if (dynamic_cast<const TmsrlDataText *>(component))
            QCOMPARE(kept.leftInModel(*component),
                     component == replaced ? QStringList{QStringLiteral("fr")} : QStringList());

    const BuildRun run = site.build();
    QVERIFY(run.built);
    const QStringList named = run.console.filter(QStringLiteral("is still the model's"));
    QCOMPARE(named.size(), 2);
    QCOMPARE(named.filter(QStringLiteral("the French text")).size(), 2);
    QCOMPARE(named.filter(QStringLiteral("page title")).size(), 1);
}

// A shop of the model whose first product the user removed and whose
// second one the user retitled in English: no French entry is the model's as
// a whole any more, yet the build log names each French text of the model
// standing where English holds the user's own, and no other.
void TestGenerationSiteBuild::modelTextsLeftAreNamedOneByOne()
{
    SiteFixture site({.multilingual = true, .pages = 1});
    struct Product
    {
        QString english, englishLine, french, frenchLine;
    };
    const QList<Product> products{{"Blue vase", "Stoneware, 25 cm high.", "Vase bleu", "Grès, 25 cm de haut."},
                                  {"Green bowl", "For soup or salad.", "Bol vert", "Pour la soupe ou la salade."},
                                  {"Rust jug", "Holds a litre.", "Pichet rouille", "Contient un litre."}};
    auto owned = std::make_unique<TmsrlDataMarketPlace>();
    TmsrlDataMarketPlace *shop = owned.get();
    shop->geometry().pos = QPoint(20, 200);
    shop->setSize(QSize(600, 400));
    for (const Product &product : products) {
        TmsrlDataMarketPlaceItem item;
        item.price = 10;
        shop->market_items.items.append(item);
        MarketPlaceItemTexts english;
        english.title = product.english;
        english.description = product.englishLine;
        shop->languageData(QStringLiteral("en"))->items.append(english);
        MarketPlaceItemTexts french;
        french.title = product.french;
        french.description = product.frenchLine;
        shop->languageData(QStringLiteral("fr"))->items.append(french);
    }
    site.page(0)->addComponent(std::move(owned));
    shop->setPage(site.page(0));
    site.touchPage(0);
    ModelTexts model;
    model.addComponent(*shop);
    QVERIFY(model.write(site.folder()));

    // The first product removed, the second one's English replaced.
    shop->market_items.items.records.removeFirst();
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")})
        shop->languageData(code)->items.records.removeFirst();
    shop->languageData(QStringLiteral("en"))->items.records[0].title = QStringLiteral("Sourdough loaf");
    shop->languageData(QStringLiteral("en"))->items.records[0].description = QStringLiteral("Baked every morning.");
    shop->refreshDefinition();
    site.touchPage(0);

    const BuildRun run = site.build();
    QVERIFY(run.built);
    const QStringList named = run.console.filter(QStringLiteral("is still the model's"));
    QCOMPARE(named.size(), 2);
    for (const QString &text : {QStringLiteral("Bol vert"), QStringLiteral("Pour la soupe ou la salade.")})
        QVERIFY2(named.filter(QStringLiteral("the French text \"%1\"").arg(text)).size() == 1,
                 qPrintable(named.join('\n')));
}

// Browsers ask for a 32 by 32 icon: the site's favicon is one, whatever the
// size and proportions of the picture chosen for it.
void TestGenerationSiteBuild::faviconIsAnIconOf32Pixels_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::newRow("600 x 500") << QSize(600, 500);
    QTest::newRow("100 x 80") << QSize(100, 80);
    QTest::newRow("16 x 16") << QSize(16, 16);
}

void TestGenerationSiteBuild::faviconIsAnIconOf32Pixels()
{
    QFETCH(QSize, picture);
    SiteFixture site({});
    {
        QImage image(picture, QImage::Format_ARGB32);
        image.fill(QColor(200, 40, 40));
        QVERIFY(image.save(site.project.context().imagesFolder() + QStringLiteral("logo.png"), "PNG"));
    }
    site.project.generalSettings().imgFavicon.setRef(QStringLiteral("logo.png"));
    QVERIFY(site.build().built);

    const QString icon = site.output() + QStringLiteral("favicon.ico");
    QImageReader reader(icon);
    QCOMPARE(reader.format(), QByteArray("ico"));
    QCOMPARE(reader.size(), QSize(32, 32));
    const QString home = QString::fromUtf8(readAll(site.output() + QStringLiteral("index.html")));
    QVERIFY2(home.contains(QStringLiteral("favicon.ico\"")), qPrintable(home.left(2000)));

    // Chosen again after it was published: the new picture, at the same size.
    {
        QImage image(QSize(300, 40), QImage::Format_ARGB32);
        image.fill(QColor(40, 40, 200));
        QVERIFY(image.save(site.project.context().imagesFolder() + QStringLiteral("wide.png"), "PNG"));
    }
    site.project.generalSettings().imgFavicon.setRef(QStringLiteral("wide.png"));
    site.touchPage(0);
    QVERIFY(site.build().built);
    QImageReader again(icon);
    QCOMPARE(again.size(), QSize(32, 32));
    const QImage read = again.read();
    QCOMPARE(read.pixelColor(16, 16).rgb(), QColor(40, 40, 200).rgb());
}

void TestGenerationSiteBuild::removedStateFileIsWrittenAgain()
{
    EveryKindPages pages;
    QString error;
    QVERIFY2(pages.make(2, 1, &error), qPrintable(error));
    const QString output = pages.site.output();
    const QString state = output + QString(WebSiteSynchronizationStatus::fileName);
    QVERIFY(!publish(pages.site.project, output).contains(QStringLiteral("failed")));
    const QByteArray written = readAll(state);
    QVERIFY(!written.isEmpty());
    QVERIFY(publish(pages.site.project, output).isEmpty());
    QCOMPARE(readAll(state), written);
    QVERIFY(QFile::remove(state));
    QVERIFY(!publish(pages.site.project, output).contains(QStringLiteral("failed")));
    QCOMPARE(readAll(state), written);
}

// A shop's products, prepared as its sheets prepare them, publish each
// picture size to its own file: the thumbnail at the grid's picture zone,
// the large picture at its own size; the two products that show one source
// share both files. A second build makes none of them again.
void TestGenerationSiteBuild::shopPicturesGetOneFilePerSize()
{
    EveryKindSite site;
    QString error;
    QVERIFY2(site.makePages(&error), qPrintable(error));
    const QStringList languages{QStringLiteral("en"), QStringLiteral("fr")};
    WebPageData *page = site.project.addPage(std::make_unique<WebPageData>(&site.project, QStringLiteral("shop.wpml")));
    page->multilanguageSupport().setEnabled(true);
    EveryKindComponents::addTo(page, 1, QStringLiteral("harbour photo.jpg"), QString::fromLatin1(EveryKindSite::homePage),
                               languages, {QStringLiteral("TmsrlDataMarketPlace")});
    auto *shop = dynamic_cast<TmsrlDataMarketPlace *>(page->componentAt(0));
    QVERIFY(shop);
    QVERIFY(shop->market_items.count() >= 2);
    shop->market_items.prepareImages(*shop, TmsrlDataMarketPlace::imagesFolderOf(&site.project));
    page->setModified();
    QVERIFY2(page->save(&error), qPrintable(error));

    const QStringList first = publish(site.project, site.output());
    QVERIFY(!first.contains(QStringLiteral("failed")));
    const TmsrlDataMarketPlaceItem &product = shop->market_items.items.at(0);
    const QString thumbnail = product.img.synchroPublication();
    const QString big = product.img_big.synchroPublication();
    QVERIFY(!thumbnail.isEmpty() && !big.isEmpty());
    QVERIFY2(thumbnail != big, qPrintable(thumbnail));
    QCOMPARE(first.count(thumbnail), 1);
    QCOMPARE(first.count(big), 1);
    for (const TmsrlDataMarketPlaceItem &other : shop->market_items.items) {
        QCOMPARE(other.img.synchroPublication(), thumbnail);
        QCOMPARE(other.img_big.synchroPublication(), big);
    }

    MarketPlaceLayout layout;
    shop->computeLayout(layout);
    const QSize zone(layout.picture.right() - layout.picture.left() + 1,
                     layout.picture.bottom() - layout.picture.top() + 1);
    const QSize thumbnailSize = QImageReader(site.output() + thumbnail).size();
    const QSize bigSize = QImageReader(site.output() + big).size();
    QVERIFY2(thumbnailSize.isValid() && thumbnailSize.width() <= zone.width() && thumbnailSize.height() <= zone.height(),
             qPrintable(QStringLiteral("%1x%2").arg(thumbnailSize.width()).arg(thumbnailSize.height())));
    // The source is 320 x 240: the large picture is never enlarged.
    QCOMPARE(bigSize, QSize(320, 240));

    const QStringList second = publish(site.project, site.output());
    QVERIFY2(second.isEmpty(), qPrintable(second.join(QLatin1Char(' '))));
}

// The stamps a build compares are stored with the project: a site closed and
// opened again builds nothing anew, its pages with every kind included.
void TestGenerationSiteBuild::reopenedSiteIsNotBuiltAgain()
{
    EveryKindSite site;
    QString error;
    QVERIFY2(site.makePages(&error), qPrintable(error));
    const QStringList languages{QStringLiteral("en"), QStringLiteral("fr")};
    WebPageData *page = site.project.addPage(std::make_unique<WebPageData>(&site.project, QStringLiteral("kinds.wpml")));
    page->multilanguageSupport().setEnabled(true);
    page->pageProperties().setTemplateName(QString::fromLatin1(EveryKindSite::templatePage));
    EveryKindComponents::addTo(page, int(EveryKindComponents::kinds().size()), QStringLiteral("harbour photo.jpg"),
                               QString::fromLatin1(EveryKindSite::homePage), languages);
    page->setModified();
    QVERIFY(site.project.savePage(QStringLiteral("kinds.wpml")));
    QVERIFY(site.project.save());
    QVERIFY(!publish(site.project, site.output()).contains(QStringLiteral("failed")));
    QVERIFY(site.project.save());

    WebProject reopened;
    QVERIFY(reopened.open(site.folder(), false, &error));
    QStringList written = publish(reopened, site.output());
    // A form's post script is named again when its page is read, which
    // renews its stamp: it is written once per session (the form's own
    // matter, left as it is).
    written.removeIf([](const QString &name) { return name.startsWith(QLatin1String("tmsrl_form_post_")); });
    QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char(' '))));
}

// The first save of a site opened again (one page's Save, which stores the
// site's file with it) tells the builds what changed as any later save does:
// after a typed word, the next build makes that page alone instead of
// comparing every page of the site; after a setting every page follows, it
// compares every page. Either way it makes the site of a full build.
void TestGenerationSiteBuild::firstSaveAfterOpeningTellsWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("onlyThePage");
    QTest::newRow("a typed word") << QStringLiteral("word") << true;
    QTest::newRow("the pages' encoding") << QStringLiteral("encoding") << false;
}

void TestGenerationSiteBuild::firstSaveAfterOpeningTellsWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, onlyThePage);
    EveryKindPages pages;
    QString error;
    QVERIFY2(pages.make(3, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
    QVERIFY(pages.site.project.save());
    WebProject opened;
    QVERIFY2(opened.open(pages.site.folder(), false, &error), qPrintable(error));
    const QString output = pages.site.output();
    QVERIFY(!publish(opened, output).contains(QStringLiteral("failed")));
    const quint64 built = opened.buildChanges().mark();

    const QString edited = pages.ids.at(1);
    WebPageData *page = opened.page(edited, true);
    QVERIFY(page);
    for (TmsrlDataGeneric *component : page->components()) {
        if (auto *text = dynamic_cast<TmsrlDataText *>(component)) {
            TmsrlLanguageDataText *english = text->languageData(QStringLiteral("en"), true);
            english->setText(english->text() + QStringLiteral(" seaweed"));
            break;
        }
    }
    if (change == QLatin1String("encoding"))
        opened.generalSettings().htmlPageEncoding = QStringLiteral("iso-8859-1");
    page->setModified();
    QVERIFY(opened.savePage(edited));
    QVERIFY(opened.save());

    const std::optional<QSet<QString>> changed = opened.buildChanges().pagesChangedSince(built);
    QCOMPARE(changed.has_value(), onlyThePage);
    if (changed)
        QCOMPARE(changed->values(), QStringList{edited});
    QVERIFY(!publish(opened, output).contains(QStringLiteral("failed")));
    const QString fresh = pages.site.folder() + QStringLiteral("$distant/");
    QVERIFY(!publish(opened, fresh).contains(QStringLiteral("failed")));
    compareWithFullBuild(output, fresh);
}

// Every page loads the site's settings and messages with their stamps, and
// the search index when a search box is on it: a change of one of them
// rebuilds the pages that name its stamp, and only those.
void TestGenerationSiteBuild::siteFileChangesRebuildThePagesThatLoadThem_data()
{
    QTest::addColumn<QString>("changed");
    QTest::addColumn<bool>("pagesRebuilt");
    QTest::newRow("site settings") << QStringLiteral("settings") << true;
    QTest::newRow("messages") << QStringLiteral("messages") << true;
    QTest::newRow("search index, no search box") << QStringLiteral("search") << false;
    QTest::newRow("runtime versions") << QStringLiteral("runtime") << true;
}

void TestGenerationSiteBuild::siteFileChangesRebuildThePagesThatLoadThem()
{
    QFETCH(QString, changed);
    QFETCH(bool, pagesRebuilt);
    SiteFixture site({});
    site.build();
    if (changed == QLatin1String("settings"))
        site.project.siteGlobalSettings()->touch();
    else if (changed == QLatin1String("messages"))
        site.project.element(QStringLiteral("common_message_container"))->touch();
    else if (changed == QLatin1String("search"))
        site.project.searchIndex()->touch();
    else
        site.project.webLibraries()->markAllModified();
    const BuildRun run = site.build();
    const QStringList pages = htmlFiles(run.rebuilt());
    QCOMPARE(pages.size(), pagesRebuilt ? 2 : 0);
}

QTEST_MAIN(TestGenerationSiteBuild)
#include "test_generation_sitebuild.moc"
