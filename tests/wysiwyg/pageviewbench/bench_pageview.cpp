/*
 * Times the reload and the save of a page at growing component counts. The page is written and
 * opened before the measured block, so that cost stays out of the figures, and a check after it
 * confirms that the work was done.
 */
#include "BenchmarkSizes.h"
#include "PageViewFixture.h"

#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QTemporaryDir>
#include <QtTest>

// Reading a page of N test components onto the canvas, and saving it back
// (the canvas into the page, the page file and its snapshot); both should
// grow linearly with N.
class BenchPageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readPage_data();
    void readPage();
    void savePage_data();
    void savePage();

private:
    static QList<PageBox> boxes(int count);
    QTemporaryDir m_data;
};

void BenchPageView::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
}

// The remainders scatter the boxes but keep them within 759 by 1239: box 20 lands at 740 % 700 =
// 40 and 1060 % 1200 = 1060.
QList<PageBox> BenchPageView::boxes(int count)
{
    QList<PageBox> list;
    for (int i = 0; i < count; ++i)
        list.append({(i * 37) % 700, (i * 53) % 1200, 60, 40, i, QStringLiteral("box %1").arg(i)});
    return list;
}

void BenchPageView::readPage_data()
{
    QTest::addColumn<int>("count");
    for (int count : benchmarkSizes({10, 30, 100, 300, 1000}, {}))
        QTest::addRow("%d components", count) << count;
}

void BenchPageView::readPage()
{
    QFETCH(int, count);
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", boxes(count)));
    QVERIFY(site.project().openPage("1.wpml", false));
    // Pending events are processed inside the measurement, so work the reload queues is counted
    // too.
    QBENCHMARK {
        site.view()->reloadCurrentPage();
        QCoreApplication::processEvents();
    }
    // Repeated reloads must replace the items, not add to them.
    QCOMPARE(site.items(true).size(), count);
}

void BenchPageView::savePage_data()
{
    readPage_data();
}

void BenchPageView::savePage()
{
    QFETCH(int, count);
    PageViewFixture site;
    QVERIFY(site.writePage("1.wpml", boxes(count)));
    QVERIFY(site.project().openPage("1.wpml", false));
    // A save clears the modified state, so each round sets it again.
    QBENCHMARK {
        site.view()->setModified(true);
        QVERIFY(site.project().savePage(QString()));
    }
    QVERIFY(!site.view()->isModified());
}

QTEST_MAIN(BenchPageView)
#include "bench_pageview.moc"
