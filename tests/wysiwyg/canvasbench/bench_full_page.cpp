// What a user waits for on a full page of real components of every kind,
// open in the page view with its inspector: a click on a component, select
// all, one step of a drag of the whole selection, duplicating the whole
// page, and that duplicate undone and done again. Each is timed at 30 and 300 components (3,000 with
// PAVOLINE_FULL_BENCHMARKS=1), with the growth exponent between sizes and the
// interface thread's longest stall. Each should stay within a frame at 300
// components and grow linearly beyond.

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

} // namespace

void BenchFullPage::fullPage()
{
    const QList<int> sizes = benchmarkSizes({30, 300}, {3000});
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
        EveryKindCanvas::settle();

        figures[QStringLiteral("click")][n] = measure(20, [&](int i) {
            const QPointF p = i % 2 ? second : first;
            mouse(view, QEvent::MouseButtonPress, p, Qt::LeftButton);
            mouse(view, QEvent::MouseButtonRelease, p, Qt::NoButton);
        });
        figures[QStringLiteral("select all")][n] = measure(10, [&](int i) {
            scene->editAction(i % 2 ? QStringLiteral("unselect") : QStringLiteral("select_all"))->trigger();
        });

        scene->editAction(QStringLiteral("select_all"))->trigger();
        QCoreApplication::processEvents();
        mouse(view, QEvent::MouseButtonPress, first, Qt::LeftButton);
        mouse(view, QEvent::MouseMove, first + QPointF(12, 12), Qt::LeftButton); // past the threshold
        figures[QStringLiteral("drag step")][n] = measure(20, [&](int i) {
            mouse(view, QEvent::MouseMove, first + QPointF(12 + (i % 2) * 7, 12 + (i % 3) * 5), Qt::LeftButton);
        });
        mouse(view, QEvent::MouseButtonRelease, first + QPointF(12, 12), Qt::NoButton);
        QCoreApplication::processEvents();

        scene->editAction(QStringLiteral("select_all"))->trigger();
        // Until the last duplicate is there: the window answers between
        // the batches.
        figures[QStringLiteral("duplicate all")][n] = measure(1, [&](int) {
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
