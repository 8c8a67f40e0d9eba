/*
 * Exercises how album zones move, snap, get selected and are resized on a QGraphicsScene, using a
 * small rectangle item in place of a real zone. The item reports its selection and each proposed
 * position to the movement manager, which corrects the position and attaches one shared resize
 * frame to the selected item. Snapping is tested by setting positions directly, while resizing
 * goes through mouse events sent to the scene so that the frame's handles do the work. Tests that
 * place items set the area first, because positions are held inside it and a new area detaches the
 * frame.
 */
#include "components/photoalbum/ui/GraphicViewItemMovementManager.h"
#include "components/photoalbum/ui/GraphicViewItemResizeFrame.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// An item that takes part the way the layout editor's zones do.
class ManagedRect : public QGraphicsRectItem
{
public:
    // Flags and scene must be in place before setPos: Qt reports position changes only with
    // ItemSendsGeometryChanges, and itemChange consults the manager only once the item is in a
    // scene. The starting box therefore goes through the same constraint as later moves. The saved
    // z value is an int, so a fraction would be lost.
    ManagedRect(GraphicViewItemMovementManager *manager, const QRect &box, qreal z = 0)
        : QGraphicsRectItem(0, 0, box.width(), box.height())
        , info(manager, this)
    {
        setZValue(z);
        info.savedZ = int(z);
        setPen(Qt::NoPen);
        setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
        manager->scene()->addItem(this);
        setPos(box.topLeft());
    }
    GraphicViewItemInfo info;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override
    {
        if (change == ItemSelectedHasChanged && scene())
            info.manager()->itemSelectionChanged(&info, value.toBool());
        // This change is announced before the move, and Qt applies whatever is returned. The point
        // is rounded to whole pixels and corrected in place by the manager, so 43 on a grid of 10
        // ends up as 40.
        if (change == ItemPositionChange && scene()) {
            QPoint p = value.toPointF().toPoint();
            info.manager()->constrainPosition(this, p);
            return QPointF(p);
        }
        return QGraphicsRectItem::itemChange(change, value);
    }
};

// Delivers one event synchronously, so its effect is visible as soon as the call returns. The last
// position equals the current one; handlers must therefore measure a drag from the button-down
// point, not from step to step.
void sendMouse(QGraphicsScene &scene, QEvent::Type type, const QPointF &at, const QPointF &downAt)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    event.setLastScenePos(at);
    event.setButtonDownScenePos(Qt::LeftButton, downAt);
    event.setButtonDownScreenPos(Qt::LeftButton, downAt.toPoint());
    // Qt reports no causing button for a move, though the left one is still held; a release names
    // the left button but has none held.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    QApplication::sendEvent(&scene, &event);
}

// Drags from one scene point to another in a few steps, as a hand would.
void drag(QGraphicsScene &scene, const QPointF &from, const QPointF &to)
{
    sendMouse(scene, QEvent::GraphicsSceneMousePress, from, from);
    // An offset of 30 gives moves at 7.5, 15, 22.5 and 30, so the last move already reaches the
    // release point.
    for (int i = 1; i <= 4; ++i)
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, from + (to - from) * i / 4, from);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, to, from);
}

// Combines the position with the rectangle's size and ignores the rectangle's own origin, so it is
// right only while that origin stays at (0, 0).
QRect boxOf(const QGraphicsRectItem &item)
{
    return QRect(item.pos().toPoint(), item.rect().size().toSize());
}

} // namespace

class TestAlbumMovement : public QObject
{
    Q_OBJECT
private slots:
    void snapping_data();
    void snapping();
    void selectionRaisesAndFrameFollows();
    void resizing_data();
    void resizing();
    void handleHitTest_data();
    void handleHitTest();
    void framePaintsMarksOutsideTheBox();
};

