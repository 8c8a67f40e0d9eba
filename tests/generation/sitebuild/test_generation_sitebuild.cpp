#include "SiteFixture.h"
#include "TestTools.h"
#include "FileFixture.h"

#include "BuildProbeKind.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebPageData.h"

#include <QDir>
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
        // User files stay in the project; the shop's print form is not made yet.
        if (name.startsWith(QLatin1String("tamsorel_files/")) || name == QLatin1String("tmsrl_market_print_form.php"))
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

QTEST_MAIN(TestGenerationSiteBuild)
#include "test_generation_sitebuild.moc"
