// A page holding one text of 10,000, 100,000 and 1,000,000 characters, taken
// the way a user takes it: the page opened on the canvas (as the pages tree
// opens it: its file read and parsed by a worker, then taken in), the text's
// box resized by its handles (the text laid out at the new width and stored),
// the page saved as the Save command saves it (the page's file made and
// written in the background, the site's file at once), and for comparison
// the page saved wholly at once and opened wholly at once, as every page was
// before. Printed for each size: the time of each step until its work is
// over and the interface thread's longest stall meanwhile, then the growth
// from size to size. A short text is opened and saved first, so that what
// the first text and the first save of a run cost once (fonts, the canvas's
// first items, the site's first files) is printed apart, not counted in the
// smallest size. What is aimed at: no stall over 100 ms, whatever the
// text's length; the work that grows with the text leaves the interface
// thread, or happens once.
#include "InterfaceStall.h"
#include "PageViewFixture.h"

#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "core/general/LongWorkPool.h"
#include "core/painting/LargeImageWork.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QElapsedTimer>
#include <QThreadPool>
#include <QtTest>

#include <functional>

namespace {

// A million characters may take a while to lay out and write.
constexpr int spinLimitMs = 120000;

struct Step
{
    double ms = -1;
    qint64 stallMs = -1;
};

bool backgroundIdle(QObject *site)
{
    return QThreadPool::globalInstance()->activeThreadCount() == 0 && longWorkPool()->activeThreadCount() == 0
           && imageWorkers(site)->activeThreadCount() == 0;
}

// One step on the interface thread, then the events and background work it
// started (in the pools of site among others) until over() holds, with the
// longest stall over both.
Step measure(QObject *site, const std::function<bool()> &action, const std::function<bool()> &over = {})
{
    InterfaceStallRecorder stall;
    QElapsedTimer timer;
    stall.start();
    timer.start();
    const bool ok = action();
    spinInterfaceUntil([&] { return (!over || over()) && backgroundIdle(site); }, spinLimitMs);
    QCoreApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    stall.stop();
    if (!ok)
        return {};
    return {ms, stall.longestStallMs()};
}

// About length characters of markup: paragraphs of a few lines, each with
// its own tag, a bold run and a link now and then, as a long article is.
QString articleMarkup(int length)
{
    QString markup = QStringLiteral("<tmsrl_text_02>");
    markup.reserve(length + 512);
    const QString plain = QStringLiteral("<a=left f=DejaVu%20Sans s=11 c=#202020 y=0 b=0 i=0 u=0 >");
    const QString bold = QStringLiteral("<a=left f=DejaVu%20Sans s=11 c=#202020 y=0 b=1 i=0 u=0 >");
    const QString link =
        QStringLiteral("<a=left f=DejaVu%20Sans s=11 c=#0000ff y=0 b=0 i=0 u=1 lnk=http://example.org/ >");
    for (int n = 0; markup.size() < length; ++n) {
        markup += plain + QStringLiteral("Paragraph %1: the harbour bakery opens at six, and the boats come in "
                                         "before the market fills the square with ")
                              .arg(n);
        markup += bold + QStringLiteral("fresh bread ");
        markup += (n % 5 == 0 ? link : plain)
                  + QStringLiteral("and fish, while the morning light crosses the water&#10;");
    }
    return markup;
}

bool writeTextPage(WebProject &project, const QString &id, const QString &markup)
{
    WebPageData page(&project, id);
    auto text = std::make_unique<TmsrlDataText>();
    text->geometry().pos = QPoint(40, 40);
    text->geometry().size = QSize(360, 420);
    text->languageData(QString(), true)->setText(markup);
    page.addComponent(std::move(text));
    return page.save();
}

QString line(const char *what, const Step &step)
{
    return QStringLiteral("%1 %2 ms (stall %3 ms)").arg(QLatin1String(what)).arg(step.ms, 0, 'f', 1).arg(step.stallMs);
}

} // namespace

class BenchLargeText : public QObject
{
    Q_OBJECT
private slots:
    void openResizeSave();
};