// Each row proposes a position in a 400 x 300 area. With a step of 10, 43 goes back to 40 and 46
// goes on to 50, each axis on its own.
void TestAlbumMovement::snapping_data()
{
    QTest::addColumn<QSize>("grid");
    QTest::addColumn<QRect>("item");
    QTest::addColumn<QPoint>("proposed");
    QTest::addColumn<QPoint>("expected");
    const QSize on(10, 10), off(-1, -1);
    QTest::newRow("back to the line") << on << QRect(0, 0, 100, 50) << QPoint(43, 20) << QPoint(40, 20);
    QTest::newRow("forward to the line") << on << QRect(0, 0, 100, 50) << QPoint(46, 20) << QPoint(50, 20);
    QTest::newRow("both axes") << on << QRect(0, 0, 100, 50) << QPoint(46, 33) << QPoint(50, 30);
    QTest::newRow("grid off 43") << off << QRect(0, 0, 100, 50) << QPoint(43, 20) << QPoint(43, 20);
    QTest::newRow("grid off 46") << off << QRect(0, 0, 100, 50) << QPoint(46, 21) << QPoint(46, 21);
    // The item is 5 wide, less than the step of 10, so x stays at 43; its height of 50 still lets
    // y snap to 40.
    QTest::newRow("narrow item never snaps across") << on << QRect(0, 0, 5, 50) << QPoint(43, 43)
                                                    << QPoint(43, 40);
    QTest::newRow("zero step does not divide") << QSize(0, 0) << QRect(0, 0, 100, 50) << QPoint(43, 21)
                                               << QPoint(43, 21);
    // The furthest left edge that fits is 400 - 100 = 300.
    QTest::newRow("kept inside right") << off << QRect(0, 0, 100, 50) << QPoint(350, 20) << QPoint(300, 20);
    QTest::newRow("kept inside left and top") << off << QRect(0, 0, 100, 50) << QPoint(-30, -7)
                                              << QPoint(0, 0);
    // At 500 wide the right limit would be 400 - 500 = -100; the left limit has to win, giving 0.
    QTest::newRow("larger than the area keeps left") << off << QRect(0, 0, 500, 50) << QPoint(20, 0)
                                                     << QPoint(0, 0);
}

void TestAlbumMovement::snapping()
{
    QFETCH(QSize, grid);
    QFETCH(QRect, item);
    QFETCH(QPoint, proposed);
    QFETCH(QPoint, expected);
    QGraphicsScene scene;
    GraphicViewItemMovementManager manager(&scene);
    manager.setArea(QRect(0, 0, 400, 300));
    manager.setGridStep(grid);
    // Declared after the scene and the manager so that it is destroyed first and leaves the scene
    // by itself; otherwise the scene would try to delete an item living on the stack.
    ManagedRect rect(&manager, item);
    rect.setPos(proposed);
    QCOMPARE(rect.pos().toPoint(), expected);
    // The scene reaches 25 pixels beyond the area on each side: 400 + 50 by 300 + 50.
    QCOMPARE(scene.sceneRect(), QRectF(-25, -25, 450, 350));
}

void TestAlbumMovement::selectionRaisesAndFrameFollows()
{
    QGraphicsScene scene;
    GraphicViewItemMovementManager manager(&scene);
    manager.setArea(QRect(0, 0, 400, 300));
    ManagedRect first(&manager, QRect(10, 10, 100, 50), 1);
    ManagedRect second(&manager, QRect(200, 100, 80, 80), 2);
    GraphicViewItemResizeFrame *frame = manager.frame();
    QVERIFY(!frame->isVisible());

    first.setSelected(true);
    QCOMPARE(first.zValue(), 1000.0);
    QCOMPARE(frame->zValue(), 999.0);
    QVERIFY(frame->isVisible());
    // The frame extends 15 pixels past the box on each side: 10 - 15 = -5, and 100 + 30 by 50 +
    // 30. Handle 4, the bottom-right one, starts at 130 - 15 = 115 and 80 - 15 = 65.
    QCOMPARE(frame->pos(), QPointF(-5, -5));
    QCOMPARE(frame->rect(), QRectF(0, 0, 130, 80));
    QCOMPARE(frame->handle(4)->pos(), QPointF(115, 65));

    // Moving the selected item drags its frame along.
    first.setPos(40, 60);
    QCOMPARE(frame->pos(), QPointF(25, 45));

    // setSelected does not clear other selections, so both items are selected here and the frame
    // must go to the newer one, one level higher than before.
    second.setSelected(true);
    QCOMPARE(frame->attachedItem(), &second.info);
    QCOMPARE(frame->zValue(), 1000.0);
    // Deselecting the first leaves the frame on the second, which stays selected.
    first.setSelected(false);
    QCOMPARE(first.zValue(), 1.0);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->attachedItem(), &second.info);
    QVERIFY(second.isSelected());

    // A new area forgets the frame's item.
    second.setSelected(false);
    second.setSelected(true);
    manager.setArea(QRect(0, 0, 300, 200));
    QVERIFY(!frame->isVisible());
    QCOMPARE(frame->attachedItem(), nullptr);
}

