/*
 * Checks the image helpers by comparing pixels with values worked out by hand or by a slow
 * reference. filled and randomImage supply inputs that are the same on every run, and
 * referenceBlur computes independently what blurImage and blurGreyImage must return bit for bit.
 * Later cases cover shadows, overlay files and the thread pool used for large images, where a gate
 * holds the jobs back while the global pool is probed. The last case only measures the blur and
 * sets no time limit.
 */
#include "core/painting/ImageOverlay.h"
#include "core/painting/ImageTones.h"
#include "core/painting/LargeImageWork.h"
#include "core/painting/RoundedPaths.h"
#include "core/painting/Shadows.h"
#include "core/painting/StackBlur.h"
#include "core/painting/StandardIcons.h"
#include "TestGate.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <vector>

namespace {

// QImage::fill stores the number as a raw pixel without converting it, so value has to be laid out
// as the given format expects. That holds for the 32-bit formats used here.
QImage filled(int w, int h, QRgb value, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(w, h, format);
    image.fill(value);
    return image;
}

// A fixed seed gives the same pixels on each run, so a failing case can be repeated. Alpha is
// random too.
QImage randomImage(int w, int h, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random.generate());
    return image;
}

// Direct convolution with the triangular kernel (weights radius + 1 - |i|),
// edges repeated, truncated after each pass: what the stack blur must equal.
QImage referenceBlur(const QImage &source, int radius)
{
    const int w = source.width();
    const int h = source.height();
    // This is the sum of the weights. For radius 2 they are 1 + 2 + 3 + 2 + 1 = 9, which is 3 x 3.
    const int divisor = (radius + 1) * (radius + 1);
    // Channel 0 is alpha (shift 24), then red (16), green (8) and blue (0). The result is put
    // together again with the same shifts.
    auto channel = [](QRgb p, int c) { return int((p >> (24 - 8 * c)) & 0xff); };
    std::vector<std::array<int, 4>> horizontal(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                long long sum = 0;
                for (int i = -radius; i <= radius; ++i)
                    sum += channel(source.pixel(std::clamp(x + i, 0, w - 1), y), c)
                        * (radius + 1 - std::abs(i));
                // The fraction is dropped here, before the vertical pass. Carrying it over, or
                // running the vertical pass first, could change the last bit, and the comparison
                // allows no difference.
                horizontal[size_t(y * w + x)][size_t(c)] = int(sum / divisor);
            }
    QImage result(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            quint32 word = 0;
            for (int c = 0; c < 4; ++c) {
                long long sum = 0;
                for (int i = -radius; i <= radius; ++i)
                    sum += horizontal[size_t(std::clamp(y + i, 0, h - 1) * w + x)][size_t(c)]
                        * (radius + 1 - std::abs(i));
                word |= quint32(sum / divisor) << (24 - 8 * c);
            }
            result.setPixel(x, y, word);
        }
    return result;
}

} // namespace

class TestPainting : public QObject
{
    Q_OBJECT
private slots:
    void standardIconsExistOnlyForKnownIndexes_data();
    void standardIconsExistOnlyForKnownIndexes();
    void opacityMultipliesAlpha_data();
    void opacityMultipliesAlpha();
    void greyscaleOfTrueColourKeepsAlpha();
    void greyscaleOfIndexedImageRewritesPalette();
    void roundedPathOddDifferenceWidensRightAndBottomRadius();
    void roundedPathLimits_data();
    void roundedPathLimits();
    void stackBlurEqualsTriangularConvolution_data();
    void stackBlurEqualsTriangularConvolution();
    void blurBelowRadiusOneOrOfSinglePixelKeepsValues();
    void shadowIsPaddedBlurredSilhouette();
    void placedShadowFollowsLightAngle_data();
    void placedShadowFollowsLightAngle();
    void overlayFiles();
    void largeImagesLeaveTheGlobalPoolFree();
    void benchmarkBlurByRadius_data();
    void benchmarkBlurByRadius();
};

void TestPainting::standardIconsExistOnlyForKnownIndexes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("exists");
    for (int i = 0; i <= 7; ++i)
        QTest::addRow("%d", i) << i << true;
    QTest::newRow("8") << 8 << false;
    QTest::newRow("-1") << -1 << false;
}

void TestPainting::standardIconsExistOnlyForKnownIndexes()
{
    QFETCH(int, index);
    QFETCH(bool, exists);
    const QIcon icon = standardIcon(index);
    QCOMPARE(!icon.isNull(), exists);
    if (exists)
        QVERIFY(!icon.pixmap(16, 16).isNull());
}

