// The canvas under the mouse and the keyboard: the move threshold, attraction
// against the grid, the page bounds, Shift-click cycling, resizing and
// turning by the handles, the hover buttons beside a selected component, and
// a whole editing session undone to the start.

#include "CanvasFixture.h"
#include "TestComponentKind.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygCanvasButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygSelectionFrame.h"
#include "wysiwyg/canvas/WysiwygView.h"

#include <QtTest>

#include <cmath>

// Drives a canvas the way a user would and compares the geometry, the selection, the tooltip and
// the undo stack with exact numbers. Every test builds its own CanvasFixture, so no state passes
// from one test or data row to the next. Two routes are used: some tests call prepareMove and
// constrainMove directly to examine the position rules alone, others send presses, moves, releases
// and keys through the fixture so that selection, handles and undo take part. Undo counts are
// taken after the boxes are added and compared as differences, which keeps the setup out of the
// result.
class TestCanvasInput : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and pairs a slot with its table by the _data suffix.
    // Renaming one of a pair without the other leaves the QFETCH calls without their columns.
    void moveThreshold_data();
    void moveThreshold();
    void gridSnapping_data();
    void gridSnapping();
    void attractionBeatsGrid();
    void pageBounds();
    void dragRecordsOneMove();
    void clickRecordsNothing();
    void followersMoveWithTheDragged();
    void shiftClickCycles();
    void rightButtonDoesNothing();
    void handleLayout_data();
    void handleLayout();
    void resizeByHandle_data();
    void resizeByHandle();
    void rotateWithCtrl();
    void keepRatioOnRelease();
    void deleteButtonActsOnReleaseOverIt_data();
    void deleteButtonActsOnReleaseOverIt();
    void buttonsLeaveNeighboursTheirClicks_data();
    void buttonsLeaveNeighboursTheirClicks();
    void wholeSession();
};