void TestAlbumMovement::resizing_data()
{
    QTest::addColumn<QRect>("start");
    QTest::addColumn<QPoint>("grab");   // relative to the item box's top-left corner
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("expected");
    // The right edge is at 200 and the bottom at 160; the side opposite the dragged handle must
    // stay where it is.
    const QRect start(100, 100, 100, 60);
    // Handle bands are 15 pixels wide around the box.
    QTest::newRow("right +30") << start << QPoint(107, 30) << QPoint(30, 7) << QRect(100, 100, 130, 60);
    QTest::newRow("right past the area stops at its edge")
        << start << QPoint(107, 30) << QPoint(250, 0) << QRect(100, 100, 300, 60);
    QTest::newRow("left -20") << start << QPoint(-7, 30) << QPoint(-20, 0) << QRect(80, 100, 120, 60);
    // 60 - 55 would leave a height of 5, so the minimum of 20 applies.
    QTest::newRow("bottom up to the minimum") << start << QPoint(50, 67) << QPoint(0, -55)
                                              << QRect(100, 100, 100, 20);
    QTest::newRow("top up 40") << start << QPoint(50, -7) << QPoint(3, -40) << QRect(100, 60, 100, 100);
    // The top would reach -50 but stops at 0, and the height becomes 160 because the bottom stays
    // at 160.
    QTest::newRow("top past the area") << start << QPoint(50, -7) << QPoint(0, -150) << QRect(100, 0, 100, 160);
    QTest::newRow("bottom-right corner") << start << QPoint(107, 67) << QPoint(20, 10)
                                         << QRect(100, 100, 120, 70);
    QTest::newRow("top-left corner") << start << QPoint(-7, -7) << QPoint(-10, -20)
                                     << QRect(90, 80, 110, 80);
    // The left edge would reach 195; with the right edge fixed at 200 and a minimum width of 20,
    // it stops at 180.
    QTest::newRow("left past the minimum") << start << QPoint(-7, 30) << QPoint(95, 0)
                                           << QRect(180, 100, 20, 60);
}

void TestAlbumMovement::resizing()
{
    QFETCH(QRect, start);
    QFETCH(QPoint, grab);
    QFETCH(QPoint, offset);
    QFETCH(QRect, expected);
    QGraphicsScene scene;
    GraphicViewItemMovementManager manager(&scene);
    manager.setArea(QRect(0, 0, 400, 300));
    ManagedRect item(&manager, start);
    // Selection shows the frame, and only then is there a handle under the press.
    item.setSelected(true);
    const QPointF from = QPointF(start.topLeft() + grab);
    drag(scene, from, from + QPointF(offset));
    QCOMPARE(boxOf(item), expected);
    QCOMPARE(manager.frame()->activeHandle(), -1);
    // The frame surrounds the resized item.
    QCOMPARE(manager.frame()->pos().toPoint(), expected.topLeft() - QPoint(15, 15));
    QCOMPARE(manager.frame()->rect().size().toSize(), expected.size() + QSize(30, 30));
}

// Handles are numbered clockwise from the top-left corner, with -1 for none. On this frame the
// right band starts at x = 115 and the bottom one at y = 75.
void TestAlbumMovement::handleHitTest_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("handle");
    // Frame of 130 x 90 (item box 100 x 60).
    QTest::newRow("top-left") << QPointF(3, 3) << 0;
    QTest::newRow("top") << QPointF(60, 3) << 1;
    QTest::newRow("top-right") << QPointF(127, 3) << 2;
    QTest::newRow("right") << QPointF(127, 40) << 3;
    QTest::newRow("bottom-right") << QPointF(127, 88) << 4;
    QTest::newRow("bottom") << QPointF(60, 88) << 5;
    QTest::newRow("bottom-left") << QPointF(3, 88) << 6;
    QTest::newRow("left") << QPointF(3, 40) << 7;
    QTest::newRow("middle") << QPointF(60, 40) << -1;
    QTest::newRow("outside") << QPointF(131, 40) << -1;
}

void TestAlbumMovement::handleHitTest()
{
    QFETCH(QPointF, point);
    QFETCH(int, handle);
    QGraphicsScene scene;
    GraphicViewItemMovementManager manager(&scene);
    manager.frame()->setRect(0, 0, 130, 90);
    QCOMPARE(manager.frame()->handleAt(point), handle);
}

void TestAlbumMovement::framePaintsMarksOutsideTheBox()
{
    QGraphicsScene scene;
    GraphicViewItemMovementManager manager(&scene);
    manager.setArea(QRect(0, 0, 400, 300));
    ManagedRect item(&manager, QRect(50, 50, 100, 60));
    item.setBrush(Qt::NoBrush);
    item.setSelected(true);
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Source and target rectangles are equal, so image pixels match scene coordinates one to one.
    scene.render(&painter, QRectF(0, 0, 400, 300), QRectF(0, 0, 400, 300));
    painter.end();
    auto black = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); };
    QVERIFY(black(47, 47));     // corner mark outside the top-left corner
    QVERIFY(!black(52, 52));    // not inside the box
    QVERIFY(black(100, 47));    // bar over the top side's middle
    QVERIFY(black(151, 80));    // bar beside the right side's middle
    QVERIFY(!black(100, 80));   // the handles and the frame's own rectangle are not drawn
    // Ten pixels left of the box is still within the frame, whose left edge is at 35, but nothing
    // may be painted there.
    QVERIFY(!black(40, 80));
}

QTEST_MAIN(TestAlbumMovement)
#include "test_album_movement.moc"
