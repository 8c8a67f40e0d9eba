/*
 * Checks four small display widgets through their public accessors: a bar scaled to a maximum, an
 * angle wheel with its spin box, a collapsible details view and a frameless wait dialog. Qt Test
 * runs the private slots one after another, and each builds its own widgets, so no state passes
 * between them. Table-driven tests fetch one row per run. The details tests share a helper that
 * builds a dialog around a view, and they wait on the event loop because the window is fitted
 * after the click has returned.
 */
#include "widgets/misc/DetailledView.h"
#include "widgets/misc/Gauge.h"
#include "widgets/misc/UIWaitDialog.h"
#include "widgets/misc/Wheel.h"

#include <QDialog>
#include <QLabel>
#include <QMovie>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

class TestMisc : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name without it: the first
    // fills the table, the second runs once for each row.
    void gaugeFill_data();
    void gaugeFill();
    void gaugeScale();
    void wheelAngles_data();
    void wheelAngles();
    void wheelValues();
    void wheelPressAtCurrentAngle();
    void wheelSpinBox();
    void detailsWithoutWidget();
    void detailsResizeTheWindow();
    void detailsLeaveResizingToTheOwner();
    void detailWidgetHiddenAtFirstShow();
    void waitDialog();
};

void TestMisc::gaugeFill_data()
{
    QTest::addColumn<quint64>("max");
    QTest::addColumn<quint64>("value");
    QTest::addColumn<int>("width");
    // The width is the background's 200 px times value / max: 200 * 250 / 1000 = 50.
    QTest::newRow("quarter") << quint64(1000) << quint64(250) << 50;
    // A value above the maximum runs past the background instead of stopping at it: 200 * 1500 /
    // 1000 = 300.
    QTest::newRow("over full") << quint64(1000) << quint64(1500) << 300;
    // A maximum of zero has no ratio to show, so the bar must be empty rather than divide by zero.
    QTest::newRow("no maximum") << quint64(0) << quint64(500) << 0;
    QTest::newRow("huge") << quint64(1) << quint64(1) << 200;
    // The overflow is capped at twice the background, 2 * 200 = 400, however large the ratio gets.
    QTest::newRow("largest value over a small maximum") << quint64(1) << ~quint64(0) << 400;
    // Multiplying before dividing would overflow 64 bits here; the ratio is still exactly one, so
    // the bar is full.
    QTest::newRow("largest value and maximum") << ~quint64(0) << ~quint64(0) << 200;
    // 2^32 has all its low 32 bits clear, so a value cut down to int would read as 0 and draw
    // nothing instead of the capped 400.
    QTest::newRow("beyond the int range") << quint64(1000) << (quint64(1) << 32) << 400;
}

void TestMisc::gaugeFill()
{
    QFETCH(quint64, max);
    QFETCH(quint64, value);
    QFETCH(int, width);
    Gauge gauge;
    gauge.resize(200, 40);
    gauge.show();
    gauge.setMax(max);
    gauge.setValue(value);
    QCOMPARE(gauge.background()->width(), 200);
    QCOMPARE(gauge.foreground()->width(), width);
    QCOMPARE(gauge.foreground()->height(), gauge.background()->height());
}

void TestMisc::gaugeScale()
{
    Gauge gauge;
    gauge.setMax(4096);
    // The scale texts depend on the maximum alone: this one is kept to show that a later setValue
    // leaves it as it was.
    const QString middle = gauge.scaleLabel(1)->text();
    QVERIFY(!middle.isEmpty());
    QVERIFY(gauge.scaleLabel(2)->text() != middle);
    gauge.setValue(100);
    QCOMPARE(gauge.scaleLabel(1)->text(), middle);
    gauge.setLabelsVisible(false);
    QVERIFY(gauge.scaleLabel(0)->isHidden());
}