// The new alpha is 255 x percent / 100 with the fraction dropped: 90 gives 229 from 229.5, and 1
// gives 2 from 2.55. From 100 upwards the image must stay untouched, and below 0 counts as 0.
void TestPainting::opacityMultipliesAlpha_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("unchanged");
    QTest::addColumn<int>("opaqueAlpha"); // alpha of the opaque pixel afterwards
    QTest::newRow("above 100") << 150 << true << 255;
    QTest::newRow("100") << 100 << true << 255;
    QTest::newRow("90") << 90 << false << 229;
    QTest::newRow("50") << 50 << false << 127;
    QTest::newRow("1") << 1 << false << 2;
    QTest::newRow("0") << 0 << false << 0;
    QTest::newRow("negative") << -5 << false << 0;
}

void TestPainting::opacityMultipliesAlpha()
{
    QFETCH(int, percent);
    QFETCH(bool, unchanged);
    QFETCH(int, opaqueAlpha);
    // An opaque pixel, a half-transparent one and a fully transparent one
    // (such as a rounded corner): each keeps its share of opacity.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 100, 40, 255));
    image.setPixel(1, 0, qRgba(200, 100, 40, 60));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    const QImage before = image;

    QVERIFY(setImageOpacity(image, percent));
    if (unchanged) {
        QCOMPARE(image, before);
        return;
    }
    // A real change also converts the image, so callers get the premultiplied format back instead
    // of the one they passed.
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(qAlpha(image.pixel(0, 0)), opaqueAlpha);
    // The second pixel started at alpha 60. At 50 percent the estimate is 127 x 60 / 255 = 29, and
    // one step of difference is allowed because the estimate is itself built on a rounded number.
    QVERIFY(std::abs(qAlpha(image.pixel(1, 0)) - opaqueAlpha * 60 / 255) <= 1);
    QCOMPARE(image.pixel(2, 0), qRgba(0, 0, 0, 0));
    // The colour survives where premultiplication keeps enough precision.
    if (opaqueAlpha >= 100) {
        // At alpha 127 a blue of 40 is stored as about 20 and comes back as about 40. At alpha 2 a
        // red of 200 would be stored as 2 and come back as 255, hence the limit of 100 above.
        const QRgb p = qUnpremultiply(image.pixel(0, 0));
        QVERIFY(std::abs(qRed(p) - 200) <= 2 && std::abs(qGreen(p) - 100) <= 2 && std::abs(qBlue(p) - 40) <= 2);
    }
}

void TestPainting::greyscaleOfTrueColourKeepsAlpha()
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 100, 50, 128));
    image.setPixel(1, 0, qRgba(255, 255, 255, 255));
    toGrayscale(image);
    QCOMPARE(image.pixel(0, 0), qRgba(126, 126, 126, 128)); // (2200 + 1600 + 250) >> 5
    QCOMPARE(image.pixel(1, 0), qRgba(255, 255, 255, 255));

    // A format with three bytes per pixel and no alpha. Green alone gives 255 x 16 / 32 = 127, the
    // fraction being dropped.
    QImage rgb888(1, 1, QImage::Format_RGB888);
    rgb888.setPixel(0, 0, qRgb(0, 255, 0));
    toGrayscale(rgb888);
    QCOMPARE(rgb888.pixel(0, 0), qRgb(127, 127, 127));

    // An image without pixels must pass through without harm.
    QImage null;
    toGrayscale(null);
    QVERIFY(null.isNull());
}

// For an indexed image the colours change in the table. Red gives 255 x 11 / 32 = 87, and (10, 20,
// 30) gives (110 + 320 + 150) / 32 = 18.
void TestPainting::greyscaleOfIndexedImageRewritesPalette()
{
    QImage image(3, 1, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgba(255, 0, 0, 40), qRgb(10, 20, 30)});
    // In an indexed image setPixel takes a position in the colour table, so the three pixels use
    // one entry each.
    for (int x = 0; x < 3; ++x)
        image.setPixel(x, 0, uint(x));
    toGrayscale(image);
    // Black first becomes Qt's dark grey; the entries' own alpha is not kept.
    const QList<QRgb> expected{qRgb(128, 128, 128), qRgb(87, 87, 87), qRgb(18, 18, 18)};
    QCOMPARE(image.colorTable(), expected);
}

