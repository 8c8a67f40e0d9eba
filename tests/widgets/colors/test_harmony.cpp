/*
 * Checks the colour harmony functions and the wheel widget built on them. mapWheelAngle() is
 * tested as a pure function in both directions, computeHarmony() by rule number and base colour,
 * and the widget through a simulated click and grabbed pixels. Colours are compared with small
 * tolerances where they have passed through HSV or CMYK, since those conversions round.
 */
#include "widgets/colors/Harmony.h"
#include "widgets/colors/HarmonyCircleWidget.h"

#include <QSignalSpy>
#include <QtTest>

class TestHarmony : public QObject
{
    Q_OBJECT

private slots:
    void wheelScale_data();
    void wheelScale();
    void analogousRed();
    void shadesRaiseTheBlack();
    void rulesWithoutColours();
    void pickingClampsToTheRim();
    void disabledWheelIsGrey();
};

void TestHarmony::wheelScale_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<double>("degrees");
    // Angles go in as fractions of a turn, while the expected value is in degrees: 0.5 is 180
    // degrees and maps to 137.
    QTest::newRow("anchor 180") << 0.5 << false << 137.0;
    // 0.3 of a turn is 108 degrees, two fifths of the way from 90 to 135, so the result is
    // interpolated.
    QTest::newRow("between 90 and 135") << 0.3 << false << 56.2;
    QTest::newRow("anchor 270") << 0.75 << false << 235.0;
    QTest::newRow("full turn") << 1.0 << false << 0.0;
    // Input outside 0 to 1 gives 0 and is not wrapped around; 1.7 is not treated as 0.7.
    QTest::newRow("above a turn") << 1.7 << false << 0.0;
    QTest::newRow("negative") << -1.0 << false << 0.0;
    QTest::newRow("negative inverse") << -1.0 << true << 0.0;
    // 0.1249 * 360 = 44.964, which rounds to 45 and must give that anchor's value exactly.
    QTest::newRow("rounds onto an anchor") << 0.1249 << false << 21.0;
    QTest::newRow("hue 60") << 60.0 / 360 << true << 115.4348;
    QTest::newRow("hue 120") << 120.0 / 360 << true << 168.5821;
    QTest::newRow("hue 240") << 240.0 / 360 << true << 275.3571;
}

void TestHarmony::wheelScale()
{
    QFETCH(double, x);
    QFETCH(bool, inverse);
    QFETCH(double, degrees);
    QVERIFY(qAbs(mapWheelAngle(x, inverse) * 360 - degrees) < 1e-3);
}

void TestHarmony::analogousRed()
{
    const QColor red = QColor::fromRgbF(1, 0, 0);
    const ColorPalette palette = computeHarmony(1, red, 0.5);
    QCOMPARE(palette.colors().size(), 5);
    // Compared through rgba(), because QColor's == also compares the colour model and a CMYK red
    // would differ from an RGB one.
    QCOMPARE(palette.colors().at(2).rgba(), red.rgba());   // set again through CMYK, same colour
    // Position 2 is the base colour; its -1 is a filler that the loop skips.
    const double hues[] = { 251.8, 293.6, -1, 16.8, 36.6 };
    for (int i : { 0, 1, 3, 4 }) {
        const QColor c = palette.colors().at(i);
        QVERIFY2(qAbs(c.hsvHueF() * 360 - hues[i]) < 0.2, qPrintable(QString::number(c.hsvHueF() * 360)));
        QVERIFY(qAbs(c.hsvSaturationF() - 1) < 0.01);
        QVERIFY(qAbs(c.valueF() - 1) < 0.01);
    }
}

void TestHarmony::shadesRaiseTheBlack()
{
    QColor base;
    base.setHsvF(0.3f, 0.8f, 0.5f);
    // In HSV terms black is 1 minus the value, so a value of 0.5 gives about 0.5.
    const double K = base.blackF();
    QVERIFY(qAbs(K - 0.5) < 0.01);
    const ColorPalette palette = computeHarmony(7, base, 0);
    QCOMPARE(palette.colors().size(), 5);
    QCOMPARE(palette.colors().at(2), base);
    const double values[] = { 0.5, 0.75, -1, 0.25, 0.9 };
    for (int i : { 0, 1, 3, 4 }) {
        QColor shade;
        shade.setHsvF(base.hsvHueF(), base.hsvSaturationF(), float(values[i]));
        const QColor c = palette.colors().at(i);
        // The black of the base is added to that of the shade. For value 0.75 this is 0.25 + 0.5 =
        // 0.75; for 0.25 it would be 1.25, so that shade stays unchanged. For 0.5 the sum is about
        // 1 and rounding decides, which is why the test computes the condition.
        if (shade.blackF() + K > 1)
            QCOMPARE(c.rgb(), shade.rgb());   // refused: stays as it was
        else
            QVERIFY(qAbs(c.blackF() - (shade.blackF() + K)) < 0.01);
    }
}

void TestHarmony::rulesWithoutColours()
{
    // Rules 4 and 8 give an empty palette, so callers cannot count on a first colour.
    QCOMPARE(computeHarmony(4, Qt::red, 0.5).colors().size(), 0);
    QCOMPARE(computeHarmony(8, Qt::red, 0.5).colors().size(), 0);
    for (int rule : { 2, 3, 5, 6 })
        QCOMPARE(computeHarmony(rule, QColor(200, 60, 40), 0.3).colors().size(), 5);
    QColor dark;
    dark.setHsvF(0.1f, 1.0f, 0.6f);
    const ColorPalette alone = computeHarmony(0, dark, 0);
    QCOMPARE(alone.colors().size(), 1);
    QVERIFY(alone.colors().first().blackF() > dark.blackF());   // position 0 gets the black too
}

void TestHarmony::pickingClampsToTheRim()
{
    HarmonyCircleWidget wheel;
    wheel.resize(200, 200);
    wheel.show();
    QCOMPARE(wheel.radius(), 90.0);
    QSignalSpy spy(&wheel, &HarmonyCircleWidget::colorChanged);
    // With a radius of 90 in a 200 pixel widget, x 199 is beyond the rim; the click still counts
    // and is pulled back to full saturation at angle 0.
    QTest::mouseClick(&wheel, Qt::LeftButton, {}, QPoint(199, qRound(wheel.center().y())));
    QCOMPARE(spy.count(), 1);
    const QColor picked = spy.last().at(0).value<QColor>();
    QCOMPARE(picked, wheelColor(0, 1));
    // The marker of the picked colour lies on the rim to the right.
    QVERIFY(qAbs(wheel.markerPoint(picked).x() - (wheel.center().x() + 90)) < 0.01);
}

void TestHarmony::disabledWheelIsGrey()
{
    HarmonyCircleWidget wheel;
    wheel.resize(200, 200);
    wheel.setDarkness(0.5);
    wheel.setEnabled(false);
    wheel.show();
    const QImage image = wheel.grab().toImage();
    // The three points lie in different directions from the centre, where an enabled wheel would
    // show different hues.
    for (const QPoint p : { QPoint(150, 100), QPoint(100, 150), QPoint(60, 80) }) {
        const QColor c = image.pixelColor(p);
        QCOMPARE(c.red(), c.green());
        QCOMPARE(c.green(), c.blue());
        QVERIFY(c.red() > 100);   // no veil
    }
    // Enabling again brings the colours back: at least two channels must differ.
    wheel.setEnabled(true);
    const QColor veiled = wheel.grab().toImage().pixelColor(150, 100);
    QVERIFY(veiled.red() != veiled.green() || veiled.green() != veiled.blue());
}

QTEST_MAIN(TestHarmony)
#include "test_harmony.moc"
