/*
 * Checks the gradient record and its picker, in which two handles on a small square scene stand
 * for the end points. The record keeps the points as percentages, while the handles sit on whole
 * pixels, so much of the work here is to show that rounding does not leak back into the value.
 * Values go in through setXmlValue() and come back through valueXmlChanged(), with changed()
 * beside it. The pixel numbers rest on the fixed size given in boundPicker().
 */
#include "model/gradient/QvGradient.h"
#include "model/color/ColorPalette.h"
#include "widgets/gradient/GradiantEditorWidget.h"
#include "widgets/gradient/GradientEditorScene.h"
#include "widgets/gradient/GradientHandleItem.h"
#include "widgets/gradient/PickerGradientWidget.h"
#include "widgets/pickers/PickerColorWidget.h"

#include <QCheckBox>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QtTest>

class TestGradient : public QObject
{
    Q_OBJECT

private slots:
    void recordText();
    void defaultPicker();
    void emptyValueChangesNothing();
    void valueReadsBackUnchanged_data();
    void valueReadsBackUnchanged();
    void movedHandleReadsBackWhereItStands();
    void handlesStayInside();
    void uncheckingReportsOnce();
    void secondColourReportsLikeTheFirst();
    void dragReportsEveryMove();
    void unresolvedColourShowsTransparent();

private:
    // A bound picker whose smaller side is 100: a 65 x 65 editor, W = H = 61.
    static std::unique_ptr<PickerGradientWidget> boundPicker()
    {
        auto picker = std::make_unique<PickerGradientWidget>();
        // The size fixes the numbers used below: 100 gives an editor of 65, a scene of 63 and a
        // range W of 61 for the handle centres.
        picker->resize(160, 100);
        picker->bindValue(nullptr, nullptr, nullptr, nullptr);
        return picker;
    }
    // The root element is called "dump"; fromXml() has to be given the same name to read the text
    // back.
    static QString text(const QvGradient &g) { return QvGradient(g).toXml("dump", true); }
};

