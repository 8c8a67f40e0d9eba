// Opening a site as the user opens it, through the main window: from
// MainWindow::openSite to the site's home page shown. That is closing the
// site open before, reading the new site's project file, the loader's thread
// reading every page (real components of every kind, on a master page with a
// picture and a banner) while its dialog shows "Load page i of n", the
// references rebuilt, the home page drawn on the canvas, and the pages panel
// filled: the opening counts as done once the panel's tree lists every page
// and its thumbnails list is made, whether that is filled before openSite
// returns or after, from the event loop. Sites of 200 and 1,000 pages, and 5,000 with
// PAVOLINE_FULL_BENCHMARKS. Printed for each size: the wall time, the
// interface thread's longest stall during the opening, the number of
// times the dialog's bar moved, and the growth exponent of each figure
// between consecutive sizes. What is aimed at: a stall under 100 ms at every
// size, the progress shown as the pages are read.

#include "BenchmarkSizes.h"
#include "EveryKindComponents.h"
#include "EveryKindPages.h"
#include "InterfaceStall.h"
#include "ScriptedAnswerer.h"
#include "WindowOpening.h"

#include "app/loader/ProjectLoaderDialog.h"
#include "app/mainwindow/MainWindow.h"
#include "app/pages/WebPageSelectorControl.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/tree/VirtualTreeViewItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <map>

namespace {

// Counts the steps the progress bar of every loader dialog shown meanwhile
// made: the thread's progress reaches the bar only once the dialog shows.
class ProgressCounter : public QObject
{
public:
    ProgressCounter() { qApp->installEventFilter(this); }
    ~ProgressCounter() override { qApp->removeEventFilter(this); }
    int steps = 0;
    bool reachedEnd = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *loader = qobject_cast<ProjectLoaderDialog *>(watched)) {
                QProgressBar *bar = loader->progressBar();
                connect(bar, &QProgressBar::valueChanged, this, [this, bar](int value) {
                    ++steps;
                    reachedEnd = value == bar->maximum();
                });
            }
        return false;
    }
};

// The pages the panel's tree lists, once it has stopped filling; -1 while
// it fills.
int listedPages(MainWindow *window)
{
    auto *panel = window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    if (!panel || !panel->pagesTree() || panel->pagesTree()->isFilling())
        return -1;
    int listed = 0;
    for (QTreeWidgetItemIterator it(panel->pagesTree()); *it; ++it)
        listed += static_cast<VirtualTreeViewItem *>(*it)->isFolder() ? 0 : 1;
    return listed;
}

// The thumbnails list shows an entry for each page of the tree's folder.
bool previewFilled(MainWindow *window, int pages)
{
    auto *panel = window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    return panel && panel->preview() && !panel->preview()->isFilling() && panel->preview()->count() >= pages;
}

} // namespace

class BenchSiteOpening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void openSites();

private:
    // EveryKindSite's pages, a picture added to its master page, and 'pages'
    // pages of one component of every kind on that master page.
    bool makeSite(EveryKindPages &site, int pages, QString *error);

    std::map<int, std::unique_ptr<EveryKindPages>> m_sites;
    QTemporaryDir m_data;
    std::unique_ptr<MainWindow> m_window;
};

bool BenchSiteOpening::makeSite(EveryKindPages &site, int pages, QString *error)
{
    site.pictureOnMaster = true;
    if (!site.make(pages, int(EveryKindComponents::kinds().size()), error))
        return false;
    WebProject &project = site.site.project;
    project.context().setHomePage(QString::fromLatin1(EveryKindSite::homePage));
    if (!project.save()) {
        *error = QStringLiteral("the project file was not saved");
        return false;
    }
    project.closeProject(0);
    return true;
}

void BenchSiteOpening::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    for (int pages : benchmarkSizes({200, 1000}, {5000})) {
        auto site = std::make_unique<EveryKindPages>();
        QString error;
        QElapsedTimer made;
        made.start();
        QVERIFY2(makeSite(*site, pages, &error), qPrintable(error));
        qInfo().noquote() << QStringLiteral("site of %1 pages made in %2 s").arg(pages).arg(made.elapsed() / 1000.0);
        m_sites[pages] = std::move(site);
    }
    ScriptedAnswerer answers;
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1200, 800);
    m_window->show();
    // The start-up opens the profile's own site first.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->project()->hasOpenSite() && !m_window->isOpeningSite()
                                 && !m_window->project()->currentPageId().isEmpty(),
                             60000);
}

void BenchSiteOpening::cleanupTestCase()
{
    m_window.reset();
    m_sites.clear();
}

void BenchSiteOpening::openSites()
{
    struct Figures
    {
        int pages;
        qint64 wallMs;
        qint64 stallMs;
    };
    QList<Figures> figures;
    ScriptedAnswerer answers;
    for (const auto &[pages, site] : m_sites) {
        const int sitePages = int(QDir(site->site.folder() + QStringLiteral("web_pages/"))
                                      .entryList({QStringLiteral("*.wpml")}, QDir::Files).size());
        InterfaceStallRecorder stall;
        ProgressCounter progress;
        QElapsedTimer wall;
        stall.start();
        wall.start();
        QVERIFY(WindowOpening::openAndWait(*m_window, site->site.folder(), false, false));
        const qint64 returnedMs = wall.elapsed();
        // What the opening left to the event loop is part of it.
        QTRY_COMPARE_WITH_TIMEOUT(listedPages(m_window.get()), sitePages, 600000);
        QTRY_VERIFY_WITH_TIMEOUT(previewFilled(m_window.get(), sitePages), 600000);
        const qint64 wallMs = wall.elapsed();
        stall.stop();
        QCOMPARE(m_window->project()->currentPageId(), QString::fromLatin1(EveryKindSite::homePage));
        // The bar moved as the pages were read (the latest page a few times
        // a second, not each page), and ended full.
        QVERIFY(progress.steps >= 1);
        QVERIFY(progress.reachedEnd);
        figures.append({pages, wallMs, stall.longestStallMs()});
        qInfo().noquote() << QStringLiteral("open %1 pages: wall %2 ms (openSite returned at %3 ms), longest "
                                            "interface stall %4 ms, the bar moved %5 times")
                                 .arg(pages).arg(wallMs).arg(returnedMs).arg(stall.longestStallMs())
                                 .arg(progress.steps);
    }
    for (int i = 1; i < figures.size(); ++i) {
        const Figures &a = figures.at(i - 1);
        const Figures &b = figures.at(i);
        qInfo().noquote() << QStringLiteral("growth %1 -> %2 pages: wall exponent %3, stall exponent %4")
                                 .arg(a.pages).arg(b.pages)
                                 .arg(growthExponent(a.pages, a.wallMs, b.pages, b.wallMs), 0, 'f', 2)
                                 .arg(growthExponent(a.pages, qMax<qint64>(1, a.stallMs), b.pages,
                                                     qMax<qint64>(1, b.stallMs)), 0, 'f', 2);
    }
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    // Making a site of 5,000 pages takes longer than a test function may by default.
    qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    BenchSiteOpening bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_site_opening.moc"