namespace {

QPointF standingPoint(const WysiwygSelectionFrame *handle)
{
    // Taking the layout offset back out of the item position gives the point the handle stands
    // for. A drag that starts here moves an edge or corner by exactly the drag's offset, which the
    // expected sizes below rely on.
    return handle->pos() - handle->layoutOffset();
}

// A component made ready to be dragged by code: selected, pressed.
WysiwygComponent *pressedBox(CanvasFixture &canvas, int x, int y, int w, int h)
{
    // The order matters to the callers: the box is selected and prepared before any constrainMove,
    // which then measures from the place where the box was added.
    WysiwygComponent *item = canvas.addBox(x, y, w, h);
    item->setSelected(true);
    item->prepareMove();
    return item;
}

// The selected component's hover button bound to a slot, visible.
WysiwygCanvasButton *shownButton(const WysiwygComponent *item, const char *slot)
{
    // The cast is unchecked, so buttons() must hold nothing but WysiwygCanvasButton items. Names
    // are compared by content, and a hidden button counts as absent: the result is then null,
    // which the caller has to check before using it.
    for (QGraphicsItem *candidate : item->buttons()) {
        auto *button = static_cast<WysiwygCanvasButton *>(candidate);
        if (qstrcmp(button->slotName(), slot) == 0 && button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

void TestCanvasInput::moveThreshold_data()
{
    // The limit is a straight distance of 8, with 8 itself counting as a move. On the diagonal,
    // 5.7 on both axes gives about 8.06 and moves, while 5.6 gives about 7.92 and does not.
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("moves");
    QTest::newRow("7.9 right") << QPointF(7.9, 0) << false;
    QTest::newRow("8 right") << QPointF(8, 0) << true;
    QTest::newRow("7.9 up") << QPointF(0, -7.9) << false;
    QTest::newRow("diagonal 5.7") << QPointF(5.7, 5.7) << true;
    QTest::newRow("diagonal 5.6") << QPointF(5.6, 5.6) << false;
}

void TestCanvasInput::moveThreshold()
{
    QFETCH(QPointF, offset);
    QFETCH(bool, moves);
    CanvasFixture canvas;
    // With the grid on, a snapped coordinate could be mistaken for an effect of the threshold;
    // without it the result is either the start or exactly start plus offset.
    canvas.scene()->enableGridAttraction(false);
    WysiwygComponent *item = pressedBox(canvas, 200, 200, 40, 40);
    const QPointF start = item->pos();
    // constrainMove only returns the allowed position. Under the threshold that is the unchanged
    // start, and isMoving must stay false as well.
    const QPointF result = item->constrainMove(start + offset);
    QCOMPARE(result, moves ? start + offset : start);
    QCOMPARE(item->isMoving(), moves);
}

void TestCanvasInput::gridSnapping_data()
{
    // Grid lines lie 20 apart and pull from less than 4 away: 57 is 3 from 60 and snaps, 56 is
    // exactly 4 away and stays, 50 is halfway between two lines.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("43 to 40") << 43.0 << 40.0;
    QTest::newRow("57 to 60") << 57.0 << 60.0;
    QTest::newRow("56 stays") << 56.0 << 56.0;
    QTest::newRow("50 stays") << 50.0 << 50.0;
    QTest::newRow("117 to 120") << 117.0 << 120.0;
}

void TestCanvasInput::gridSnapping()
{
    QFETCH(double, x);
    QFETCH(double, expected);
    CanvasFixture canvas;
    WysiwygComponent *item = pressedBox(canvas, 300, 300, 40, 40);
    item->constrainMove(QPointF(200, 200)); // past the threshold
    // The other coordinate is 250, which is 10 from both 240 and 260, so only the axis under test
    // can snap. The next line repeats the check with the axes exchanged.
    QCOMPARE(item->constrainMove(QPointF(x, 250)), QPointF(expected, 250));
    QCOMPARE(item->constrainMove(QPointF(250, x)), QPointF(250, expected));
}

// An edge pulled by another component wins over the grid, on both axes; a
// selected component never pulls; without attraction only the grid acts.
void TestCanvasInput::attractionBeatsGrid()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    // This box spans x 200 to 250 and y 100 to 150, so its right edge at 250 and its bottom edge
    // at 150 are the ones that pull below.
    WysiwygComponent *other = canvas.addBox(200, 100, 50, 50);
    WysiwygComponent *item = pressedBox(canvas, 400, 400, 40, 40);
    item->constrainMove(QPointF(300, 300));
    QCOMPARE(item->constrainMove(QPointF(253, 143)), QPointF(250, 143));
    // The second pass pulls the other axis onto the other's edge too.
    QCOMPARE(item->constrainMove(QPointF(253, 152)), QPointF(250, 150));

    // Once both are selected, the edge at 250 must stop pulling. An x of 253 is 7 from the nearest
    // grid line, so an unchanged x shows that neither rule acted on it.
    other->setSelected(true);
    item->setSelected(true);
    scene->selectionChange(false);
    QCOMPARE(item->constrainMove(QPointF(253, 143)).x(), 253.0);

    // The other box is unselected again, so only the switched-off attraction can keep it from
    // pulling. The grid now decides alone: y goes from 143 to 140, and x stays at 253.
    other->setSelected(false);
    scene->enableAttractionInterComponents(false);
    scene->selectionChange(false);
    QCOMPARE(item->constrainMove(QPointF(253, 143)), QPointF(253, 140));
}

void TestCanvasInput::pageBounds()
{
    CanvasFixture canvas(800, 600);
    canvas.scene()->enableGridAttraction(false);
    WysiwygComponent *item = pressedBox(canvas, 700, 500, 90, 60);
    canvas.scene()->selectionChange(false);
    item->constrainMove(QPointF(600, 400));
    // The whole box has to stay on the page: the largest x is 800 - 90 = 710 and the largest y is
    // 600 - 60 = 540. The opposite limits are 0 on both axes.
    QCOMPARE(item->constrainMove(QPointF(750, 580)), QPointF(710, 540));
    QCOMPARE(item->constrainMove(QPointF(-30, -5)), QPointF(0, 0));

    item->setSelected(false);
    WysiwygComponent *wide = pressedBox(canvas, 0, 0, 900, 40);
    canvas.scene()->selectionChange(false);
    wide->constrainMove(QPointF(50, 50));
    // A box wider than the page cannot satisfy both limits. The right edge wins, so x becomes -100
    // and the left part hangs outside, even though 5 was asked for.
    QCOMPARE(wide->constrainMove(QPointF(5, 10)).x(), 800.0 - 900.0);
}

void TestCanvasInput::dragRecordsOneMove()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *item = canvas.addBox(100, 100, 80, 60);
    const int count = scene->undoStack()->count();
    // Six mouse moves must end up as one undo entry. The tooltip below is expected to show the
    // snapped position, not the raw mouse offset.
    canvas.drag(QPointF(140, 130), QPointF(203, 169), 6);
    QCOMPARE(item->componentData()->geometry().pos, QPoint(160, 140)); // (163, 139) on the grid
    QCOMPARE(scene->undoStack()->count(), count + 1);
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Move TestBox"));
    QCOMPARE(scene->lastToolTip(), QStringLiteral("x : 160 px  y : 140 px"));
    QVERIFY(item->isSelected());
    QVERIFY(item->handles().first()->isVisible());
}

void TestCanvasInput::clickRecordsNothing()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *item = canvas.addBox(100, 100, 80, 60);
    const int count = scene->undoStack()->count();
    canvas.click(QPointF(140, 130));
    QVERIFY(item->isSelected());
    // An offset of (4, 4) is about 5.7 long, less than the 8 needed. The click before it shows
    // that selecting alone leaves no undo entry either.
    canvas.drag(QPointF(140, 130), QPointF(144, 134), 2); // under the threshold
    QCOMPARE(scene->undoStack()->count(), count);
    QCOMPARE(item->componentData()->geometry().pos, QPoint(100, 100));
}

void TestCanvasInput::followersMoveWithTheDragged()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 80, 60);
    WysiwygComponent *b = canvas.addBox(300, 300, 80, 60);
    a->setSelected(true);
    b->setSelected(true);
    const int count = scene->undoStack()->count();
    // The press lands on a component that is already selected, and it must not reduce the
    // selection to that one, or b would stay behind. The offset (40, 20) ends on grid lines, so
    // snapping does not change it.
    canvas.drag(QPointF(140, 130), QPointF(180, 150), 5);
    QCOMPARE(a->componentData()->geometry().pos, QPoint(140, 120));
    QCOMPARE(b->componentData()->geometry().pos, QPoint(340, 320));
    QCOMPARE(scene->undoStack()->count(), count + 1);
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Move 2 elements (TestBox)"));
    // One undo has to bring back the follower too, since the whole group was recorded as a single
    // entry.
    scene->undo();
    QCOMPARE(b->componentData()->geometry().pos, QPoint(300, 300));
}