void TestGradient::recordText()
{
    QvGradient g;
    g.col1.setColor(QColor(0x11, 0x22, 0x33));
    // Written as "@2-4:40" below: colour number 2, the value 4 of QPalette::Dark, then 40.
    g.col2.setDynamicColor(2, QPalette::Dark, 40);
    g.has_gradient = true;
    const QString xml = text(g);
    const QStringList lines = xml.split('\n', Qt::SkipEmptyParts);
    QVERIFY(lines.value(0).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
    QCOMPARE(lines.value(1), QString("<dump>"));
    // The points were not set, so these are the defaults of a new gradient.
    QCOMPARE(lines.value(2), QString("  <pt1 x=\"30\" y=\"50\"/>"));
    QCOMPARE(lines.value(3), QString("  <pt2 x=\"70\" y=\"50\"/>"));
    QCOMPARE(lines.value(4), QString("  <col1>"));
    // A fixed colour is written as its hexadecimal digits without a leading "#".
    QCOMPARE(lines.value(5), QString("    <col val=\"112233\"/>"));
    QCOMPARE(lines.value(6), QString("  </col1>"));
    QCOMPARE(lines.value(8), QString("    <col val=\"@2-4:40\"/>"));
    QCOMPARE(lines.value(10), QString("  <has_gradient val=\"true\"/>"));
    QCOMPARE(lines.value(11), QString("</dump>"));
    // The comparison covers the whole record, so the dynamic colour has to survive the text as
    // such and not as a resolved fixed colour.
    QvGradient back;
    QVERIFY(back.fromXml(xml, "dump"));
    QVERIFY(back == g);
}

void TestGradient::defaultPicker()
{
    auto picker = boundPicker();
    QCOMPARE(picker->editor()->size(), QSize(65, 65));
    GradientEditorScene *scene = picker->editor()->editorScene();
    QCOMPARE(scene->sceneRect(), QRectF(0, 0, 63, 63));
    // 30 percent gives a centre of 61 * 0.3 + 0.5 = 18.8. The handle's position is 7.5 less, 11.3,
    // and rounds to 11, which puts the centre at 18.5. Vertically 31 - 7.5 = 23.5 rounds up to 24.
    QCOMPARE(scene->handle1()->pos(), QPointF(11, 24));
    QCOMPARE(scene->handle1()->center(), QPointF(18.5, 31.5));
    QCOMPARE(scene->handle2()->center(), QPointF(43.5, 31.5));   // 61 * 0.7 + 0.5 = 43.2 -> 43.5
    QVERIFY(!picker->gradientChecked());
    // The picker is not shown, so isVisible() would be false for its children in either state;
    // isHidden() tells whether they were hidden explicitly.
    QVERIFY(picker->editor()->isHidden());
    QVERIFY(picker->color2Picker()->isHidden());
    QVERIFY(!picker->color1Picker()->isHidden());
    QCOMPARE(picker->text(), QString("Has gradient"));
    // The stored points keep their exact percentages although the handles were rounded to whole
    // pixels.
    QCOMPARE(picker->gradient()->pt1, QPointF(30, 50));
    QCOMPARE(picker->gradient()->pt2, QPointF(70, 50));
}

void TestGradient::emptyValueChangesNothing()
{
    auto picker = boundPicker();
    QvGradient g;
    g.has_gradient = true;
    g.pt1 = QPointF(10, 20);
    picker->setXmlValue(text(g));
    const QString before = picker->xmlValue();
    const QPointF handle = picker->editor()->editorScene()->handle1()->pos();
    // Created after the first value is set, so it counts signals from the empty value alone.
    QSignalSpy changed(picker.get(), &PickerGradientWidget::changed);
    picker->setXmlValue(QString());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(picker->xmlValue(), before);
    QCOMPARE(picker->editor()->editorScene()->handle1()->pos(), handle);
    QVERIFY(picker->gradientChecked());
    // A text that is no gradient leaves it as it was too.
    picker->setXmlValue("<other/>");
    QCOMPARE(picker->xmlValue(), before);
}

void TestGradient::valueReadsBackUnchanged_data()
{
    QTest::addColumn<QPointF>("pt1");
    QTest::addColumn<QPointF>("pt2");
    QTest::newRow("defaults") << QPointF(30, 50) << QPointF(70, 50);
    QTest::newRow("corners") << QPointF(0, 0) << QPointF(100, 100);
    // 29 percent gives a centre of 18.19 and a handle position of 10.69, rounded to 11: the same
    // pixel as 30 percent. The percentage therefore cannot be recovered from the handle and has to
    // be kept.
    QTest::newRow("odd percentages") << QPointF(29, 71) << QPointF(83, 17);
    QTest::newRow("fractions from a file") << QPointF(33.5, 12.25) << QPointF(66.6667, 99.9);
}

// Set and read back through the picker as the properties manager does: the
// value that comes back is the one given, however often it goes round.
void TestGradient::valueReadsBackUnchanged()
{
    QFETCH(QPointF, pt1);
    QFETCH(QPointF, pt2);
    auto picker = boundPicker();
    QvGradient g;
    g.pt1 = pt1;
    g.pt2 = pt2;
    g.has_gradient = true;
    QSignalSpy reported(picker.get(), &PickerGradientWidget::valueXmlChanged);
    QString value = text(g);
    // Each round feeds the reported text back in, so a small rounding error would add up and show.
    // Setting a value has to report it, or the spy would have no last entry.
    for (int trip = 0; trip < 5; ++trip) {
        picker->setXmlValue(value);
        value = reported.last().at(0).toString();
    }
    QvGradient back;
    QVERIFY(back.fromXml(value, "dump"));
    QCOMPARE(back.pt1, pt1);
    QCOMPARE(back.pt2, pt2);
}

// Here the handle is the source: its place is turned into percentages and back, and neither the
// handle nor the percentages may shift on the way.
void TestGradient::movedHandleReadsBackWhereItStands()
{
    auto picker = boundPicker();
    GradientEditorScene *scene = picker->editor()->editorScene();
    // Handle positions run from -7 to 53, for centres from 0.5 to 60.5. The loop covers them all
    // and goes a little past both ends, where the handle is held back.
    for (int x = -8; x <= 56; ++x) {
        scene->handle1()->setPos(x, 5);
        const QPointF centre = scene->handle1()->center();
        QvGradient g = *picker->gradient();
        // Writes the place of the handles into the copy; the picker's own gradient stays as it is.
        scene->getGradient(&g);
        QVERIFY(g.pt1.x() >= 0 && g.pt1.x() <= 100);
        scene->setGradient(&g);
        QCOMPARE(scene->handle1()->center(), centre);
        QvGradient again = g;
        scene->getGradient(&again);
        QCOMPARE(again.pt1, g.pt1);
    }
}

void TestGradient::handlesStayInside()
{
    auto picker = boundPicker();
    GradientHandleItem *handle = picker->editor()->editorScene()->handle1();
    handle->setPos(-500, -500);
    // The limit applies to the centre, so the handle's own position may be negative: 0.5 - 7.5 =
    // -7.
    QCOMPARE(handle->center(), QPointF(0.5, 0.5));
    handle->setPos(500, 500);
    QCOMPARE(handle->center(), QPointF(60.5, 60.5));   // W - 0.5
    handle->setPos(20.4, 20.6);
    // Positions round to the nearest whole pixel: 20.4 to 20 and 20.6 to 21.
    QCOMPARE(handle->pos(), QPointF(20, 21));
}

void TestGradient::uncheckingReportsOnce()
{
    auto picker = boundPicker();
    QvGradient g;
    g.has_gradient = true;
    picker->setXmlValue(text(g));
    QVERIFY(!picker->editor()->isHidden());
    // Both spies start after the value is set, so they count the click alone.
    QSignalSpy changed(picker.get(), &PickerGradientWidget::changed);
    QSignalSpy value(picker.get(), &PickerGradientWidget::valueXmlChanged);
    // One click changes the flag and hides two widgets, yet must give a single report on each
    // signal.
    picker->checkBox()->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(value.count(), 1);
    QVERIFY(value.last().at(0).toString().contains("<has_gradient val=\"false\"/>"));
    QVERIFY(picker->editor()->isHidden());
    QVERIFY(picker->color2Picker()->isHidden());
    QVERIFY(!picker->gradient()->has_gradient);
}

void TestGradient::secondColourReportsLikeTheFirst()
{
    auto picker = boundPicker();
    for (PickerColorWidget *colour : { picker->color1Picker(), picker->color2Picker() }) {
        // New spies for each colour, so both passes expect a count of one.
        QSignalSpy changed(picker.get(), &PickerGradientWidget::changed);
        QSignalSpy value(picker.get(), &PickerGradientWidget::valueXmlChanged);
        colour->setColor(QColor(200, 10, 10));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(value.count(), 1);
        // 200, 10, 10 in hexadecimal is c8, 0a, 0a.
        QVERIFY(value.last().at(0).toString().contains("<col val=\"c80a0a\"/>"));
    }
    GradientEditorScene *scene = picker->editor()->editorScene();
    // The text already holds c80a0a from the first colour, so it is the second handle's colour
    // that proves the second picker had its effect.
    QCOMPARE(scene->handle2()->color(), QColor(200, 10, 10));
}

// A move with the left button held counts as part of a drag and is reported wherever the mouse is;
// the same move without a button is not. The events go straight to the scene, so the counts can be
// read at once.
void TestGradient::dragReportsEveryMove()
{
    auto picker = boundPicker();
    QSignalSpy changed(picker.get(), &PickerGradientWidget::changed);
    GradientEditorScene *scene = picker->editor()->editorScene();
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setScenePos(QPointF(60, 2));   // no handle there
    move.setButtons(Qt::LeftButton);
    QCoreApplication::sendEvent(scene, &move);
    QCOMPARE(changed.count(), 1);
    QGraphicsSceneMouseEvent hover(QEvent::GraphicsSceneMouseMove);
    hover.setScenePos(QPointF(60, 2));
    QCoreApplication::sendEvent(scene, &hover);
    QCOMPARE(changed.count(), 1);
}

void TestGradient::unresolvedColourShowsTransparent()
{
    GradientHandleItem handle(nullptr);
    handle.setColor(TmsrlColor());
    // The result is black with alpha 0, a valid colour and so not equal to the invalid QColor().
    QCOMPARE(handle.color(), QColor(0, 0, 0, 0));
}

QTEST_MAIN(TestGradient)
#include "test_gradient.moc"