void TestPainting::roundedPathOddDifferenceWidensRightAndBottomRadius()
{
    // 11 x 11 with radius 3: the curved share is 7 pixels, 3 on the left and 4 on the right.
    const QPainterPath path = roundedRectPathByRadius(QRectF(0, 0, 11, 11), 3);
    QVERIFY(path.elementCount() > 2);
    QCOMPARE(path.elementAt(0).type, QPainterPath::MoveToElement);
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(3, 0));
    QCOMPARE(path.elementAt(1).type, QPainterPath::LineToElement);
    // The top edge stops 4 short of the right side, 11 - 4 = 7, although it began only 3 from the
    // left.
    QCOMPARE(QPointF(path.elementAt(1)), QPointF(7, 0)); // top-right arc box of width 2 x 4
    QCOMPARE(path.currentPosition(), QPointF(3, 0));     // ends where it began
    QCOMPARE(path.boundingRect(), QRectF(0, 0, 11, 11));
}

void TestPainting::roundedPathLimits_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("radius");
    QTest::addColumn<bool>("circle");
    QTest::newRow("radius 0 is the rectangle") << QRectF(2, 3, 40, 20) << 0 << false;
    QTest::newRow("radius of half the side") << QRectF(0, 0, 40, 40) << 20 << true;
    QTest::newRow("radius beyond half the side") << QRectF(10, 10, 40, 40) << 90 << true;
}

void TestPainting::roundedPathLimits()
{
    QFETCH(QRectF, rect);
    QFETCH(int, radius);
    QFETCH(bool, circle);
    const QPainterPath path = roundedRectPathByRadius(rect, radius);
    QCOMPARE(path.boundingRect(), rect);
    // Half a pixel in from the corner lies inside a plain rectangle. In a circle of radius 20 it
    // is outside, being about 27.6 from the centre.
    const QPointF nearCorner = rect.topLeft() + QPointF(0.5, 0.5);
    QCOMPARE(path.contains(nearCorner), !circle);
    if (circle) {
        const QPointF centre = rect.center();
        // Twenty points spread along the outline must lie at half the width from the centre. The
        // small tolerance is needed because a painter path builds arcs from Bézier curves, which
        // only approximate a circle. A radius of 90 on a side of 40 must end up as the same circle
        // as 20.
        for (int step = 0; step < 20; ++step) {
            const QPointF p = path.pointAtPercent(step / 20.0);
            QVERIFY2(std::abs(QLineF(centre, p).length() - rect.width() / 2) < 0.1,
                     qPrintable(QString("point %1,%2").arg(p.x()).arg(p.y())));
        }
    }
}

void TestPainting::stackBlurEqualsTriangularConvolution_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("radius");
    // Grey: red, green and blue equal in each pixel (a shadow), blurred by
    // the two-channel blur, which must give the same.
    QTest::addColumn<bool>("grey");
    const struct
    {
        const char *name;
        QSize size;
        int radius;
    } cases[] = {
        {"13x7 r1", QSize(13, 7), 1},
        {"13x7 r3", QSize(13, 7), 3},
        {"radius wider than the image", QSize(5, 9), 12},
        {"single row", QSize(17, 1), 4},
        {"single column", QSize(1, 11), 2},
        {"large radius without table", QSize(6, 6), 70},
        {"radius beyond 32-bit sums", QSize(3, 4), 2100},
    };
    // Each size and radius runs twice, once in colour and once in grey, so both blur functions
    // meet the same edge cases.
    for (const auto &c : cases) {
        QTest::newRow(c.name) << c.size << c.radius << false;
        QTest::addRow("%s, grey", c.name) << c.size << c.radius << true;
    }
}

void TestPainting::stackBlurEqualsTriangularConvolution()
{
    QFETCH(QSize, size);
    QFETCH(int, radius);
    QFETCH(bool, grey);
    // The seed depends on the case, 13 x 31 + 1 = 404 for the first, so most cases get different
    // pixels yet stay repeatable.
    QImage source = randomImage(size.width(), size.height(), quint32(size.width() * 31 + radius));
    if (grey) {
        // Red is copied into green and blue, which is what blurGreyImage requires of its input.
        // Alpha keeps its own random value, so the two channels really differ.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb p = source.pixel(x, y);
                source.setPixel(x, y, qRgba(qRed(p), qRed(p), qRed(p), qAlpha(p)));
            }
    }
    // The blur works in place, so source is kept for the reference.
    QImage blurred = source;
    if (grey)
        blurGreyImage(blurred, radius);
    else
        blurImage(blurred, radius);
    const QImage expected = referenceBlur(source, radius);
    // Comparing pixel by pixel lets a failure name the first wrong position and show both values
    // in hexadecimal.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            QVERIFY2(blurred.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QString("pixel %1,%2: %3 instead of %4")
                                    .arg(x).arg(y)
                                    .arg(blurred.pixel(x, y), 8, 16)
                                    .arg(expected.pixel(x, y), 8, 16)));
}

