// What a user waits for on a full page of real components of every kind,
// open in the page view with its inspector: a click on a component, select
// all (the first time apart), one step of a drag of the whole selection,
// duplicating the whole page, and that duplicate undone and done again. Each
// is timed at 30 and 300 components (3,000 with PAVOLINE_FULL_BENCHMARKS=1),
// with the growth exponent between sizes and the interface thread's longest
// stall. Each should stay within a frame at 300 components and grow linearly
// beyond.
//
// For a profile of one step (callgrind counts do not depend on the load):
// PAVOLINE_BENCH_SIZES=300 picks the sizes, PAVOLINE_BENCH_STEPS=click,drag
// the steps (click, select, drag, duplicate), and each step's work runs
// inside a function named after it, for --toggle-collect.

#include "BenchmarkSizes.h"
#include "EveryKindCanvas.h"
#include "InterfaceStall.h"

#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QElapsedTimer>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <map>

class BenchFullPage : public QObject
{
    Q_OBJECT

private slots:
    void fullPage();
};

namespace {

struct Figure
{
    double ms = 0;
    qint64 stallMs = 0;
};

void mouse(WysiwygTamsorelView *view, QEvent::Type type, const QPointF &scenePoint, Qt::MouseButtons buttons)
{
    QWidget *viewport = view->viewport();
    const QPointF local = view->mapFromScene(scenePoint);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, viewport->mapToGlobal(local.toPoint()), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Runs 'work' 'rounds' times and lets the event loop run after each (the
// repaint and the queued calls a user waits for too); the mean time of one.
template<typename Work>
Figure measure(int rounds, Work work)
{
    InterfaceStallRecorder stall;
    stall.start();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        work(i);
        QCoreApplication::processEvents();
    }
    Figure figure;
    figure.ms = timer.nsecsElapsed() / 1e6 / rounds;
    stall.stop();
    figure.stallMs = stall.longestStallMs();
    return figure;
}

QList<int> sizesToRun()
{
    const QString asked = qEnvironmentVariable("PAVOLINE_BENCH_SIZES");
    if (asked.isEmpty())
        return benchmarkSizes({30, 300}, {3000});
    QList<int> sizes;
    for (const QString &size : asked.split(QLatin1Char(','), Qt::SkipEmptyParts))
        sizes.append(size.toInt());
    return sizes;
}

bool stepRuns(const char *step)
{
    const QString asked = qEnvironmentVariable("PAVOLINE_BENCH_STEPS");
    return asked.isEmpty() || asked.split(QLatin1Char(',')).contains(QLatin1String(step));
}

// Out of line and named, so that a profiler can collect these alone; each
// counts its calls so that the linker does not fold look-alikes into one.
[[gnu::noinline]] Figure profiledClick(const std::function<void(int)> &work)
{
    static volatile int calls = 0;
    calls = calls + 1;
    return measure(20, work);
}

[[gnu::noinline]] Figure profiledFirstSelect(const std::function<void(int)> &work)
{
    static volatile int calls = 0;
    calls = calls + 1;
    return measure(1, work);
}

[[gnu::noinline]] Figure profiledSelect(const std::function<void(int)> &work)
{
    static volatile int calls = 0;
    calls = calls + 1;
    return measure(10, work);
}

[[gnu::noinline]] Figure profiledDragStep(const std::function<void(int)> &work)
{
    static volatile int calls = 0;
    calls = calls + 1;
    return measure(20, work);
}

[[gnu::noinline]] Figure profiledDuplicate(const std::function<void(int)> &work)
{
    static volatile int calls = 0;
    calls = calls + 1;
    return measure(1, work);
}

} // namespace

void BenchFullPage::fullPage()
{
    const QList<int> sizes = sizesToRun();
    std::map<QString, std::map<int, Figure>> figures;
    for (const int n : sizes) {
        EveryKindCanvas site;
        QVERIFY(site.openPageWith(n));
        WysiwygTmsrlScene *scene = site.scene();
        WysiwygTamsorelView *view = site.view();
        const QList<WysiwygComponent *> items = site.items(true);
        QCOMPARE(items.size(), n);
        // Two components in sight, clicked in turn.
        const QPointF first = items.first()->sceneBoundingRect().center();
        const QPointF second = items.at(1)->sceneBoundingRect().center();
        view->centerOn(first);
        EveryKindCanvas::settle(&site.project());

        if (stepRuns("click"))
            figures[QStringLiteral("click")][n] = profiledClick([&](int i) {
                const QPointF p = i % 2 ? second : first;
                mouse(view, QEvent::MouseButtonPress, p, Qt::LeftButton);
                mouse(view, QEvent::MouseButtonRelease, p, Qt::NoButton);
            });
        if (stepRuns("select")) {
            // The first selection of the whole page apart: it may make what
            // later ones find made.
            figures[QStringLiteral("first select all")][n] = profiledFirstSelect([&](int) {
                scene->editAction(QStringLiteral("select_all"))->trigger();
            });
            scene->editAction(QStringLiteral("unselect"))->trigger();
            QCoreApplication::processEvents();
            figures[QStringLiteral("select all")][n] = profiledSelect([&](int i) {
                scene->editAction(i % 2 ? QStringLiteral("unselect") : QStringLiteral("select_all"))->trigger();
            });
        }
        if (!stepRuns("drag") && !stepRuns("duplicate"))
            continue;

        scene->editAction(QStringLiteral("select_all"))->trigger();
        QCoreApplication::processEvents();
        mouse(view, QEvent::MouseButtonPress, first, Qt::LeftButton);
        mouse(view, QEvent::MouseMove, first + QPointF(12, 12), Qt::LeftButton); // past the threshold
        figures[QStringLiteral("drag step")][n] = profiledDragStep([&](int i) {
            mouse(view, QEvent::MouseMove, first + QPointF(12 + (i % 2) * 7, 12 + (i % 3) * 5), Qt::LeftButton);
        });
        mouse(view, QEvent::MouseButtonRelease, first + QPointF(12, 12), Qt::NoButton);
        QCoreApplication::processEvents();
        if (!stepRuns("duplicate"))
            continue;

        scene->editAction(QStringLiteral("select_all"))->trigger();
        // Until the last duplicate is there: the window answers between
        // the batches.
        figures[QStringLiteral("duplicate all")][n] = profiledDuplicate([&](int) {
            scene->editAction(QStringLiteral("duplicate"))->trigger();
            while (scene->isAddingComponents())
                QCoreApplication::processEvents();
        });
        QCOMPARE(site.items(true).size(), 2 * n);

        // The duplicate undone, then done again: the redo gives the copies
        // back a batch per turn, as the duplicate made them.
        scene->undoStack()->undo();
        QCoreApplication::processEvents();
        QCOMPARE(site.items(true).size(), n);
        figures[QStringLiteral("redo of duplicate all")][n] = measure(1, [&](int) {
            scene->undoStack()->redo();
            while (scene->isAddingComponents())
                QCoreApplication::processEvents();
        });
        QCOMPARE(site.items(true).size(), 2 * n);
    }

    for (const auto &[name, bySize] : figures) {
        int previous = 0;
        for (const auto &[n, figure] : bySize) {
            QString growth;
            if (previous)
                growth = QStringLiteral(", growth exponent %1")
                             .arg(growthExponent(previous, bySize.at(previous).ms, n, figure.ms), 0, 'f', 2);
            qInfo().noquote() << QStringLiteral("%1 at %2 components: %3 ms, longest stall %4 ms%5")
                                     .arg(name).arg(n).arg(figure.ms, 0, 'f', 2).arg(figure.stallMs).arg(growth);
            previous = n;
        }
    }
}

QTEST_MAIN(BenchFullPage)
#include "bench_full_page.moc"