void TestMisc::wheelAngles_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("angle");
    // A 30 x 30 wheel: square (1, 1, 28, 28), centre (15, 15).
    QTest::newRow("right") << QPoint(28, 15) << 0;
    // Angles grow clockwise from the right, because y points down on screen: straight below the
    // centre is 90, not 270.
    QTest::newRow("down") << QPoint(15, 28) << 90;
    QTest::newRow("left") << QPoint(2, 15) << 180;
    QTest::newRow("up") << QPoint(15, 2) << 270;
    // The centre has no direction; it has to give 0 rather than an undefined angle.
    QTest::newRow("centre") << QPoint(15, 15) << 0;
    QTest::newRow("down right") << QPoint(25, 25) << 45;
    // The offset from the centre is (10, -10), which is -45 degrees and is reported in the range
    // from 0 as 315.
    QTest::newRow("up right") << QPoint(25, 5) << 315;
}

void TestMisc::wheelAngles()
{
    QFETCH(QPoint, point);
    QFETCH(int, angle);
    Wheel wheel;
    wheel.resize(30, 30);
    QCOMPARE(wheel.wheelRect(), QRectF(1, 1, 28, 28));
    QCOMPARE(wheel.angleAt(point), angle);
}

void TestMisc::wheelValues()
{
    Wheel wheel;
    QSignalSpy spy(&wheel, &Wheel::valueChanged);
    // Values wrap into one turn: -90 + 360 = 270, and below 725 - 2 * 360 = 5.
    wheel.setValue(-90);
    QCOMPARE(wheel.value(), 270);
    wheel.setValue(725);
    QCOMPARE(wheel.value(), 5);
    // Setting the value from code is silent on the wheel; the tests that use the mouse show when
    // it does report.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(wheel.sizeHint(), QSize(30, 30));
    wheel.resize(30, 30);
    wheel.setValue(90);
    QCOMPARE(wheel.anchorCenter(), QPointF(15, 19));   // r = 14 - 10 below the centre
}

void TestMisc::wheelPressAtCurrentAngle()
{
    Wheel wheel;
    wheel.resize(30, 30);
    wheel.show();
    QSignalSpy spy(&wheel, &Wheel::valueChanged);
    QTest::mousePress(&wheel, Qt::LeftButton, {}, QPoint(28, 15));   // angle 0, the current one
    QCOMPARE(spy.count(), 0);
    // The press starts a drag even though it changed nothing, so the pressed state cannot be
    // derived from a change of value.
    QVERIFY(wheel.isPressed());
    QTest::mouseMove(&wheel, QPoint(15, 28));
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, QPoint(15, 28));
    QVERIFY(!wheel.isPressed());
    QCOMPARE(wheel.value(), 90);
    // The move and the release may both report, so only a lower bound and the last reported angle
    // are fixed.
    QVERIFY(spy.count() >= 1);
    QCOMPARE(spy.last().at(0).toInt(), 90);
}

void TestMisc::wheelSpinBox()
{
    WheelSpinBox box;
    QSignalSpy spy(&box, &WheelSpinBox::valueChanged);
    QSignalSpy wheelSpy(box.wheel(), &Wheel::valueChanged);
    box.setValue(370);
    QCOMPARE(box.value(), 10);
    QCOMPARE(box.wheel()->value(), 10);
    // One call updates the spin box and the wheel, yet the pair reports once, with the wrapped
    // value 370 - 360 = 10.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toInt(), 10);
    box.setValue(10);
    QCOMPARE(spy.count(), 2);   // every call reports
    box.spinBox()->setValue(20);
    QCOMPARE(box.wheel()->value(), 20);
    QCOMPARE(spy.count(), 3);
    // The inner wheel follows the spin box silently; if it reported too, the change could come
    // back to the box a second time.
    QCOMPARE(wheelSpy.count(), 0);
    QCOMPARE(box.spinBox()->suffix(), QString("\u00b0"));
    QVERIFY(box.spinBox()->wrapping());
}