// Three stacked components: Shift-click on the selected bottom one (raised
// while selected) hands the selection to the top one; with one component
// under the mouse it is a plain click.
void TestCanvasInput::shiftClickCycles()
{
    CanvasFixture canvas;
    WysiwygComponent *a = canvas.addBox(100, 100, 80, 60);
    WysiwygComponent *b = canvas.addBox(110, 110, 80, 60);
    WysiwygComponent *c = canvas.addBox(120, 120, 80, 60);
    WysiwygComponent *alone = canvas.addBox(400, 100, 80, 60);
    a->setSelected(true);
    // The point (150, 150) lies inside all three boxes. The second click goes from c to b, so the
    // cycle walks down the stack rather than returning to a.
    canvas.click(QPointF(150, 150), Qt::ShiftModifier);
    QVERIFY(c->isSelected());
    QVERIFY(!a->isSelected());
    canvas.click(QPointF(150, 150), Qt::ShiftModifier);
    QVERIFY(b->isSelected());
    QVERIFY(!c->isSelected());
    alone->setSelected(true);
    b->setSelected(false);
    // Only this box lies under (420, 120), so there is nothing to cycle to, and the selection must
    // neither be lost nor grow.
    canvas.click(QPointF(420, 120), Qt::ShiftModifier);
    QVERIFY(alone->isSelected());
    QCOMPARE(canvas.scene()->selectedCount(), 1);
}

void TestCanvasInput::rightButtonDoesNothing()
{
    CanvasFixture canvas;
    WysiwygComponent *a = canvas.addBox(100, 100, 80, 60);
    WysiwygComponent *b = canvas.addBox(300, 100, 80, 60);
    a->setSelected(true);
    // The press is on b and the move of (40, 40) is well past the threshold, so with the left
    // button this would select and drag b.
    canvas.press(QPointF(340, 130), Qt::NoModifier, Qt::RightButton);
    canvas.move(QPointF(380, 170), Qt::NoModifier, Qt::RightButton);
    canvas.release(QPointF(380, 170), Qt::NoModifier, Qt::RightButton);
    QVERIFY(a->isSelected());
    QVERIFY(!b->isSelected());
    QCOMPARE(b->componentData()->geometry().pos, QPoint(300, 100));
}

