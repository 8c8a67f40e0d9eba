// Opening a site whose pages are of the previous page format, through the
// site loader's thread as the main window opens a site, against the same
// site once saved in the current format: the time per page should not grow
// with the number of pages (compare the rows of 50, 100 and, on a full run, 200 pages), and
// the conversion's cost is the difference between the two formats.

#include "BenchmarkSizes.h"
#include "LegacyPageFixture.h"
#include "ScriptedAnswerer.h"

#include "app/loader/ProjectLoaderThread.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

namespace LPF = LegacyPageFixture;

constexpr int componentsPerPage = 10;

// Ten components of the previous format per page, taken in turn from the
// end-to-end fixtures; the kinds with the heaviest conversions (texts, rich
// texts, menus) come first when there are fixtures of them.
QStringList pageComponents()
{
    const QMap<QString, QString> fixtures
        = LPF::fixtureComponents(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../fixtures/components"));
    QStringList heavy;
    QStringList others;
    for (auto it = fixtures.begin(); it != fixtures.end(); ++it) {
        const QString kind = LPF::fixtureClass(it.key());
        if (kind == QLatin1String("WebCompTextData") || kind == QLatin1String("WebCompRichTextData")
            || kind == QLatin1String("WebCompDynamicMenuData"))
            heavy << it.value();
        else
            others << it.value();
    }
    const QStringList all = heavy + others;
    QStringList components;
    for (int i = 0; i < componentsPerPage && !all.isEmpty(); ++i)
        components << all.at(i % all.size());
    return components;
}

// A two-language site of count previous-format pages in folder.
bool makeLegacySite(const QString &folder, int count)
{
    {
        WebProject project;
        if (!project.open(folder, true))
            return false;
        project.languages().setLanguages({QStringLiteral("en"), QStringLiteral("fr")});
        project.languages().setMultilanguage(true);
        if (!project.save() || !project.closeProject(1))
            return false;
    }
    const QStringList components = pageComponents();
    for (int i = 0; i < count; ++i) {
        if (!LPF::writePage(folder + QStringLiteral("web_pages/page%1.wpml").arg(i), components))
            return false;
    }
    return true;
}

// The same site saved in the current format.
bool saveInCurrentFormat(const QString &folder)
{
    ScriptedAnswerer answers; // the notice that the previous files are kept
    WebProject project;
    if (!project.open(folder, true))
        return false;
    for (const QString &id : project.pageIds(WebProject::Pages)) {
        WebPageData *page = project.page(id, true);
        if (!page || !page->save())
            return false;
    }
    return project.closeProject(0);
}

// The site opened and its pages read by the loader's thread.
void openThroughLoader(const QString &folder)
{
    WebProject project;
    QVERIFY(project.open(folder, true));
    ProjectLoaderThread loader(nullptr, &project, false, QStringLiteral("en"));
    loader.start();
    QVERIFY(loader.wait(600000));
    QVERIFY(project.closeProject(0));
}

} // namespace

class TestLegacyOpenBench : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void openSite_data();
    void openSite();

private:
    QTemporaryDir m_dir;
};

void TestLegacyOpenBench::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!pageComponents().isEmpty());
    for (int count : benchmarkSizes({50, 100}, {200})) {
        const QString legacy = m_dir.path() + QStringLiteral("/legacy%1/").arg(count);
        const QString current = m_dir.path() + QStringLiteral("/current%1/").arg(count);
        QVERIFY(makeLegacySite(legacy, count));
        QVERIFY(makeLegacySite(current, count));
        QVERIFY(saveInCurrentFormat(current));
    }
}

void TestLegacyOpenBench::openSite_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("pages");
    for (int count : benchmarkSizes({50, 100}, {200})) {
        QTest::addRow("previous format, %d pages", count)
            << m_dir.path() + QStringLiteral("/legacy%1/").arg(count) << count;
        QTest::addRow("current format, %d pages", count)
            << m_dir.path() + QStringLiteral("/current%1/").arg(count) << count;
    }
}

void TestLegacyOpenBench::openSite()
{
    QFETCH(QString, folder);
    QFETCH(int, pages);
    QElapsedTimer clock;
    int runs = 0;
    clock.start();
    QBENCHMARK {
        openThroughLoader(folder);
        ++runs;
    }
    // The figure to compare between rows: milliseconds per page.
    qInfo("%s: %.3f ms per page", QTest::currentDataTag(), double(clock.elapsed()) / qMax(1, runs) / pages);
}

QTEST_MAIN(TestLegacyOpenBench)
#include "test_legacy_open_bench.moc"
