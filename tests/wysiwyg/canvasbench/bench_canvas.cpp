// Speed of the canvas with N selected test components with border, rounded
// corners, gradient and shadow, grid and attraction on: one drag step (a
// mouse move through the view and a repaint of the visible page), select
// all, and the undo of a paste of N components. Each figure should grow in
// step with N.

#include "BenchmarkSizes.h"
#include "CanvasFixture.h"
#include "TestComponentKind.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QtTest>

#include <algorithm>

class BenchCanvas : public QObject
{
    Q_OBJECT

private slots:
    void dragStep_data() { sizes(); }
    void dragStep();
    void selectAll_data() { sizes(); }
    void selectAll();
    void undoPaste_data() { sizes(); }
    void undoPaste();

private:
    void sizes();
};

namespace {

// A page of 1600 wide, tall enough for n boxes in rows of 30.
int pageHeight(int n)
{
    return std::max(1200, 40 * (n / 30 + 2));
}

// N decorated boxes of 40 x 30 in rows on the page.
QList<WysiwygComponent *> fill(CanvasFixture &canvas, int n)
{
    QList<WysiwygComponent *> items;
    for (int i = 0; i < n; ++i) {
        WysiwygComponent *item = canvas.addBox(20 + 50 * (i % 30), 20 + 40 * (i / 30), 40, 30);
        auto *data = static_cast<TmsrlDataTestBox *>(item->componentData());
        TmsrlDataTestBox styled;
        styled.copyFrom(data);
        styled.background().setBorderSize(2);
        styled.background().setCornerSize(6);
        styled.background().setShadow(true);
        styled.background().gradient().col1.setColor(QColor(0, 120, 255));
        styled.background().gradient().col2.setColor(QColor(255, 255, 255));
        styled.background().gradient().has_gradient = true;
        item->applyDataDump(styled.toXml(QStringLiteral("dump"), true));
        items.append(item);
    }
    canvas.scene()->undoStack()->clear();
    return items;
}

} // namespace

void BenchCanvas::sizes()
{
    QTest::addColumn<int>("n");
    for (int n : benchmarkSizes({ 30, 100, 300 }, { 3000 }))
        QTest::addRow("%d", n) << n;
}

void BenchCanvas::dragStep()
{
    QFETCH(int, n);
    CanvasFixture canvas(1600, pageHeight(n));
    canvas.view()->window()->resize(1000, 700);
    QApplication::processEvents();
    QList<WysiwygComponent *> items = fill(canvas, n);
    canvas.scene()->action_selectAllComponents();
    QImage page(canvas.view()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const QPointF grip = items.first()->mapToScene(items.first()->boxRect().center());
    canvas.press(grip);
    canvas.move(grip + QPointF(20, 20)); // past the threshold
    int step = 0;
    QBENCHMARK {
        ++step;
        canvas.move(grip + QPointF(20 + (step % 2) * 7, 20 + (step % 3) * 5));
        QPainter painter(&page);
        canvas.view()->render(&painter);
    }
    canvas.release(grip + QPointF(20, 20));
}

void BenchCanvas::selectAll()
{
    QFETCH(int, n);
    CanvasFixture canvas(1600, pageHeight(n));
    fill(canvas, n);
    QBENCHMARK {
        canvas.scene()->action_selectAllComponents();
        canvas.scene()->action_unselectAllComponents();
    }
}

void BenchCanvas::undoPaste()
{
    QFETCH(int, n);
    CanvasFixture canvas(1600, pageHeight(n));
    QList<WysiwygComponent *> items = fill(canvas, n);
    WysiwygClipboard::copyComponentsToClipboard(items, QString(), QString(), QString());
    canvas.scene()->action_pasteSelection();
    // Many are added a batch per turn of the event loop.
    while (canvas.scene()->isAddingComponents())
        QCoreApplication::processEvents();
    QCOMPARE(canvas.scene()->componentItems().size(), 2 * n);
    qint64 total = 0;
    const int rounds = 5;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        canvas.scene()->undo();
        total += timer.nsecsElapsed();
        QCOMPARE(canvas.scene()->componentItems().size(), n);
        canvas.scene()->redo();
    }
    QTest::setBenchmarkResult(total / rounds / 1e6, QTest::WalltimeMilliseconds);
}

QTEST_MAIN(BenchCanvas)
#include "bench_canvas.moc"