// Positions of handles 0 and 1 for a component at (100, 100), and which of
// the eight handles paint something.
void TestCanvasInput::handleLayout_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QPointF>("handle0");
    QTest::addColumn<QPointF>("handle1");
    QTest::addColumn<QString>("painted");
    // Positions are the top-left corners of 8 px handles. At side 8 and above, handle 0 is centred
    // on the corner: 100 - 4 = 96. At side 6 it stands wholly outside: 100 - 8 = 92. Handle 1 is
    // centred along the top edge, so side 9 gives 100 + 4.5 - 4 = 100.5. In the last column,
    // character i stands for handle i; the even ones are corners.
    QTest::newRow("6 x 6: outside, corners only") << 6 << QPointF(92, 92) << QPointF(99, 92) << "10101010";
    QTest::newRow("8 x 8: centred, corners only") << 8 << QPointF(96, 96) << QPointF(100, 96) << "10101010";
    QTest::newRow("9 x 9: all") << 9 << QPointF(96, 96) << QPointF(100.5, 96) << "11111111";
    QTest::newRow("17 x 17") << 17 << QPointF(96, 96) << QPointF(104.5, 96) << "11111111";
}

void TestCanvasInput::handleLayout()
{
    QFETCH(int, side);
    QFETCH(QPointF, handle0);
    QFETCH(QPointF, handle1);
    QFETCH(QString, painted);
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.addBox(100, 100, side, side);
    item->setSelected(true);
    QCOMPARE(item->handles().at(0)->pos(), handle0);
    QCOMPARE(item->handles().at(1)->pos(), handle1);
    QString seen;
    QList<int> insets;
    for (WysiwygSelectionFrame *handle : item->handles()) {
        // The handle is painted into an image of its own size, so its centre pixel tells whether
        // it draws at all and the middle of its left border tells whether the box fills the full
        // width.
        QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        handle->paint(&painter, nullptr, nullptr);
        painter.end();
        seen += qAlpha(image.pixel(4, 4)) ? '1' : '0';
        if (qAlpha(image.pixel(4, 4)))
            insets.append(qAlpha(image.pixel(0, 4)) > 150 ? 0 : 1); // filled, or only touched by the outline
        // Corners, the even indices, stand 3 above the component and the edge handles 1 above, so
        // a corner wins where the two overlap on a small component.
        QCOMPARE(handle->zValue(), item->zValue() + 1 + (handle->index() % 2 == 0 ? 2 : 0));
    }
    QCOMPARE(seen, painted);
    // Up to a side of 16 the painted box is one pixel smaller on its border; the 17 px row is the
    // first to fill it. Handles that paint nothing were left out, as their blank border would read
    // as an inset.
    for (int inset : insets)
        QCOMPARE(inset, side <= 16 ? 1 : 0);
}

// Handle, drag of its point, and the geometry that results for a component
// of 100 x 60 at (100, 100), grid at 20 with sensitivity 4.
void TestCanvasInput::resizeByHandle_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("drag");
    QTest::addColumn<QRect>("expected");
    // The bottom edge would go from 160 to 50, above the top at 100. The height stops at 1 and the
    // box neither flips nor moves; the next row shows the same for the width.
    QTest::newRow("bottom-right above the top edge") << 4 << QPointF(0, -110) << QRect(100, 100, 100, 1);
    QTest::newRow("bottom-right past the left side") << 4 << QPointF(-150, 0) << QRect(100, 100, 1, 60);
    QTest::newRow("width 103 snaps to 100") << 3 << QPointF(3, 0) << QRect(100, 100, 100, 60);
    QTest::newRow("width 104 stays") << 3 << QPointF(4, 0) << QRect(100, 100, 104, 60);
    QTest::newRow("width 105 stays") << 3 << QPointF(5, 0) << QRect(100, 100, 105, 60);
    // The left edge goes to 70 and the top to 75, while right 200 and bottom 160 hold, giving 200
    // - 70 = 130 by 160 - 75 = 85.
    QTest::newRow("top-left keeps the bottom-right") << 0 << QPointF(-30, -25) << QRect(70, 75, 130, 85);
    // An edge handle follows one axis only: the 7 px sideways are ignored, the top goes to 115 and
    // the height shrinks to 45.
    QTest::newRow("top edge") << 1 << QPointF(7, 15) << QRect(100, 115, 100, 45);
}

