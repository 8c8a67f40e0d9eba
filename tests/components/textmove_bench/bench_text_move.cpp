// Dragging a text of about 1 MB on the canvas beside dragging a box of the
// same size: the drag, its undo step and the canvas's repaint, as a user's
// mouse makes them, then the undo and redo of the move. The text's move
// records its new place, not the text: it should cost about what the box's
// does (within 10 times). Printed with the interface thread's longest
// stall.
#include "CanvasFixture.h"
#include "InterfaceStall.h"

#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "components/text/TmsrlModuleText.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"

#include <QElapsedTimer>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>

namespace {

struct Figure
{
    double dragMs = 0;
    double undoRedoMs = 0;
    qint64 stallMs = 0;
};

// The median of a few drags of the item by (40, 30) and back; nothing when
// a drag left the item in place.
Figure dragFigure(CanvasFixture &canvas, WysiwygComponent *item)
{
    QList<Figure> figures;
    InterfaceStallRecorder stall;
    for (int round = 0; round < 5; ++round) {
        const QPointF from = item->sceneBoundingRect().center();
        const QPointF to = from + (round % 2 ? QPointF(-40, -30) : QPointF(40, 30));
        Figure figure;
        stall.start();
        QElapsedTimer timer;
        timer.start();
        const QPoint place = item->componentData()->geometry().pos;
        canvas.drag(from, to);
        QCoreApplication::processEvents();
        figure.dragMs = timer.nsecsElapsed() / 1e6;
        if (item->componentData()->geometry().pos == place)
            return {};
        timer.restart();
        canvas.scene()->undoStack()->undo();
        canvas.scene()->undoStack()->redo();
        QCoreApplication::processEvents();
        figure.undoRedoMs = timer.nsecsElapsed() / 1e6;
        stall.stop();
        figure.stallMs = stall.longestStallMs();
        figures.append(figure);
    }
    std::sort(figures.begin(), figures.end(), [](const Figure &a, const Figure &b) { return a.dragMs < b.dragMs; });
    return figures.at(figures.size() / 2);
}

} // namespace

class BenchTextMove : public QObject
{
    Q_OBJECT
private slots:
    void largeTextBesideBox();
};

void BenchTextMove::largeTextBesideBox()
{
    CanvasFixture canvas(1200, 900);
    WysiwygComponent *box = canvas.addBox(40, 40, 300, 200);
    WysiwygComponent *text = canvas.addBox(500, 300, 300, 200, QStringLiteral("TmsrlDataText"));
    QString markup = QStringLiteral("<tmsrl_text_02><s=12 >");
    for (int i = 0; markup.size() < 1000000; ++i)
        markup += QStringLiteral("harbour bakery word%1 ").arg(i);
    auto *data = dynamic_cast<TmsrlDataText *>(text->componentData());
    QVERIFY(data);
    const QString code = qobject_cast<TmsrlModuleText *>(text->module())->getCurrentLangCode();
    data->languageData(code, true)->setText(markup);
    text->module()->onDataChanged(QString());
    QCoreApplication::processEvents();

    const Figure boxFigure = dragFigure(canvas, box);
    const Figure textFigure = dragFigure(canvas, text);
    QVERIFY2(boxFigure.dragMs > 0 && textFigure.dragMs > 0, "a drag did not move its item");
    qInfo().noquote() << QStringLiteral("box: drag %1 ms, undo and redo %2 ms (stall %3 ms)")
                             .arg(boxFigure.dragMs, 0, 'f', 2)
                             .arg(boxFigure.undoRedoMs, 0, 'f', 2)
                             .arg(boxFigure.stallMs);
    qInfo().noquote() << QStringLiteral("text of %1 characters: drag %2 ms, undo and redo %3 ms (stall %4 ms)")
                             .arg(markup.size())
                             .arg(textFigure.dragMs, 0, 'f', 2)
                             .arg(textFigure.undoRedoMs, 0, 'f', 2)
                             .arg(textFigure.stallMs);
    qInfo().noquote() << QStringLiteral("the text's drag costs %1x the box's, its undo and redo %2x")
                             .arg(textFigure.dragMs / boxFigure.dragMs, 0, 'f', 1)
                             .arg(textFigure.undoRedoMs / std::max(boxFigure.undoRedoMs, 0.01), 0, 'f', 1);
}

QTEST_MAIN(BenchTextMove)
#include "bench_text_move.moc"
