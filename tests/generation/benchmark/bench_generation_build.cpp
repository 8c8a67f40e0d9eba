#include "BenchmarkSizes.h"
#include "SiteFixture.h"

#include <QElapsedTimer>
#include <QtTest>

// A full build of generated sites of 50, 100 and 200 pages (two languages, a
// template, a footer page, three components per page, each with a picture and
// a link), then an incremental build after one page is edited. The figures
// per page show how the build grows with the site (200 pages with
// PAVOLINE_FULL_BENCHMARKS=1).
class BenchGenerationBuild : public QObject
{
    Q_OBJECT
private slots:
    void fullBuild_data();
    void fullBuild();
    void incrementalBuild_data();
    void incrementalBuild();
};

namespace {

SiteFixture::Options options(int pages)
{
    SiteFixture::Options o;
    o.multilingual = true;
    o.withTemplate = true;
    o.withFooter = true;
    o.pages = pages;
    o.componentsPerPage = 3;
    return o;
}

void sizes()
{
    QTest::addColumn<int>("pages");
    for (int pages : benchmarkSizes({50, 100}, {200}))
        QTest::newRow(qPrintable(QStringLiteral("%1 pages").arg(pages))) << pages;
}

} // namespace

void BenchGenerationBuild::fullBuild_data()
{
    sizes();
}

void BenchGenerationBuild::fullBuild()
{
    QFETCH(int, pages);
    SiteFixture site(options(pages));
    QElapsedTimer timer;
    timer.start();
    site.build();
    const qint64 ms = timer.elapsed();
    qInfo().noquote() << QStringLiteral("full build, %1 pages: %2 ms, %3 ms per page")
                             .arg(pages).arg(ms).arg(double(ms) / pages, 0, 'f', 2);
    QTest::setBenchmarkResult(double(ms), QTest::WalltimeMilliseconds);
}

void BenchGenerationBuild::incrementalBuild_data()
{
    sizes();
}

void BenchGenerationBuild::incrementalBuild()
{
    QFETCH(int, pages);
    SiteFixture site(options(pages));
    site.build();
    site.touchPage(pages / 2);
    QElapsedTimer timer;
    timer.start();
    const BuildRun run = site.build();
    const qint64 ms = timer.elapsed();
    QCOMPARE(run.rebuilt().size(), 2); // the edited page, in both languages
    qInfo().noquote() << QStringLiteral("incremental build, %1 pages: %2 ms, %3 ms per page")
                             .arg(pages).arg(ms).arg(double(ms) / pages, 0, 'f', 2);
    QTest::setBenchmarkResult(double(ms), QTest::WalltimeMilliseconds);
}

QTEST_MAIN(BenchGenerationBuild)
#include "bench_generation_build.moc"