void TestCanvasInput::resizeByHandle()
{
    QFETCH(int, handle);
    QFETCH(QPointF, drag);
    QFETCH(QRect, expected);
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *item = canvas.addBox(100, 100, 100, 60);
    canvas.click(QPointF(150, 130));
    QVERIFY(item->isSelected());
    const int count = scene->undoStack()->count();
    const QPointF from = standingPoint(item->handles().at(handle));
    canvas.drag(from, from + drag, 5);
    const WysiwygGeometry &g = item->componentData()->geometry();
    QCOMPARE(QRect(g.pos, g.size), expected);
    // A resize that ends at the starting geometry must leave no undo entry, which is the case in
    // the row that snaps back to 100.
    QCOMPARE(scene->undoStack()->count(), count + (expected == QRect(100, 100, 100, 60) ? 0 : 1));
    QVERIFY(!item->isResizing());
    for (const WysiwygSelectionFrame *h : item->handles())
        QVERIFY(h->isVisible());
}

void TestCanvasInput::rotateWithCtrl()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *item = canvas.addBox(250, 150, 300, 200);
    WysiwygGeometry g = item->geometry();
    g.setRotation(350);
    item->setGeometry(g);
    // The box is turned by 350 degrees, so its centre is mapped through the item's own transform
    // instead of being worked out from position and size.
    canvas.click(item->mapToScene(item->boxRect().center()));
    QVERIFY(item->isSelected());

    canvas.key(Qt::Key_Control); // reported with the Ctrl modifier, as a real press
    QVERIFY(scene->isRotateMode());
    QVERIFY(item->handles().at(4)->rotationMode());
    const QPointF centre = item->mapToScene(item->boxRect().center());
    const QPointF from = standingPoint(item->handles().at(4));
    // The turn crosses the full circle: 350 + 20.5 = 370.5, which is 10.5 after wrapping and is
    // stored as the whole number 10.
    const double a = 20.5 * M_PI / 180;
    const QPointF v = from - centre;
    // This turns the handle's point around the centre. Scene y grows downwards, so a positive
    // angle is clockwise on screen, the same direction in which the stored rotation grows.
    const QPointF to = centre + QPointF(v.x() * std::cos(a) - v.y() * std::sin(a),
                                        v.x() * std::sin(a) + v.y() * std::cos(a));
    const int count = scene->undoStack()->count();
    canvas.drag(from, to, 8, Qt::ControlModifier);
    canvas.keyRelease(Qt::Key_Control);
    QVERIFY(!scene->isRotateMode());
    QCOMPARE(item->componentData()->geometry().rot, 10);
    QCOMPARE(scene->lastToolTip(), QStringLiteral("10 °"));
    QCOMPARE(scene->undoStack()->count(), count + 1);
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("rotation TestBox"));
    // The turn keeps the centre in place.
    const QPointF moved = item->mapToScene(item->boxRect().center()) - centre;
    // The position is stored in whole pixels, so the centre may shift by up to one pixel on each
    // axis when the turned box is placed again.
    QVERIFY(std::abs(moved.x()) <= 1 && std::abs(moved.y()) <= 1);
}

void TestCanvasInput::keepRatioOnRelease()
{
    CanvasFixture canvas;
    canvas.scene()->enableGridAttraction(false);
    WysiwygComponent *item = canvas.addBox(100, 100, 200, 100);
    WysiwygGeometry g = item->geometry();
    g.kp_ratio = true;
    g.size_kp_ratio = QSize(200, 100);
    item->setGeometry(g);
    canvas.click(QPointF(150, 130));
    const QPointF from = standingPoint(item->handles().at(0));
    // The top-left corner goes to (50, 20), which makes the raw size 250 x 180. The width is kept
    // and the height becomes 250 / 2 = 125.
    canvas.drag(from, from + QPointF(-50, -80), 4);
    // 250 x 180 refitted to 2:1 with the bottom-right corner kept.
    const WysiwygGeometry &after = item->componentData()->geometry();
    QCOMPARE(after.size, QSize(250, 125));
    // Position plus size is used because QRect::bottomRight() would give one pixel less. With the
    // corner held at (300, 200), the new position is (50, 75).
    QCOMPARE(after.pos + QPoint(after.size.width(), after.size.height()), QPoint(300, 200));
}

