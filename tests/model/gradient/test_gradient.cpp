/*
 * Checks a two-colour gradient in the forms it takes: end points in pixels, JS object and string,
 * canvas arguments, CSS colour, brush, painted image, stored XML and generated page data. Its
 * points are in percent of a box, and has_gradient decides whether the points and the second
 * colour count. Tables pair gradients and boxes with the expected result, while other tests read a
 * stored gradient back or hand the output to node and xmllint. The last test feeds in coordinates
 * far beyond 32 bits and checks that the written ones stay within them.
 */
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/color/ColorPalette.h"
#include "model/gradient/QvGradient.h"
#include "TestTools.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The gradient is on unless the caller says otherwise, unlike a default QvGradient, which has it
// off and both colours transparent black.
QvGradient gradient(QPointF a, QPointF b, QColor c1 = Qt::red, QColor c2 = Qt::blue,
                    bool on = true)
{
    QvGradient g;
    g.pt1 = a;
    g.pt2 = b;
    g.col1.setColor(c1);
    g.col2.setColor(c2);
    g.has_gradient = on;
    return g;
}

} // namespace

class TestGradient : public QObject
{
    Q_OBJECT
private slots:
    void endPoints_data();
    void endPoints();
    void defaultJsObjectIsReadByNode();
    void textForms_data();
    void textForms();
    void equality_data();
    void equality();
    void validity();
    void brushOpacityTruncates();
    void centreColourAndPainting();
    void storedAndGeneratedForms();
    void farPointsStayInTheWrittenRange_data();
    void farPointsStayInTheWrittenRange();
};

void TestGradient::endPoints_data()
{
    QTest::addColumn<QvGradient>("g");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    // The default points are (30, 50) and (70, 50): 30 % and 70 % of 200 are 60 and 140, and half
    // of 100 is 50.
    QTest::newRow("horizontal") << QvGradient() << QSizeF(200, 100) << QPointF(60, 50)
                                << QPointF(140, 50);
    QTest::newRow("vertical") << gradient({ 50, 10 }, { 50, 90 }) << QSizeF(200, 100)
                              << QPointF(100, 10) << QPointF(100, 90);
    QTest::newRow("diagonal, square") << gradient({ 0, 0 }, { 100, 100 }) << QSizeF(100, 100)
                                      << QPointF(0, 0) << QPointF(100, 100);
    // Scaling the points alone would give (0, 0) and (200, 100). The axis is turned instead, so
    // that the lines of equal colour stretch with the box: it runs by (80, 160), at right angles
    // to the line from (200, 0) to (0, 100), which keeps the middle colour. The corners (0, 0) and
    // (200, 100) still get the pure end colours, though the end points lie outside the box.
    QTest::newRow("diagonal, stretched") << gradient({ 0, 0 }, { 100, 100 }) << QSizeF(200, 100)
                                         << QPointF(60, -30) << QPointF(140, 130);
    // Without a width x falls to 0 and y is simply scaled.
    QTest::newRow("slanted, flat box") << gradient({ 0, 0 }, { 100, 100 }) << QSizeF(0, 100)
                                       << QPointF(0, 0) << QPointF(0, 100);
}

void TestGradient::endPoints()
{
    QFETCH(QvGradient, g);
    QFETCH(QSizeF, box);
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    const QPair<QPointF, QPointF> points = g.endPoints(box);
    // The tolerance is absolute because some expected coordinates are 0, where a relative one
    // would allow nothing.
    QVERIFY2(qAbs(points.first.x() - p1.x()) < 1e-9 && qAbs(points.first.y() - p1.y()) < 1e-9,
             qPrintable(QString("%1,%2").arg(points.first.x()).arg(points.first.y())));
    QVERIFY2(qAbs(points.second.x() - p2.x()) < 1e-9 && qAbs(points.second.y() - p2.y()) < 1e-9,
             qPrintable(QString("%1,%2").arg(points.second.x()).arg(points.second.y())));
}