void TestPainting::blurBelowRadiusOneOrOfSinglePixelKeepsValues()
{
    const QImage source = randomImage(9, 4, 7);
    QImage image = source;
    blurImage(image, 0);
    QCOMPARE(image, source);
    blurImage(image, -3);
    QCOMPARE(image, source);

    QImage single = filled(1, 1, 0x80c04010u);
    blurImage(single, 5);
    QCOMPARE(single.pixel(0, 0), 0x80c04010u);

    // With all pixels equal, the weighted sum is the value times 49, and dividing by 49 gives it
    // back exactly. The blur must therefore neither darken a flat area nor pull in anything from
    // beyond the edges.
    QImage uniform = filled(20, 20, 0xff336699u);
    blurImage(uniform, 6);
    QCOMPARE(uniform, filled(20, 20, 0xff336699u));
}

// The size grows by 6 on each side, 10 + 2 x 6 = 22, so the silhouette covers pixels 6 to 15. The
// source's red must not show: the shadow is a uniform dark grey, with its shape carried by alpha.
void TestPainting::shadowIsPaddedBlurredSilhouette()
{
    const QImage image = filled(10, 10, qRgb(255, 0, 0));
    const QImage shadow = makeShadowImage(image, 6);
    QCOMPARE(shadow.size(), QSize(22, 22));
    QCOMPARE(shadow.pixel(11, 11), qRgba(50, 50, 50, 255)); // inside, beyond the blur's reach
    QCOMPARE(qAlpha(shadow.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(shadow.pixel(21, 21)), 0);
    // The blur (radius 3) softens the edge: alpha grows across it.
    const int outside = qAlpha(shadow.pixel(4, 11));
    const int edge = qAlpha(shadow.pixel(6, 11));
    const int inside = qAlpha(shadow.pixel(8, 11));
    QVERIFY2(outside < edge && edge < inside, qPrintable(QString("%1 %2 %3").arg(outside).arg(edge).arg(inside)));
    // Column 2 is four pixels from the silhouette, one more than the blur reaches, so nothing may
    // arrive here.
    QCOMPARE(qAlpha(shadow.pixel(2, 11)), 0);
}

void TestPainting::placedShadowFollowsLightAngle_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QRect>("expected");
    const QRect r(QPoint(10, 20), QPoint(29, 49));
    // Padding the rectangle by 6 gives (4, 14) to (35, 55), and the angle then shifts it. At 0 the
    // shift is (2, 2), at 90 it is (2, -2), at 180 it is (-2, -2) and at 45 it is (3, 0). The
    // distance stays near 2.8 while the direction turns, and the size is always 32 x 42.
    QTest::newRow("0") << 0 << QRect(QPoint(6, 16), QPoint(37, 57));
    QTest::newRow("90") << 90 << QRect(QPoint(6, 12), QPoint(37, 53));
    QTest::newRow("180") << 180 << QRect(QPoint(2, 12), QPoint(33, 53));
    QTest::newRow("45") << 45 << QRect(QPoint(7, 14), QPoint(38, 55));
    Q_UNUSED(r);
}

void TestPainting::placedShadowFollowsLightAngle()
{
    QFETCH(int, angle);
    QFETCH(QRect, expected);
    QImage shadow;
    const QRect rect(QPoint(10, 20), QPoint(29, 49));
    QCOMPARE(placeShadow(rect, filled(20, 30, qRgb(0, 0, 255)), shadow, angle), expected);
    QCOMPARE(shadow.size(), QSize(32, 42));
}

