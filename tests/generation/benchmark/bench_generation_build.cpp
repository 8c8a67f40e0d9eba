#include "BenchmarkSizes.h"
#include "BuildProbeKind.h"
#include "SiteFixture.h"

#include "project/core/WebPageData.h"

#include <QElapsedTimer>
#include <QImage>
#include <QtTest>

// A full build of generated sites of 50, 100 and 200 pages (two languages, a
// template, a footer page, three components per page, each with a picture and
// a link), then the build after an edit a user makes on one page: a changed
// word, a moved component, a replaced picture. The figures per page show how
// the build grows with the site; an edit writes its page (and its picture)
// whatever the site's size. Only the 50-page site is built unless
// PAVOLINE_FULL_BENCHMARKS is set.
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

QList<int> siteSizes()
{
    return benchmarkSizes({50}, {100, 200});
}

void sizes()
{
    QTest::addColumn<int>("pages");
    for (int pages : siteSizes())
        QTest::newRow(qPrintable(QStringLiteral("%1 pages").arg(pages))) << pages;
}

enum Edit { Word, Move, Picture };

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
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("written"); // files the build writes after the edit
    for (int pages : siteSizes()) {
        // The edited page in both languages; a new picture adds its copy.
        QTest::newRow(qPrintable(QStringLiteral("%1 pages, a changed word").arg(pages))) << pages << int(Word) << 2;
        QTest::newRow(qPrintable(QStringLiteral("%1 pages, a moved component").arg(pages))) << pages << int(Move) << 2;
        QTest::newRow(qPrintable(QStringLiteral("%1 pages, a replaced picture").arg(pages))) << pages << int(Picture) << 3;
    }
}

void BenchGenerationBuild::incrementalBuild()
{
    QFETCH(int, pages);
    QFETCH(int, edit);
    QFETCH(int, written);
    SiteFixture site(options(pages));
    // The site-wide files as the editor's page saves leave them.
    site.project.updateSiteFiles();
    QElapsedTimer timer;
    timer.start();
    const BuildRun first = site.build();
    const qint64 full = timer.elapsed();
    TmsrlDataBuildProbe *probe = site.probe(pages / 2);
    QVERIFY(probe);
    switch (edit) {
    case Word:
        probe->label += QStringLiteral(" seaweed");
        break;
    case Move:
        probe->geometry().pos += QPoint(5, 5);
        break;
    default: {
        // A new picture of the site's images.
        QImage picture(120, 40, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        QVERIFY(picture.save(site.project.context().imagesFolder() + QStringLiteral("replaced.png")));
        probe->picture.setRef(QStringLiteral("replaced.png"));
        probe->picture.applyModification();
        break;
    }
    }
    site.page(pages / 2)->setModified();
    QVERIFY(site.project.savePage(site.pageId(pages / 2)));
    timer.restart();
    const BuildRun run = site.build();
    const qint64 ms = timer.elapsed();
    qInfo().noquote() << QStringLiteral("%1: %2 ms (%3 % of the full build's %4 ms), %5 of %6 files written")
                             .arg(QString::fromLatin1(QTest::currentDataTag())).arg(ms)
                             .arg(100.0 * double(ms) / double(qMax<qint64>(full, 1)), 0, 'f', 1).arg(full)
                             .arg(run.rebuilt().size()).arg(first.rebuilt().size());
    QVERIFY2(run.rebuilt().size() == written, qPrintable(run.rebuilt().mid(0, 12).join(' ')));
    QTest::setBenchmarkResult(double(ms), QTest::WalltimeMilliseconds);
}

QTEST_MAIN(BenchGenerationBuild)
#include "bench_generation_build.moc"