void TestGradient::defaultJsObjectIsReadByNode()
{
    const QString js = QvGradient().toJsObject();
    // Compared before node is asked for, so this check does not depend on the tool.
    QCOMPARE(js, QStringLiteral("{pt1:{x:30,y:50},pt2:{x:70,y:50},col1:'rgba(0,0,0,0)',"
                                "col2:'rgba(0,0,0,0)',has_gradient:false}"));
    REQUIRE_TOOL("node");
    // Chosen for rounding: 33.333333 is written with six significant digits as 33.3333, and the
    // opacity 128 / 255 = 0.50196 as 0.5. The opaque blue takes the # form, the translucent red
    // rgba().
    QvGradient g = gradient({ 33.333333, 0 }, { 100, 12.5 }, QColor(255, 0, 0, 128));
    // Node evaluates the text as JavaScript and prints strict JSON. QJsonDocument could not read
    // the object itself, with its bare keys and single quotes.
    const TestTools::RunResult run = TestTools::run(
        "node", { "-e", "process.stdout.write(JSON.stringify(" + g.toJsObject() + "))" });
    QCOMPARE(run.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(o.value("pt1").toObject().value("x").toDouble(), 33.3333);
    QCOMPARE(o.value("pt2").toObject().value("y").toDouble(), 12.5);
    QCOMPARE(o.value("col1").toString(), QStringLiteral("rgba(255,0,0,0.5)"));
    QCOMPARE(o.value("col2").toString(), QStringLiteral("#0000ff"));
    QCOMPARE(o.value("has_gradient").toBool(), true);
}

void TestGradient::textForms_data()
{
    QTest::addColumn<QvGradient>("g");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QString>("jsString");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("canvas");
    QTest::addColumn<QColor>("centre");
    // The centre colour is the painted pixel (5, 5) of a 10 x 10 fill, whose
    // middle lies at 5.5: 55 % of the way along a horizontal axis over the box.
    const QColor purple55(115, 0, 140);
    // The factor scales the opacity in the canvas form: 0.5 turns #ff0000 into rgba(255,0,0,0.5).
    // The JS string takes no factor and keeps the colour.
    QTest::newRow("plain ignores size and second colour")
        << gradient({ 0, 0 }, { 100, 100 }, Qt::red, Qt::blue, false) << QSize(200, 100)
        << "'#ff0000'" << 0.5 << "rgba(255,0,0,0.5)" << QColor(Qt::red);
    // The same turned axis as in endPoints_data. The centre does not depend on the box: on the
    // square fill, pixel (5, 5) lies 55 % along the diagonal too, so red is 0.45 * 255 = 114.75,
    // about 115, and blue 140.25, about 140.
    QTest::newRow("diagonal on a stretched box")
        << gradient({ 0, 0 }, { 100, 100 }) << QSize(200, 100)
        << "'(60;-30;140;130;#ff0000;#0000ff)'" << 1.0 << "(60;-30;140;130;#ff0000;#0000ff)"
        << purple55;
    // 25 % and 75 % of 10 are 2.5 and 7.5, written as 3 and 8. The centre is still reckoned from
    // the unrounded points.
    QTest::newRow("halves round up") << gradient({ 25, 50 }, { 75, 50 }) << QSize(10, 10)
                                     << "'(3;5;8;5;#ff0000;#0000ff)'" << 0.5
                                     << "(3;5;8;5;rgba(255,0,0,0.5);rgba(0,0,255,0.5))"
                                     << QColor(102, 0, 153); // 60 % from 2.5 to 7.5
    // In the canvas form transparent black becomes transparent red, so the fade stays pure red
    // instead of passing through dark shades: the centre has red 255 and alpha 0.55 * 255, about
    // 140. The JS string keeps the colour as it was set.
    QTest::newRow("transparent first colour takes the second's")
        << gradient({ 0, 50 }, { 100, 50 }, QColor(0, 0, 0, 0), Qt::red) << QSize(100, 10)
        << "'(0;5;100;5;rgba(0,0,0,0);#ff0000)'" << 1.0 << "(0;5;100;5;rgba(255,0,0,0);#ff0000)"
        << QColor(255, 0, 0, 140);
}

void TestGradient::textForms()
{
    QFETCH(QvGradient, g);
    QFETCH(QSize, box);
    QFETCH(QString, jsString);
    QFETCH(double, factor);
    QFETCH(QString, canvas);
    QFETCH(QColor, centre);
    QCOMPARE(g.toJsString(box), jsString);
    QCOMPARE(g.toCanvasArguments(box, factor), canvas);
    // The centre of a gradient comes from painting it: compare channel by channel.
    const QColor found = g.centreColor(ColorPalette());
    QVERIFY2(qAbs(found.red() - centre.red()) <= 3 && qAbs(found.green() - centre.green()) <= 3
                 && qAbs(found.blue() - centre.blue()) <= 3
                 && qAbs(found.alpha() - centre.alpha()) <= 3,
             qPrintable(g.toCssBackgroundColor(box)));
    // CSS gets one flat colour. With the gradient off that is col1; otherwise only the notation is
    // checked, as the exact digits depend on painting.
    if (!g.has_gradient)
        QCOMPARE(g.toCssBackgroundColor(box), QStringLiteral("background-color:#ff0000;"));
    else
        QVERIFY(g.toCssBackgroundColor(box).startsWith(
            QStringLiteral("background-color:") + (centre.alpha() < 255 ? "rgba(" : "#")));
}

void TestGradient::equality_data()
{
    QTest::addColumn<QvGradient>("a");
    QTest::addColumn<QvGradient>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << QvGradient() << QvGradient() << true;
    // 1e-13 on 50 is a relative difference of 2e-15, well inside the limit; the 0.001 of the next
    // row is 2e-5.
    QTest::newRow("within 1e-12 relative")
        << gradient({ 50, 20 }, { 70, 50 }) << gradient({ 50 + 1e-13, 20 }, { 70, 50 }) << true;
    QTest::newRow("beyond") << gradient({ 50, 20 }, { 70, 50 }) << gradient({ 50.001, 20 }, { 70, 50 })
                            << false;
    // A relative tolerance shrinks with the values, so even 1e-300 is not taken for 0.
    QTest::newRow("zero equals only zero") << gradient({ 0, 20 }, { 70, 50 })
                                           << gradient({ 1e-300, 20 }, { 70, 50 }) << false;
    QTest::newRow("flag") << gradient({ 0, 20 }, { 70, 50 }, Qt::red, Qt::blue, true)
                          << gradient({ 0, 20 }, { 70, 50 }, Qt::red, Qt::blue, false) << false;
    QTest::newRow("colour") << gradient({ 0, 20 }, { 70, 50 }, Qt::red)
                            << gradient({ 0, 20 }, { 70, 50 }, Qt::green) << false;
}

void TestGradient::equality()
{
    QFETCH(QvGradient, a);
    QFETCH(QvGradient, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
}

void TestGradient::validity()
{
    QvGradient g;
    QVERIFY(g.isValid()); // transparent black is a colour
    // One usable colour is enough: the gradient turns invalid with both unset and valid again once
    // col2 alone is set.
    g.col1 = TmsrlColor();
    g.col2 = TmsrlColor();
    QVERIFY(!g.isValid());
    g.col2.setColor(Qt::red);
    QVERIFY(g.isValid());
}

void TestGradient::brushOpacityTruncates()
{
    QvGradient plain = gradient({ 0, 0 }, { 1, 1 }, Qt::red, Qt::blue, false);
    QBrush brush;
    QVERIFY(plain.toBrush(QSizeF(10, 10), 50, brush, ColorPalette()));
    QCOMPARE(brush.style(), Qt::SolidPattern);
    // Half of 255 is 127.5, and 127 shows that the alpha is cut off, not rounded.
    QCOMPARE(brush.color().alpha(), 127);

    QvGradient invalid;
    invalid.col1 = TmsrlColor();
    // The brush still holds the red of the call before. With col1 unset it must be overwritten
    // with transparent black, not left as it was.
    invalid.toBrush(QSizeF(10, 10), 100, brush, ColorPalette());
    QCOMPARE(brush.color(), QColor(0, 0, 0, 0));

    QvGradient linear = gradient({ 0, 50 }, { 100, 50 });
    QVERIFY(linear.toBrush(QSizeF(200, 10), 100, brush, ColorPalette()));
    QCOMPARE(brush.style(), Qt::LinearGradientPattern);
    // The cast is valid because the style has just been checked. The pointer belongs to the brush
    // and must not outlive it or its next change.
    const auto *g = static_cast<const QLinearGradient *>(brush.gradient());
    QCOMPARE(g->start(), QPointF(0, 5));
    QCOMPARE(g->finalStop(), QPointF(200, 5));
}

void TestGradient::centreColourAndPainting()
{
    QCOMPARE(gradient({ 0, 0 }, { 1, 1 }, Qt::green, Qt::blue, false).centreColor(ColorPalette()),
             QColor(Qt::green));

    // Painting sets the brush origin at the rectangle: its left edge is red
    // wherever the rectangle lies, and the painter is left without a brush.
    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Without an outline the columns near the edges show the fill alone.
    painter.setPen(Qt::NoPen);
    const QvGradient g = gradient({ 0, 50 }, { 100, 50 });
    // The rectangle starts at x = 50. With the brush origin left at the image's corner the axis
    // would end at 50, and the whole rectangle would come out blue.
    QVERIFY(g.paint(painter, QRect(50, 0, 50, 40), 100, 0, ColorPalette()));
    QCOMPARE(painter.brush().style(), Qt::NoBrush);
    painter.end();
    // The middle of column 51 lies 1.5 of 50 pixels in, 3 %, so red is about 247 and blue about 8;
    // column 98 mirrors it at 97 %. The limits 230 and 25 leave room for rounding.
    const QColor left = image.pixelColor(51, 20);
    const QColor right = image.pixelColor(98, 20);
    QVERIFY2(left.red() > 230 && left.blue() < 25, qPrintable(left.name()));
    QVERIFY2(right.blue() > 230 && right.red() < 25, qPrintable(right.name()));
    QCOMPARE(image.pixelColor(10, 20), QColor(Qt::white));
}

void TestGradient::storedAndGeneratedForms()
{
    QvGradient g = gradient({ 12.5, 50 }, { 87.5, 50 }, QColor(255, 0, 0), QColor(0, 0, 255, 128));
    // Only the 2 and the 40 reach the stored form, as @2:40. The 17 is not written, yet the
    // gradient read back must equal this one.
    g.col1.setDynamicColor(2, 17, 40);
    const QString xml = g.toXml("dump", true);
    QCOMPARE(xml, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<dump>\n"
                                 "  <pt1 x=\"12.5\" y=\"50\"/>\n  <pt2 x=\"87.5\" y=\"50\"/>\n"
                                 "  <col1>\n    <col val=\"@2:40\"/>\n  </col1>\n"
                                 "  <col2>\n    <col val=\"0000ff80\"/>\n  </col2>\n"
                                 "  <has_gradient val=\"true\"/>\n</dump>\n"));
    QvGradient back;
    QVERIFY(back.fromXml(xml, "dump"));
    QVERIFY(back == g);
    QCOMPARE(back.col1.toString(), QStringLiteral("@2:40"));

    GenerationStream stream(nullptr, "home.wpml");
    // Page data rounds what the stored form keeps: 12.5 becomes 13 and 87.5 becomes 88. The alpha
    // 128 is 80 in hex in both.
    stream.writeGradient("grad", g);
    QCOMPARE(stream.dataBuffer(),
             QStringLiteral("<grad class='QvGradient'>\n<pt1 class='QvPoint'>\n<x v=\"13\"/>\n"
                            "<y v=\"50\"/>\n</pt1>\n<pt2 class='QvPoint'>\n<x v=\"88\"/>\n"
                            "<y v=\"50\"/>\n</pt2>\n<col1 v=\"@2:40\"/>\n<col2 v=\"0000ff80\"/>\n"
                            "<has_gradient v=\"1\"/>\n</grad>\n"));
    // A disabled stream drops the write, so the buffer still holds just the one gradient from
    // before.
    stream.setEnabled(false);
    stream.writeGradient("grad", g);
    QVERIFY(stream.dataBuffer().endsWith("</grad>\n"));
    QCOMPARE(stream.dataBuffer().count("<grad "), 1);

    QTemporaryDir dir;
    QVERIFY(g.saveFile(dir.filePath("g.xml"), "dump"));
    QCOMPARE(TestTools::run("xmllint", { "--noout", dir.filePath("g.xml") }).exitCode, 0);
}

QTEST_MAIN(TestGradient)
#include "test_gradient.moc"

void TestGradient::farPointsStayInTheWrittenRange_data()
{
    // Points as a damaged or hostile page file stores them, in percent of the box.
    QTest::addColumn<QString>("pt1");
    QTest::addColumn<QString>("pt2");
    QTest::addColumn<QString>("points"); // written end points; empty: only the range is checked
    // The box is 200 wide, so a percentage in x doubles. 1e300 is held at 2147483647, the largest
    // 32-bit value, and its negative at -2147483648, while the other end point keeps its place.
    QTest::newRow("far right") << "x=\"1e300\" y=\"50\"" << "x=\"0\" y=\"50\"" << "2147483647;50;0;50";
    QTest::newRow("far left") << "x=\"-1e300\" y=\"50\"" << "x=\"100\" y=\"50\"" << "-2147483648;50;200;50";
    // 1073741823.5 % of 200 is exactly 2147483647 and still fits. Half a percent more makes
    // 2147483648, which is held at the same limit.
    QTest::newRow("largest that fits") << "x=\"1073741823.5\" y=\"50\"" << "x=\"0\" y=\"50\""
                                       << "2147483647;50;0;50";
    QTest::newRow("just beyond") << "x=\"1073741824\" y=\"50\"" << "x=\"0\" y=\"50\""
                                 << "2147483647;50;0;50";
    // Not a number: the point keeps its default.
    QTest::newRow("infinite") << "x=\"50\" y=\"inf\"" << "x=\"50\" y=\"0\"" << "100;50;100;0";
    // In these two rows the axis slants on a box that is not square, and a product such as 1e300 *
    // 1e300 exceeds the largest double.
    QTest::newRow("far on both axes") << "x=\"1e300\" y=\"-1e300\"" << "x=\"0\" y=\"0\"" << QString();
    QTest::newRow("far and tiny") << "x=\"1e-300\" y=\"1e300\"" << "x=\"-1e300\" y=\"1e-300\"" << QString();
}

void TestGradient::farPointsStayInTheWrittenRange()
{
    QFETCH(QString, pt1);
    QFETCH(QString, pt2);
    QFETCH(QString, points);
    QvGradient g;
    // Reading succeeds even with inf in the file: only that y falls back to its default of 50,
    // while the x of 50 beside it is taken and gives 100.
    QVERIFY(g.fromXml(QStringLiteral("<dump><pt1 %1/><pt2 %2/><col1><col val=\"ff0000\"/></col1>"
                                     "<col2><col val=\"0000ff\"/></col2><has_gradient val=\"true\"/></dump>")
                          .arg(pt1, pt2),
                      "dump"));
    const QSize box(200, 100);
    const QString canvas = g.toCanvasArguments(box, 1.0);
    const QString js = g.toJsString(box);
    // mid(1) drops the opening bracket; the first four fields are the coordinates and the colours
    // follow.
    const QStringList written = canvas.mid(1).split(QLatin1Char(';')).mid(0, 4);
    QCOMPARE(written.size(), 4);
    for (const QString &number : written) {
        bool ok = false;
        // Parsed as 64 bits so that a value just past 32 bits is still read and then caught by the
        // range check.
        const qint64 value = number.toLongLong(&ok);
        QVERIFY2(ok && value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max(),
                 qPrintable(canvas));
    }
    if (!points.isEmpty())
        QCOMPARE(written.join(QLatin1Char(';')), points);
    // Holds because the factor 1.0 leaves the opaque colours as they are.
    QCOMPARE(js, QStringLiteral("'") + canvas + QStringLiteral("'"));

    // The generated page data writes the same points in the same range.
    GenerationStream stream(nullptr, "home.wpml");
    stream.writeGradient("grad", g);
    const QString data = stream.dataBuffer();
    // These digits are 2 to the power of 63, the size of the lowest 64-bit integer, which
    // typically appears when too large a double is converted without being limited first.
    QVERIFY2(!data.contains(QStringLiteral("9223372036854775808")), qPrintable(data));
}