// Qt's painting and image conversions split their work over the global pool
// and wait for it on the interface thread: however many large images are
// being made, they are made by the site's own workers, and the global pool
// stays free.
void TestPainting::largeImagesLeaveTheGlobalPoolFree()
{
    QObject site;
    QThreadPool *workers = imageWorkers(&site);
    // Asking again for the same object must return the same pool, which belongs to that object.
    // Without an object the global pool is the fallback.
    QCOMPARE(imageWorkers(&site), workers);
    QCOMPARE(workers->parent(), &site);
    QVERIFY(workers != QThreadPool::globalInstance());
    QCOMPARE(imageWorkers(nullptr), QThreadPool::globalInstance());

    // One job more than the larger pool has threads, so whichever pool took the jobs would have no
    // thread left over.
    const int busy = std::max(QThreadPool::globalInstance()->maxThreadCount(), workers->maxThreadCount()) + 1;
    QObject owner;
    std::vector<ImageRequests> requests(busy);
    int shown = 0;
    // Declared last: a failed check opens it before the pools wait for the images.
    TestGate gate;
    const TestGate::Passer pass = gate.passer();
    for (ImageRequests &request : requests) {
        request.run(
            &owner, workers, QSize(2000, 1000),
            [pass] {
                pass();
                return 1;
            },
            [&shown](int) { ++shown; });
        // The jobs wait at the gate, so none can have finished yet.
        QVERIFY(request.pending());
    }
    QSemaphore probe;
    // The probe gets a thread only if the held-up jobs are not occupying the global pool.
    QThreadPool::globalInstance()->start([&probe] { probe.release(); });
    // Before the images may end, so that a pool they filled would never
    // run the probe.
    const bool ran = probe.tryAcquire(1, 30000);
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(shown, busy, 30000);
    // Checked last, so that the images are finished and counted even when the probe did not run.
    QVERIFY(ran);
}

// The two missing-file cases differ: without the overlay the call fails, but without the
// background it returns true and writes nothing. Both are tried before the successful call,
// because out.png must not exist yet for their checks to mean anything.
void TestPainting::overlayFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + "/";
    QImage background = filled(8, 8, qRgb(0, 0, 255), QImage::Format_RGB32);
    QImage overlay(4, 4, QImage::Format_ARGB32);
    overlay.fill(Qt::transparent);
    overlay.setPixel(1, 1, qRgb(255, 0, 0));
    QVERIFY(background.save(folder + "back.jpg.png", "PNG"));
    QVERIFY(overlay.save(folder + "over.png", "PNG"));

    QVERIFY(!overlayImageFiles(folder, "back.jpg.png", "missing.png", "out.png"));
    QVERIFY(!QFile::exists(folder + "out.png"));
    QVERIFY(overlayImageFiles(folder, "missing.png", "over.png", "out.png"));
    QVERIFY(!QFile::exists(folder + "out.png"));

    QVERIFY(overlayImageFiles(folder, "back.jpg.png", "over.png", "out.png"));
    QImageReader reader(folder + "out.png");
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage result = reader.read();
    QCOMPARE(result.size(), QSize(8, 8));
    // The overlay is placed at the top left without scaling. Its one red pixel lands on (1, 1),
    // the transparent (0, 0) lets the blue through, and (6, 6) lies beyond its 4 x 4 area.
    QCOMPARE(result.pixel(1, 1), qRgb(255, 0, 0));
    QCOMPARE(result.pixel(0, 0), qRgb(0, 0, 255));
    QCOMPARE(result.pixel(6, 6), qRgb(0, 0, 255));

    // A folder already bearing the target's name makes writing impossible, and that must be
    // reported as failure.
    QVERIFY(QDir(folder).mkdir("taken"));
    QVERIFY(!overlayImageFiles(folder, "back.jpg.png", "over.png", "taken"));
}

// The stack blur's cost should barely change from radius 2 to radius 80.
void TestPainting::benchmarkBlurByRadius_data()
{
    QTest::addColumn<int>("radius");
    for (int radius : {2, 20, 80})
        QTest::addRow("radius %d", radius) << radius;
}

void TestPainting::benchmarkBlurByRadius()
{
    QFETCH(int, radius);
    const QImage source = randomImage(400, 400, 99);
    QImage image;
    // The body may run many times, so each round starts again from source; otherwise later rounds
    // would blur an already blurred image. The time includes copying the pixels.
    QBENCHMARK {
        image = source;
        blurImage(image, radius);
    }
    QCOMPARE(image.size(), source.size());
}

// Icons and pixmaps need a GUI application object, so the variant without a GUI used by the other
// tests would not do here.
QTEST_MAIN(TestPainting)
#include "test_painting.moc"
