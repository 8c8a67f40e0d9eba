// Saving in sites of 200 and 1,000 pages (5,000 with PAVOLINE_FULL_BENCHMARKS)
// of every component kind, built on a master page that shows a picture: the
// master page's save (which saves every page built on it), the rewrite of
// every page a version upgrade makes, one page's save after a changed word,
// the editor's Save (the page and the site's own file), a new page and a
// page deleted. Each figure is printed with its growth exponent between
// sizes and the interface thread's longest stall (one page's save runs on
// it: the stall is its whole time; the master page's save and the rewrite of
// every page write the pages in a worker behind the window's progress box,
// and a new or deleted page leaves the site's own files to the background
// writer, as the window does),
// and the interface thread's processor time:
// a save waits for the disk, whose delays come and go with the machine's
// load, while the processor time shows what the work itself does as the site
// grows. Under callgrind (started with --instr-atstart=no) each step's runs
// are counted in a dump of their own, named by the size and the step:
// instruction counts do not depend on the load. PAVOLINE_CALLGRIND_STEPS
// (a pattern) limits the counting to the steps it matches, so that the long
// rewrites of a large site need not run instrumented. The disk is brought in step after the site is made, so that the first
// saves measured do not wait for the making's writes to reach it. A
// master-page save and a rewrite should
// grow linearly with the pages (exponent near 1); one page's save, the
// editor's Save and a new page should hardly grow at all (exponent near 0).
#include "BenchmarkSizes.h"
#include "EveryKindComponents.h"
#include "EveryKindPages.h"
#include "InterfaceStall.h"

#include "app/loader/PageRewriteDialog.h"
#include "components/image/TmsrlDataImage.h"
#include "project/core/PageRewrite.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

#include <ctime>
#include <unistd.h>
#include <valgrind/callgrind.h>

namespace {

struct Figure
{
    double ms = 0;
    qint64 stallMs = 0;
    double cpuMs = 0;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Whether the step's runs are counted under callgrind.
bool countedUnderCallgrind(const QString &step)
{
    const QString pattern = qEnvironmentVariable("PAVOLINE_CALLGRIND_STEPS");
    return pattern.isEmpty() || QRegularExpression(pattern).match(step).hasMatch();
}

// The median of a few runs of one action, each with its stall; under
// callgrind the runs' instructions go into one dump named after the step.
Figure measure(const QString &step, int runs, const std::function<bool(int)> &action)
{
    const bool counted = countedUnderCallgrind(step);
    const QByteArray dumpName = step.toUtf8();
    const auto dumpAtEnd = qScopeGuard([&] {
        if (counted)
            CALLGRIND_DUMP_STATS_AT(dumpName.constData());
    });
    QList<Figure> figures;
    InterfaceStallRecorder stall;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        stall.start();
        const double cpuBefore = threadCpuMs();
        timer.start();
        if (counted)
            CALLGRIND_START_INSTRUMENTATION;
        const bool done = action(run);
        if (counted)
            CALLGRIND_STOP_INSTRUMENTATION;
        if (!done)
            return {-1, -1, -1};
        const double ms = timer.nsecsElapsed() / 1e6;
        const double cpuMs = threadCpuMs() - cpuBefore;
        QCoreApplication::processEvents();
        stall.stop();
        figures.append({ms, stall.longestStallMs(), cpuMs});
    }
    std::sort(figures.begin(), figures.end(), [](const Figure &a, const Figure &b) { return a.ms < b.ms; });
    return figures.at(figures.size() / 2);
}

struct SaveSite
{
    EveryKindPages pages;
    WebProject &project = pages.site.project;

    bool make(int count, QString *error)
    {
        pages.pictureOnMaster = true;
        return pages.make(count, int(EveryKindComponents::kinds().size()), error);
    }

    // The master page's picture moved, then the master page saved.
    bool saveMaster(int round)
    {
        const QString id = QString::fromLatin1(EveryKindSite::templatePage);
        WebPageData *master = project.page(id, true);
        for (TmsrlDataGeneric *component : master->components()) {
            if (dynamic_cast<TmsrlDataImage *>(component)) {
                component->geometry().pos += QPoint(round % 2 ? -3 : 3, 0);
                break;
            }
        }
        master->setModified();
        return project.savePage(id);
    }

    QString pageOfRound(int round) const { return pages.ids.at((round * 7919) % pages.ids.size()); }

    // A word added to the first text of a page, then the page saved.
    bool saveOnePage(int round) { return pages.edit(pageOfRound(round), EveryKindPages::Word, round); }

    // The editor's Save after a changed word: the page, then the site's file.
    bool saveSite(int round)
    {
        return pages.edit(pageOfRound(round + 100), EveryKindPages::Word, round + 100) && project.save();
    }