// One session on three components through the mouse, the keys and the edit
// actions; undoing everything gives back the very same page.
void TestCanvasInput::deleteButtonActsOnReleaseOverIt_data()
{
    QTest::addColumn<QPointF>("releaseOffset"); // from the button's centre
    QTest::addColumn<bool>("removed");
    QTest::newRow("released over it") << QPointF(3, -4) << true;
    QTest::newRow("dragged 200 px away") << QPointF(200, 0) << false;
    // A release 14 px below the centre is just outside a button about 25 px high, so the button's
    // own area decides and not some wider tolerance.
    QTest::newRow("dragged just off its edge") << QPointF(0, 14) << false;
}

// As a push button: the press dragged off the button and released elsewhere
// removes nothing.
void TestCanvasInput::deleteButtonActsOnReleaseOverIt()
{
    QFETCH(QPointF, releaseOffset);
    QFETCH(bool, removed);
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *item = canvas.addBox(100, 100, 80, 60);
    canvas.click(QPointF(140, 130));
    const WysiwygCanvasButton *button = shownButton(item, "action_remove");
    QVERIFY(button);
    // The uid is copied first because the item may be gone after the release; from then on the
    // component is looked up by key and the pointer is not used.
    const QString key = item->uid();
    const int count = scene->undoStack()->count();
    const QPointF centre = button->sceneBoundingRect().center();
    canvas.press(centre);
    canvas.move(centre + releaseOffset / 2);
    canvas.move(centre + releaseOffset);
    canvas.release(centre + releaseOffset);
    QCoreApplication::processEvents(); // the button's call is queued
    QCOMPARE(scene->componentItem(key) == nullptr, removed);
    // A removal adds exactly one undo entry, and a press that was given up adds none.
    QCOMPARE(scene->undoStack()->count(), count + (removed ? 1 : 0));
}

void TestCanvasInput::buttonsLeaveNeighboursTheirClicks_data()
{
    // Each click lies inside the neighbour and also where the button column would stand beside the
    // selected box, so a misplaced button would catch it.
    QTest::addColumn<QRect>("neighbour");
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<bool>("roomBeside"); // no other box left of the selected one
    // The selected box stands at (100, 100, 80, 60); its buttons would stand
    // at x 190 to 215 from y 105.
    QTest::newRow("10 px to the right") << QRect(190, 100, 80, 60) << QPointF(197, 112) << true;
    QTest::newRow("just below the column's top") << QRect(186, 104, 40, 40) << QPointF(200, 110) << true;
    // No room on either side: the buttons may stand over the neighbour but
    // leave it its clicks.
    QTest::newRow("neighbours on both sides") << QRect(190, 100, 80, 60) << QPointF(205, 140) << false;
}

// The buttons stand clear of other components; a click on a neighbour
// selects it and removes nothing.
void TestCanvasInput::buttonsLeaveNeighboursTheirClicks()
{
    QFETCH(QRect, neighbour);
    QFETCH(QPointF, click);
    QFETCH(bool, roomBeside);
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *left = canvas.addBox(100, 100, 80, 60);
    WysiwygComponent *right = canvas.addBox(neighbour.x(), neighbour.y(), neighbour.width(), neighbour.height());
    // The extra box spans x 20 to 90 and takes the space on the left, so the buttons have no clear
    // side to move to.
    if (!roomBeside)
        canvas.addBox(20, 100, 70, 60);
    canvas.click(QPointF(140, 130));
    QVERIFY(left->isSelected());
    for (QGraphicsItem *button : left->buttons()) {
        // Without a clear side an overlap is allowed, so only the clicks below are checked in that
        // case. Hidden buttons cannot cover anything.
        if (!roomBeside || !button->isVisible())
            continue;
        const QRectF place = button->sceneBoundingRect();
        QVERIFY2(!place.intersects(right->sceneBoundingRect()),
                 qPrintable(QStringLiteral("a button stands over the neighbour at %1, %2").arg(place.x()).arg(place.y())));
    }
    // The keys are taken before the click, because a click that reached a remove button would
    // destroy an item. The lookups by key come before the pointers are used again, and a failed
    // QVERIFY leaves the test at once.
    const QStringList keys{left->uid(), right->uid()};
    canvas.click(click);
    // A button's call is queued, so a wrong removal would show only after the events have been
    // processed.
    QCoreApplication::processEvents();
    QVERIFY(scene->componentItem(keys.at(0)));
    QVERIFY(scene->componentItem(keys.at(1)));
    QVERIFY(right->isSelected());
    QVERIFY(!left->isSelected());
}