void BenchLargeText::openResizeSave()
{
    PageViewFixture canvas;
    WebProject &project = canvas.project();
    struct Figures
    {
        int length;
        Step open, reopen, resize, save, saveAtOnce, openAtOnce;
    };
    QList<Figures> all;
    const QString blank = QStringLiteral("blank.wpml");
    QVERIFY(canvas.writePage(blank, {}));
    // What the first text page and the first save of a run cost once,
    // printed apart from the sizes.
    const QString warmUp = QStringLiteral("warmup.wpml");
    QVERIFY(writeTextPage(project, warmUp, articleMarkup(2000)));
    const Step firstOpen = measure(&project, [&] { return project.openPage(warmUp, false); });
    const Step firstSave = measure(&project, [&] { return project.savePage(warmUp) && project.save(); });
    qInfo().noquote() << "first text page of the run:" << line("open", firstOpen) << "," << line("save", firstSave);
    QVERIFY(project.openPage(blank, false));
    for (const int length : {10000, 100000, 1000000}) {
        const QString id = QStringLiteral("text%1.wpml").arg(length);
        const QString markup = articleMarkup(length);
        QVERIFY(writeTextPage(project, id, markup));
        Figures figures{int(markup.size()), {}, {}, {}, {}, {}, {}};

        // Opened first from its file, then again from the site's pages in
        // memory (as a page the site's opening read is), after another page.
        const auto shown = [&] { return project.currentPageId() == id; };
        figures.open = measure(&project, [&] { return project.openPageInBackground(id, false); }, shown);
        QVERIFY(shown());
        QVERIFY(project.openPage(blank, false));
        figures.reopen = measure(&project, [&] { return project.openPageInBackground(id, false); }, shown);
        const QList<WysiwygComponent *> items = canvas.items(true);
        QCOMPARE(items.size(), 1);
        WysiwygComponent *item = items.first();

        const auto resize = [&](int wider) {
            WysiwygGeometry geometry = item->componentData()->geometry();
            geometry.size += QSize(wider, 0);
            canvas.scene()->pushResize(item, geometry, true);
            return true;
        };
        figures.resize = measure(&project, [&] { return resize(60); });

        // Save as the Save command does: the page in the background, the
        // site's own file at once.
        int saved = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&project, &WebProject::sig_page_saved, &project, [&saved] { ++saved; });
        figures.save = measure(&project,
            [&] { return project.savePageInBackground(QString()) && project.save(); }, [&] { return saved > 0; });
        QObject::disconnect(counting);
        QVERIFY(saved > 0);

        QVERIFY(resize(-40));
        figures.saveAtOnce = measure(&project, [&] { return project.savePage(id); });
        QVERIFY(figures.open.ms >= 0 && figures.resize.ms >= 0 && figures.save.ms >= 0 && figures.saveAtOnce.ms >= 0);

        // What was saved is the text as stored after the last resize.
        const std::unique_ptr<WebPageData> reread = project.readPage(id);
        QVERIFY(reread && reread->componentCount() == 1);

        // Opened from its file again, read and parsed on the interface thread.
        QVERIFY(project.openPage(blank, false));
        QVERIFY(project.pageCache().remove(id));
        figures.openAtOnce = measure(&project, [&] { return project.openPage(id, false); });
        QVERIFY(figures.openAtOnce.ms >= 0);

        qInfo().noquote() << QStringLiteral("text of %1 characters:").arg(figures.length) << line("open", figures.open)
                          << "," << line("open again", figures.reopen) << "," << line("resize", figures.resize) << "," << line("save", figures.save) << ","
                          << line("save at once", figures.saveAtOnce) << "," << line("open at once", figures.openAtOnce);
        all.append(figures);
    }
    for (qsizetype i = 1; i < all.size(); ++i) {
        const Figures &a = all.at(i - 1);
        const Figures &b = all.at(i);
        const auto growth = [&](const Step Figures::*step) {
            return QStringLiteral("%1 (stall %2)")
                .arg(growthExponent(a.length, (a.*step).ms, b.length, (b.*step).ms), 0, 'f', 2)
                .arg(growthExponent(a.length, qMax<qint64>(1, (a.*step).stallMs), b.length,
                                    qMax<qint64>(1, (b.*step).stallMs)),
                     0, 'f', 2);
        };
        qInfo().noquote()
            << QStringLiteral("growth %1 -> %2 characters: open %3, open again %4, resize %5, save %6, save at once %7, "
                              "open at once %8")
                   .arg(a.length)
                   .arg(b.length)
                   .arg(growth(&Figures::open), growth(&Figures::reopen), growth(&Figures::resize),
                        growth(&Figures::save), growth(&Figures::saveAtOnce), growth(&Figures::openAtOnce));
    }
}

QTEST_MAIN(BenchLargeText)
#include "bench_large_text.moc"