    // A page no other page uses, deleted as the pages panel deletes it.
    bool deletePage(int)
    {
        const QString id = pages.ids.takeLast();
        return project.deletePage(id, true) != id && !project.sharedPage(id);
    }
};

} // namespace

class BenchSiteSave : public QObject
{
    Q_OBJECT
private slots:
    void saves();
};

void BenchSiteSave::saves()
{
    struct Row
    {
        int pages;
        Figure master, rewrite, onePage, siteSave, newPage, deletePage;
    };
    QList<Row> rows;
    for (const int pages : benchmarkSizes({200, 1000}, {5000})) {
        SaveSite site;
        QString error;
        QVERIFY2(site.make(pages, &error), qPrintable(error));
        ::sync();
        Row row{pages, {}, {}, {}, {}, {}, {}};
        const auto step = [pages](const char *what) { return QStringLiteral("%1 %2").arg(pages).arg(QLatin1String(what)); };
        row.onePage = measure(step("one page's save"), 7, [&](int round) { return site.saveOnePage(round); });
        row.siteSave = measure(step("the editor's Save"), 5, [&](int round) { return site.saveSite(round); });
        row.newPage = measure(step("new page"), 7, [&](int) { return !site.project.createPage(false, false).isEmpty(); });
        row.deletePage = measure(step("page deleted"), 7, [&](int round) { return site.deletePage(round); });
        // The window's page rewriter: the pages built on the master page, or
        // every page, are written by a worker while the interface turns.
        PageRewrite::setRewriter(
            [](WebProject &project, const PageRewrite::Listing &pages, PageRewrite::Mode mode,
                                const PageRewrite::LanguageStarts &starts) {
                PageRewriteDialog::rewrite(nullptr, project, pages, mode, starts);
            });
        row.master = measure(step("master-page save"), 1, [&](int round) { return site.saveMaster(round); });
        row.rewrite = measure(step("rewrite of every page"), 1, [&](int) {
            site.project.rebuildPages(true);
            return true;
        });
        PageRewrite::setRewriter({});
        QVERIFY(row.onePage.ms >= 0 && row.siteSave.ms >= 0 && row.newPage.ms >= 0 && row.deletePage.ms >= 0
                && row.master.ms >= 0);
        rows.append(row);

        const auto line = [&](const char *what, Figure Row::*figure) {
            QString text = QStringLiteral("%1 pages: %2 %3 ms (stall %4 ms, processor %5 ms)")
                               .arg(pages)
                               .arg(QString::fromLatin1(what))
                               .arg((row.*figure).ms, 0, 'f', 1)
                               .arg((row.*figure).stallMs)
                               .arg((row.*figure).cpuMs, 0, 'f', 1);
            if (rows.size() > 1) {
                const Row &previous = rows.at(rows.size() - 2);
                text += QStringLiteral(", exponent %1 (stall %2, processor %5) from %3 pages, %4x")
                            .arg(growthExponent(previous.pages, (previous.*figure).ms, pages, (row.*figure).ms), 0, 'f', 2)
                            .arg(growthExponent(previous.pages, double(qMax<qint64>(1, (previous.*figure).stallMs)),
                                                pages, double(qMax<qint64>(1, (row.*figure).stallMs))),
                                 0, 'f', 2)
                            .arg(previous.pages)
                            .arg((row.*figure).ms / (previous.*figure).ms, 0, 'f', 2)
                            .arg(growthExponent(previous.pages, qMax(0.01, (previous.*figure).cpuMs), pages,
                                                qMax(0.01, (row.*figure).cpuMs)),
                                 0, 'f', 2);
            }
            qInfo().noquote() << text;
        };
        line("master-page save", &Row::master);
        line("rewrite of every page", &Row::rewrite);
        line("one page's save (median of 7)", &Row::onePage);
        line("the editor's Save: page and site (median of 5)", &Row::siteSave);
        line("new page (median of 7)", &Row::newPage);
        line("page deleted (median of 7)", &Row::deletePage);
    }
    if (rows.size() > 1) {
        const Row &first = rows.first();
        const Row &last = rows.last();
        qInfo().noquote() << QStringLiteral("%1 to %2 pages: one page's save %3x, the editor's Save %4x, new page %5x, "
                                            "page deleted %6x")
                                 .arg(first.pages)
                                 .arg(last.pages)
                                 .arg(last.onePage.ms / first.onePage.ms, 0, 'f', 2)
                                 .arg(last.siteSave.ms / first.siteSave.ms, 0, 'f', 2)
                                 .arg(last.newPage.ms / first.newPage.ms, 0, 'f', 2)
                                 .arg(last.deletePage.ms / first.deletePage.ms, 0, 'f', 2);
    }
}

int main(int argc, char *argv[])
{
    // A site of 5,000 pages takes longer than a test function may by default.
    qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    QApplication app(argc, argv);
    BenchSiteSave bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_site_save.moc"