void TestCanvasInput::wholeSession()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 120, 80);
    WysiwygComponent *b = canvas.addBox(300, 100, 120, 80);
    WysiwygComponent *c = canvas.addBox(100, 300, 120, 80);
    const QStringList start = canvas.dumps();
    // Undoing stops at this depth and not at zero, so entries made while setting up the boxes stay
    // untouched.
    const int base = scene->undoStack()->count();

    canvas.drag(QPointF(160, 140), QPointF(200, 180), 5);                 // move A
    QCOMPARE(a->componentData()->geometry().pos, QPoint(140, 140));
    canvas.click(QPointF(360, 140));                                     // resize B
    const QPointF corner = standingPoint(b->handles().at(4));
    canvas.drag(corner, corner + QPointF(40, 20), 4);
    QCOMPARE(b->componentData()->geometry().size, QSize(160, 100));
    canvas.click(QPointF(160, 340));                                     // turn C
    canvas.key(Qt::Key_Control); // reported with the Ctrl modifier, as a real press
    const QPointF cc = c->mapToScene(c->boxRect().center());
    const QPointF handle = standingPoint(c->handles().at(4));
    // The extra 0.4 degrees must vanish in the stored rotation, which holds whole degrees.
    const double quarter = 90.4 * M_PI / 180;
    const QPointF v = handle - cc;
    canvas.drag(handle, cc + QPointF(v.x() * std::cos(quarter) - v.y() * std::sin(quarter),
                                     v.x() * std::sin(quarter) + v.y() * std::cos(quarter)),
                6, Qt::ControlModifier);
    canvas.keyRelease(Qt::Key_Control);
    QCOMPARE(c->componentData()->geometry().rot, 90);

    scene->action_selectAllComponents();                                 // align, stack
    scene->action_alignTop();
    // B is already the highest of the three, so it keeps its y of 100 while the others are brought
    // to it.
    QCOMPARE(b->componentData()->geometry().pos.y(), 100);
    // A now spans x 140 to 260, and the turned C only about 120 to 200, so x 240 hits A alone. The
    // click also reduces the selection from three to one.
    canvas.click(QPointF(240, 150));
    QVERIFY(a->isSelected());
    QCOMPARE(scene->selectedCount(), 1);
    scene->action_toFrontZindex();
    QCOMPARE(a->componentData()->geometry().z, scene->maxZ());

    b->setSelected(true);                                                // cut, paste, duplicate
    c->setSelected(true);
    a->setSelected(false);
    // Cutting removes the items of b and c, so their keys are kept here and the two pointers are
    // not used again.
    const QStringList cutKeys = { b->uid(), c->uid() };
    scene->editAction(QStringLiteral("cut"))->trigger();
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Cut (2) elements"));
    QCOMPARE(scene->componentItems().size(), 1);
    scene->editAction(QStringLiteral("paste"))->trigger();
    QCOMPARE(scene->componentItems().size(), 3);
    QCOMPARE(scene->selectedCount(), 2);
    QVERIFY(scene->undoStack()->undoText().endsWith(QStringLiteral("(2)")));
    // The pasted pair is still selected, so duplicating works on those two and gives five. The new
    // pair is then moved and deleted by the keys, which leaves three.
    scene->editAction(QStringLiteral("duplicate"))->trigger();
    QCOMPARE(scene->componentItems().size(), 5);
    for (int i = 0; i < 3; ++i)
        canvas.key(Qt::Key_Right);                                       // one merged move
    canvas.key(Qt::Key_Backspace);                                       // and deleted
    QCOMPARE(scene->componentItems().size(), 3);

    const QStringList edited = canvas.dumps();
    QVERIFY(edited != start);
    // Undoing lowers the index while the count stays, so it is the index that ends the loop.
    while (scene->undoStack()->count() > base && scene->undoStack()->index() > base)
        scene->undo();
    QCOMPARE(canvas.dumps(), start);
    // The cut components must come back under their old uids, not as new ones.
    for (const QString &key : cutKeys)
        QVERIFY(scene->componentItem(key));
    // Redoing everything and undoing it once more checks that the entries still work on components
    // that undo and redo have created anew.
    while (scene->undoStack()->canRedo())
        scene->redo();
    QCOMPARE(canvas.dumps().size(), edited.size());
    while (scene->undoStack()->index() > base)
        scene->undo();
    QCOMPARE(canvas.dumps(), start);
}

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included at its end; without it the test does not link.
QTEST_MAIN(TestCanvasInput)
#include "test_canvas_input.moc"
