// Saving in sites of 200 and 1,000 pages (5,000 with PAVOLINE_FULL_BENCHMARKS)
// of every component kind, built on a template that shows a picture: the
// master page's save (which saves every page built on it), the rewrite of
// every page a version upgrade makes, one page's save after a changed word,
// and a new page. Each figure is printed with its growth exponent between
// sizes and the interface thread's longest stall (these saves run on it:
// the stall is their whole time). A master-page save and a rewrite should
// grow linearly with the pages (exponent near 1); one page's save and a new
// page should hardly grow at all.
#include "BenchmarkSizes.h"
#include "EveryKindComponents.h"
#include "EveryKindSite.h"
#include "InterfaceStall.h"

#include "components/image/TmsrlDataImage.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "project/core/WebPageData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

const QStringList languages{QStringLiteral("en"), QStringLiteral("fr")};
const QString photo = QStringLiteral("harbour photo.jpg");

struct Figure
{
    double ms = 0;
    qint64 stallMs = 0;
};

// The median of a few runs of one action, each with its stall.
Figure measure(int runs, const std::function<bool(int)> &action)
{
    QList<Figure> figures;
    InterfaceStallRecorder stall;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        stall.start();
        timer.start();
        if (!action(run))
            return {-1, -1};
        const double ms = timer.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        stall.stop();
        figures.append({ms, stall.longestStallMs()});
    }
    std::sort(figures.begin(), figures.end(), [](const Figure &a, const Figure &b) { return a.ms < b.ms; });
    return figures.at(figures.size() / 2);
}

struct SaveSite
{
    EveryKindSite site;
    QStringList ids;

    bool make(int pages, QString *error)
    {
        if (!site.makePages(error))
            return false;
        // A picture on the master page: every page built on it shows it.
        WebPageData *master = site.project.page(QString::fromLatin1(EveryKindSite::templatePage), true);
        EveryKindComponents::addTo(master, 1, photo, QString::fromLatin1(EveryKindSite::homePage), languages,
                                   {QStringLiteral("TmsrlDataImage")});
        master->setModified();
        if (!master->save(error))
            return false;
        for (int i = 0; i < pages; ++i) {
            const QString id = QStringLiteral("kinds%1.wpml").arg(i);
            WebPageData *page = site.project.addPage(std::make_unique<WebPageData>(&site.project, id));
            page->multilanguageSupport().setEnabled(true);
            page->pageProperties().setTemplateName(QString::fromLatin1(EveryKindSite::templatePage));
            EveryKindComponents::addTo(page, int(EveryKindComponents::kinds().size()), photo,
                                       QString::fromLatin1(EveryKindSite::homePage), languages);
            page->setModified();
            if (!page->save(error))
                return false;
            ids << id;
        }
        // As the loader leaves an opened site.
        site.project.updateReferences(false);
        site.project.prepareSiteFiles();
        site.project.updateSiteFilesAfterChanges();
        return true;
    }

    // The master page's picture moved, then the master page saved.
    bool saveMaster(int round)
    {
        const QString id = QString::fromLatin1(EveryKindSite::templatePage);
        WebPageData *master = site.project.page(id, true);
        for (TmsrlDataGeneric *component : master->components()) {
            if (dynamic_cast<TmsrlDataImage *>(component)) {
                component->geometry().pos += QPoint(round % 2 ? -3 : 3, 0);
                break;
            }
        }
        master->setModified();
        return site.project.savePage(id);
    }

    // A word added to the first text of a page, then the page saved.
    bool saveOnePage(int round)
    {
        const QString id = ids.at((round * 7919) % ids.size());
        WebPageData *page = site.project.page(id, true);
        for (TmsrlDataGeneric *component : page->components()) {
            if (auto *text = dynamic_cast<TmsrlDataText *>(component)) {
                TmsrlLanguageDataText *english = text->languageData(QStringLiteral("en"), true);
                english->setText(english->text() + QStringLiteral(" seaweed%1").arg(round));
                break;
            }
        }
        page->setModified();
        return site.project.savePage(id);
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
        Figure master, rewrite, onePage, newPage;
    };
    QList<Row> rows;
    for (const int pages : benchmarkSizes({200, 1000}, {5000})) {
        SaveSite site;
        QString error;
        QVERIFY2(site.make(pages, &error), qPrintable(error));
        Row row{pages, {}, {}, {}, {}};
        row.onePage = measure(7, [&](int round) { return site.saveOnePage(round); });
        row.newPage = measure(3, [&](int) { return !site.site.project.createPage(false, false).isEmpty(); });
        row.master = measure(1, [&](int round) { return site.saveMaster(round); });
        row.rewrite = measure(1, [&](int) {
            site.site.project.rebuildPages(true);
            return true;
        });
        QVERIFY(row.onePage.ms >= 0 && row.newPage.ms >= 0 && row.master.ms >= 0);
        rows.append(row);

        const auto line = [&](const char *what, Figure Row::*figure) {
            QString text = QStringLiteral("%1 pages: %2 %3 ms (stall %4 ms)")
                               .arg(pages)
                               .arg(QString::fromLatin1(what))
                               .arg((row.*figure).ms, 0, 'f', 1)
                               .arg((row.*figure).stallMs);
            if (rows.size() > 1) {
                const Row &previous = rows.at(rows.size() - 2);
                text += QStringLiteral(", exponent %1 from %2 pages, %3x")
                            .arg(growthExponent(previous.pages, (previous.*figure).ms, pages, (row.*figure).ms), 0, 'f', 2)
                            .arg(previous.pages)
                            .arg((row.*figure).ms / (previous.*figure).ms, 0, 'f', 2);
            }
            qInfo().noquote() << text;
        };
        line("master-page save", &Row::master);
        line("rewrite of every page", &Row::rewrite);
        line("one page's save (median of 7)", &Row::onePage);
        line("new page (median of 3)", &Row::newPage);
    }
    if (rows.size() > 1) {
        const Row &first = rows.first();
        const Row &last = rows.last();
        qInfo().noquote() << QStringLiteral("%1 to %2 pages: one page's save %3x, new page %4x")
                                 .arg(first.pages)
                                 .arg(last.pages)
                                 .arg(last.onePage.ms / first.onePage.ms, 0, 'f', 2)
                                 .arg(last.newPage.ms / first.newPage.ms, 0, 'f', 2);
    }
}

QTEST_MAIN(BenchSiteSave)
#include "bench_site_save.moc"