void TestMisc::detailsWithoutWidget()
{
    DetailledView view;
    view.show();
    QSignalSpy spy(&view, &DetailledView::detailledChanged);
    view.setDetailled(true);
    QVERIFY(view.isDetailled());
    QCOMPARE(view.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // Without a detail widget the state and the size policy still switch, but there is nothing to
    // show, so no change is reported.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(view.text(), QString("Details"));
    // The caption toggles like the arrow.
    QTest::mouseClick(view.label(), Qt::LeftButton);
    QVERIFY(!view.isDetailled());
    QCOMPARE(view.sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
}

// The caller owns the returned dialog. The view is a child of it through the layout, so the
// pointer handed out is only good while the dialog lives.
static QDialog *dialogWithDetails(DetailledView **viewOut)
{
    auto *dialog = new QDialog;
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel("Copying files"));
    auto *view = new DetailledView;
    auto *detail = new QTextEdit;
    // The minimum height makes the dialog's minimum size hint depend on whether the details are
    // shown.
    detail->setMinimumHeight(120);
    view->setDetailWidget(detail);
    layout->addWidget(view);
    *viewOut = view;
    return dialog;
}

void TestMisc::detailsResizeTheWindow()
{
    DetailledView *view = nullptr;
    std::unique_ptr<QDialog> dialog(dialogWithDetails(&view));
    dialog->resize(300, 100);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QSignalSpy changed(view, &DetailledView::detailledChanged);
    const int width = dialog->width();
    view->button()->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toBool(), true);
    QVERIFY(view->detailWidget()->isVisible());
    // The window is fitted from the event loop, so the height is polled: the minimum hint with the
    // details shown, plus 15. The width the user had must survive.
    QTRY_COMPARE(dialog->height(), dialog->minimumSizeHint().height() + 15);
    QCOMPARE(dialog->width(), width);
}

void TestMisc::detailsLeaveResizingToTheOwner()
{
    DetailledView *view = nullptr;
    std::unique_ptr<QDialog> dialog(dialogWithDetails(&view));
    view->setResizeWindow(false);
    dialog->resize(300, 100);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::qWait(20);   // the first show fits the window once too
    QSignalSpy requested(view, &DetailledView::updateGeometryRequested);
    const QSize size = dialog->size();
    view->button()->click();
    QCOMPARE(requested.count(), 0);   // from the event loop, not at once
    QTRY_COMPARE(requested.count(), 1);
    // One more turn of the event loop shows that a single click does not lead to a second request.
    QTest::qWait(20);
    QCOMPARE(requested.count(), 1);
    // With resizing turned off the view only asks; the dialog keeps its size until its owner acts
    // on the request.
    QCOMPARE(dialog->size(), size);
}

void TestMisc::detailWidgetHiddenAtFirstShow()
{
    DetailledView *view = nullptr;
    std::unique_ptr<QDialog> dialog(dialogWithDetails(&view));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(view->detailWidget()->isHidden());
    // A QPointer turns null when its object is destroyed, which shows below that the dialog takes
    // the detail widget down with it.
    QPointer<QWidget> detail = view->detailWidget();
    dialog.reset();
    QVERIFY(!detail);
}

void TestMisc::waitDialog()
{
    UIWaitDialog empty;
    QCOMPARE(empty.textLabel()->text(), QString());
    QVERIFY(!empty.movieLabel()->movie());
    QVERIFY(empty.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(empty.windowModality(), Qt::ApplicationModal);
    QCOMPARE(empty.size(), QSize(261, 54));

    UIWaitDialog dialog("Loading project...");
    QCOMPARE(dialog.textLabel()->text(), QString("Loading project..."));
    dialog.setDefaultMovie();
    QMovie *movie = dialog.defaultMovie();
    // A second call has to reuse the movie of the first: same pointer, and still a single QMovie
    // among the dialog's children.
    dialog.setDefaultMovie();
    QCOMPARE(dialog.defaultMovie(), movie);
    QCOMPARE(dialog.findChildren<QMovie *>().size(), 1);
    QCOMPARE(dialog.movieLabel()->movie(), movie);
    QVERIFY(movie->isValid());
    QCOMPARE(movie->frameCount(), 8);
    QCOMPARE(movie->currentImage().size(), QSize(30, 30));
}

QTEST_MAIN(TestMisc)
#include "test_misc.moc"
