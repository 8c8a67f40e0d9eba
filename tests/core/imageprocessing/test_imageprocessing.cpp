/*
 * Checks what processImage does to a picture and to the file it writes: sizing, cropping, turning,
 * refusing, and the choice between encoding and copying the source. The tests fill an
 * ImageProcessingRequest, pass it with a QImage that is changed in place, and look at the size, at
 * colours in known places or at the bytes on disk. processImageCoded is held against processImage
 * on the same request. The format names, the size limits, the GIF frame test and GreyMap are
 * tested directly.
 */
#include "core/image/GreyMap.h"
#include "core/image/ImageFormats.h"
#include "core/image/ImageLimits.h"
#include "core/image/ImageProcessingRequest.h"

#include "TestTools.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Means that no target is set. It differs from QSize(0, 0), which counts as a target and makes
// processImage refuse the request.
const QSize None(-1, -1);

// Position and size in percent of the sized picture; a width and height of zero mean that nothing
// is cut.
struct Crop
{
    double left = 0, top = 0, width = 0, height = 0;
};

// Four vertical stripes: red, green, blue, yellow.
QImage stripes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // x * 4 / w runs from 0 to 3 because x stays below w: with w = 40, columns 0 to 9 are red and
    // 30 to 39 yellow. The fixed order lets a test tell from one pixel which part of the picture
    // is there.
    const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colours[x * 4 / w]);
    return image;
}

// Scaling blends neighbouring pixels, so colours are compared channel by channel with some slack.
// Two different stripe colours are 255 apart in at least one channel and cannot be mistaken for
// each other.
bool near(QRgb a, QRgb b, int tolerance = 40)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 1 x 1 GIF with the given number of frames.
QByteArray gifWithFrames(int frames)
{
    // The lengths are given because the data holds zero bytes, at which a plain C string would
    // end. One frame adds 8 + 15 bytes and the final semicolon one more, so a single frame makes
    // 43 bytes and two make 66.
    QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00", 19);
    for (int i = 0; i < frames; ++i) {
        gif += QByteArray("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);
        gif += QByteArray("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00", 15);
    }
    gif += ';';
    return gif;
}

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. One directory serves all
// the tests, so each uses file names of its own.
class TestImageProcessing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sizing_data();
    void sizing();
    void rotationAndCropApplyOnceWithAreaAndSize();
    void badTargetsAreRefusedOrBounded_data();
    void badTargetsAreRefusedOrBounded();
    void enlargedTargetsStayWithinTheImageBound();
    void pngTransparencyInJpegBecomesNearBlack();
    void outputCopiesOrWrites();
    void failedOutputIsReported();
    void codedOutputIsWhatIsWritten_data();
    void codedOutputIsWhatIsWritten();
    void jpegQualityOnlyForJpegName();
    void formatNames_data();
    void formatNames();
    void animatedGifNeedsTwoFrames();
    void greyMapBlurAndOperations();

private:
    QTemporaryDir m_dir;
};

void TestImageProcessing::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestImageProcessing::sizing_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("keepRatio");
    QTest::addColumn<bool>("neverEnlarge");
    QTest::addColumn<Crop>("crop");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QRgb>("topLeft");

    const QRgb red = qRgb(255, 0, 0);
    // 200 x 200 stands for 40000 pixels here, not for a box: at 4:3 that is about 230.9 x 173.2,
    // cut to 230 x 173.
    QTest::newRow("area keeps proportions")
        << QSize(400, 300) << QSize(200, 200) << None << true << true << Crop{} << 0 << QSize(230, 173) << red;
    QTest::newRow("area ignoring proportions")
        << QSize(400, 300) << QSize(200, 200) << None << false << true << Crop{} << 0 << QSize(200, 200) << red;
    QTest::newRow("never enlarge")
        << QSize(100, 80) << None << QSize(200, 200) << true << true << Crop{} << 0 << QSize(100, 80) << red;
    // The width could double and the height grow 2.5 times; the smaller factor wins, so 100 x 80
    // becomes 200 x 160.
    QTest::newRow("enlarge keeping proportions")
        << QSize(100, 80) << None << QSize(200, 200) << true << false << Crop{} << 0 << QSize(200, 160) << red;
    QTest::newRow("enlarge ignoring proportions")
        << QSize(100, 80) << None << QSize(200, 200) << false << false << Crop{} << 0 << QSize(200, 200) << red;
    // The target is enlarged by one factor taken from the smaller share: 25% gives 4, so 100 x 100
    // becomes 400 x 400, and cutting 50% by 25% out of it leaves 200 x 100.
    QTest::newRow("crop enlarges then cuts")
        << QSize(1000, 1000) << None << QSize(100, 100) << false << true << Crop{0, 0, 50, 25} << 0
        << QSize(200, 100) << red;
    // Turning and cropping are part of the sizing step. Without an area or a size they are
    // ignored, as here and in the last row; a size equal to the picture's own is enough to make
    // the turn happen, as in the next row.
    QTest::newRow("rotation needs a sizing step")
        << QSize(40, 20) << None << None << true << true << Crop{} << 90 << QSize(40, 20) << red;
    QTest::newRow("rotation within a sizing step")
        << QSize(40, 20) << None << QSize(40, 20) << true << true << Crop{} << 90 << QSize(20, 40) << red;
    QTest::newRow("no step at all")
        << QSize(40, 20) << None << None << true << true << Crop{0, 0, 50, 50} << 0 << QSize(40, 20) << red;
}

void TestImageProcessing::sizing()
{
    QFETCH(QSize, source);
    QFETCH(QSize, area);
    QFETCH(QSize, size);
    QFETCH(bool, keepRatio);
    QFETCH(bool, neverEnlarge);
    QFETCH(Crop, crop);
    QFETCH(int, rotation);
    QFETCH(QSize, expected);
    QFETCH(QRgb, topLeft);

    ImageProcessingRequest request;
    request.targetArea = area;
    request.targetSize = size;
    request.keepAspectRatio = keepRatio;
    request.neverEnlarge = neverEnlarge;
    request.cropLeft = crop.left;
    request.cropTop = crop.top;
    request.cropWidth = crop.width;
    request.cropHeight = crop.height;
    request.rotation = rotation;
    QImage image = stripes(source.width(), source.height());
    QVERIFY(processImage(image, request));
    QCOMPARE(image.size(), expected);
    QVERIFY2(near(image.pixel(0, 0), topLeft), qPrintable(QString::number(image.pixel(0, 0), 16)));
}

void TestImageProcessing::rotationAndCropApplyOnceWithAreaAndSize()
{
    // Area and size are both set, which asks for two sizing steps; crop and rotation must take
    // part in one of them only.
    ImageProcessingRequest request;
    request.targetArea = QSize(400, 300); // as many pixels as the image
    request.targetSize = QSize(400, 300);
    request.keepAspectRatio = false;
    request.cropLeft = 0;
    request.cropTop = 0;
    request.cropWidth = 50;
    request.cropHeight = 100;
    QImage image = stripes(400, 300);
    QVERIFY(processImage(image, request));
    // Cropped once: the red and green stripes remain (twice would leave red only).
    QVERIFY(near(image.pixel(0, image.height() / 2), qRgb(255, 0, 0)));
    QVERIFY(near(image.pixel(image.width() - 4, image.height() / 2), qRgb(0, 255, 0)));

    // Zero shares switch the crop off again. The image is made afresh because processImage has
    // already changed it.
    request.cropWidth = request.cropHeight = 0;
    request.rotation = 90;
    image = stripes(400, 300);
    QVERIFY(processImage(image, request));
    // Turned once a quarter clockwise: the red stripe lies along the top.
    QCOMPARE(image.size(), QSize(300, 400));
    // The 400 rows hold four stripes of 100, so row 2 is red and row 397 yellow; a turn the other
    // way would swap them.
    QVERIFY(near(image.pixel(150, 2), qRgb(255, 0, 0)));
    QVERIFY(near(image.pixel(150, 397), qRgb(255, 255, 0)));
}

void TestImageProcessing::badTargetsAreRefusedOrBounded_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("cropShare");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("zero area") << QSize(0, 0) << None << 0.0 << false << QSize(0, 0);
    QTest::newRow("zero width") << None << QSize(0, 10) << 0.0 << false << QSize(0, 0);
    QTest::newRow("zero height") << None << QSize(10, 0) << 0.0 << false << QSize(0, 0);
    QTest::newRow("area smaller than a pixel row") << QSize(1, 1) << None << 0.0 << true << QSize(1, 1);
    // A share of 0.0001% would need 20 / 0.000001 = 20 million pixels a side. The enlarged size is
    // bounded instead, and what remains of the cut is held at one pixel.
    QTest::newRow("hair-thin crop") << None << QSize(20, 20) << 0.0001 << true << QSize(1, 1);
    QTest::newRow("one percent crop") << None << QSize(20, 20) << 1.0 << true << QSize(20, 20);
}

void TestImageProcessing::badTargetsAreRefusedOrBounded()
{
    QFETCH(QSize, area);
    QFETCH(QSize, size);
    QFETCH(double, cropShare);
    QFETCH(bool, accepted);
    QFETCH(QSize, expected);
    ImageProcessingRequest request;
    request.targetArea = area;
    request.targetSize = size;
    // Enlarging must be allowed, as the one percent row goes through 2000 x 2000 from a picture of
    // 50 x 50.
    request.neverEnlarge = false;
    request.keepAspectRatio = false;
    request.cropWidth = request.cropHeight = cropShare;
    QImage image = stripes(50, 50);
    QCOMPARE(processImage(image, request), accepted);
    QCOMPARE(image.size(), expected);

    QImage null;
    QVERIFY(!processImage(null, ImageProcessingRequest()));
}

void TestImageProcessing::enlargedTargetsStayWithinTheImageBound()
{
    // What a crop of 1% of a 3000 x 1500 target would ask for.
    const QSize wanted(300000, 150000);
    QVERIFY(!ImageLimits::allows(wanted));
    const QSize bounded = ImageLimits::clamped(wanted);
    QVERIFY(ImageLimits::allows(bounded));
    QVERIFY(bounded.width() > 10000);
    // The 2:1 shape must survive the bounding. Dividing by 100 and 50 brings both sides to the
    // same number, as 20000 / 100 = 10000 / 50 = 200, and integer division drops the small
    // remainders.
    QCOMPARE(bounded.width() / 100, bounded.height() / 50);
    QCOMPARE(ImageLimits::clamped(QSize(640, 480)), QSize(640, 480));
}

void TestImageProcessing::pngTransparencyInJpegBecomesNearBlack()
{
    REQUIRE_TOOL("djpeg");
    QImage transparent(16, 16, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    const QString source = m_dir.filePath("clear.png");
    QVERIFY(transparent.save(source, "PNG"));

    struct Case { const char *format; bool keepsAlpha; };
    for (const Case &c : {Case{"jpeg", false}, Case{"png", true}, Case{"ico", true}}) {
        const QString output = m_dir.filePath(QString("clear_out.%1").arg(c.format));
        ImageProcessingRequest request;
        request.sourcePath = source;
        request.setOutput(output, c.format, 100);
        QImage image = transparent;
        QVERIFY(processImage(image, request));
        QImageReader reader(output);
        // The format is taken from the bytes, so the comparison shows what was really written and
        // not what the extension says.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), QByteArray(c.format));
        const QImage written = reader.read();
        QVERIFY(!written.isNull());
        if (c.keepsAlpha) {
            QCOMPARE(qAlpha(written.pixel(5, 5)), 0);
        } else {
            // Read back by an independent decoder: red 0, green 0, blue 2.
            const TestTools::RunResult djpeg = TestTools::run("djpeg", {"-ppm", output});
            QCOMPARE(djpeg.exitCode, 0);
            QVERIFY(djpeg.out.size() >= 3);
            // In a binary PPM the pixels come last, so the final three bytes are the red, green
            // and blue of the bottom right pixel. The length is given because of the zero bytes.
            QCOMPARE(djpeg.out.right(3), QByteArray("\x00\x00\x02", 3));
        }
    }
}

void TestImageProcessing::outputCopiesOrWrites()
{
    const QString source = m_dir.filePath("photo.png");
    QVERIFY(stripes(40, 40).save(source, "PNG"));
    const QByteArray sourceBytes = readAll(source);

    struct Case { QString output; QString format; QString copiedTo; };
    // Neither gif nor xyz can be written, so the source's bytes are copied as they are, still a
    // PNG. An output ending in a slash is a folder: it is created as needed and the copy keeps the
    // source's name.
    const QList<Case> copies{
        {m_dir.filePath("as.gif"), "gif", m_dir.filePath("as.gif")},
        {m_dir.filePath("as.xyz"), "xyz", m_dir.filePath("as.xyz")},
        {m_dir.filePath("sub/dir/"), "GIF", m_dir.filePath("sub/dir/photo.png")},
    };
    for (const Case &c : copies) {
        ImageProcessingRequest request;
        request.sourcePath = source;
        request.targetSize = QSize(10, 10); // scaling does not matter for a copy
        request.setOutput(c.output, c.format.toLatin1().constData(), 80);
        QImage image = stripes(40, 40);
        QVERIFY(processImage(image, request));
        QCOMPARE(readAll(c.copiedTo), sourceBytes);
    }

    // Re-encoded in the source's format when none is named.
    ImageProcessingRequest request;
    request.sourcePath = source;
    request.targetSize = QSize(10, 10);
    request.outputPath = m_dir.filePath("small.png");
    QImage image = stripes(40, 40);
    QVERIFY(processImage(image, request));
    QImageReader reader(request.outputPath);
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.size(), QSize(10, 10));
}

void TestImageProcessing::failedOutputIsReported()
{
    const QString source = m_dir.filePath("failing.png");
    QVERIFY(stripes(8, 8).save(source, "PNG"));
    QVERIFY(QDir(m_dir.path()).mkpath("occupied"));
    QFile blocker(m_dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    struct Case { QString sourcePath; QString output; const char *format; };
    // The first two cases fail while encoding into the file, the last two while copying the
    // source, so both ways of writing must report their error through the return value.
    const QList<Case> cases{
        {source, m_dir.filePath("occupied"), "png"},             // a folder stands there
        {source, m_dir.filePath("blocker/inside.png"), "png"},   // parent is a file
        {m_dir.filePath("gone.png"), m_dir.filePath("copy.gif"), "gif"}, // nothing to copy
        {source, m_dir.filePath("blocker/inside.gif"), "gif"},
    };
    for (const Case &c : cases) {
        ImageProcessingRequest request;
        request.sourcePath = c.sourcePath;
        request.setOutput(c.output, c.format, 90);
        QImage image = stripes(8, 8);
        QVERIFY2(!processImage(image, request), qPrintable(c.output));
    }
}

// A copy coded in memory, to be written under several names, has the bytes
// processImage writes into the file; a copy that is the source file is told
// as such, and a request processImage refuses fails the same way.
void TestImageProcessing::codedOutputIsWhatIsWritten_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("output");
    const int coded = int(ImageOutput::Coded);
    QTest::newRow("jpeg scaled") << false << "jpeg" << 60 << QSize(30, 20) << 0 << coded;
    QTest::newRow("jpeg turned") << false << "jpeg" << 90 << QSize(30, 20) << 90 << coded;
    QTest::newRow("png at its size") << false << "png" << 0 << None << 0 << coded;
    QTest::newRow("transparent png flattened into jpeg") << true << "jpeg" << 80 << QSize(20, 20) << 0 << coded;
    QTest::newRow("gif: the source as it is") << false << "gif" << 80 << QSize(10, 10) << 0
                                               << int(ImageOutput::SourceCopy);
    QTest::newRow("unwritable format: the source as it is") << false << "xyz" << 80 << None << 0
                                                             << int(ImageOutput::SourceCopy);
    QTest::newRow("a size without pixels") << false << "jpeg" << 80 << QSize(0, 10) << 0
                                           << int(ImageOutput::Failed);
}

void TestImageProcessing::codedOutputIsWhatIsWritten()
{
    QFETCH(bool, transparent);
    QFETCH(QString, format);
    QFETCH(int, quality);
    QFETCH(QSize, size);
    QFETCH(int, rotation);
    QFETCH(int, output);

    QImage picture = stripes(48, 36).convertToFormat(QImage::Format_ARGB32);
    if (transparent) {
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(y, y, qRgba(0, 0, 0, 0));
    }
    const QString source = m_dir.filePath(QStringLiteral("coded_source.png"));
    QVERIFY(picture.save(source, "PNG"));

    ImageProcessingRequest request;
    request.sourcePath = source;
    request.targetSize = size;
    request.keepAspectRatio = false;
    request.rotation = rotation;
    // Coding in memory needs no output path; it is filled in below, and the same request then goes
    // to processImage.
    request.setOutput(QString(), format.toLatin1().constData(), quality);
    QByteArray coded;
    QImage image = picture;
    QCOMPARE(int(processImageCoded(image, request, &coded)), output);

    request.outputPath = m_dir.filePath(QStringLiteral("coded_written.") + format);
    // Rows with the same format share this name, and a file left by an earlier row must not pass
    // for the result of this one.
    QFile::remove(request.outputPath);
    image = picture;
    const bool written = processImage(image, request);
    QCOMPARE(written, output != int(ImageOutput::Failed));
    if (output == int(ImageOutput::Coded)) {
        QVERIFY(!coded.isEmpty());
        QCOMPARE(coded, readAll(request.outputPath));
    } else if (output == int(ImageOutput::SourceCopy)) {
        QCOMPARE(readAll(request.outputPath), readAll(source));
    }
}

void TestImageProcessing::jpegQualityOnlyForJpegName()
{
    const QString source = m_dir.filePath("quality.png");
    QVERIFY(stripes(64, 64).save(source, "PNG"));
    // Colours that jump from pixel to pixel, such as 128, 13, 57 at (1, 1) beside 0, 0, 0 in the
    // corner, compress badly, so the file size depends clearly on the quality.
    QImage noisy(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noisy.setPixel(x, y, qRgb((x * 37 + y * 91) % 256, (x * 13) % 256, (y * 57) % 256));
    // Returns the size of the written file. Format and quality are part of the name, so calls with
    // different arguments do not overwrite each other's file.
    auto written = [&](const char *format, int quality) {
        ImageProcessingRequest request;
        request.sourcePath = source;
        request.setOutput(m_dir.filePath(QString("q_%1_%2").arg(format).arg(quality)), format, quality);
        QImage image = noisy;
        processImage(image, request);
        return readAll(request.outputPath).size();
    };
    // "jpg" is written with the writer's default quality, whatever is asked.
    QCOMPARE(written("jpg", 5), written("jpg", 100));
    QVERIFY(written("jpeg", 100) > written("jpg", 100));
    QVERIFY(written("jpeg", 5) < written("jpg", 5));
}

void TestImageProcessing::formatNames_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("web");
    QTest::newRow("JPEG") << "JPEG" << "jpg" << "jpeg" << "jpeg";
    // webImageFormat knows the name jpeg but not jpg: JPG falls back to png like bmp, while
    // imageFormatForExtension maps it to jpeg.
    QTest::newRow("JPG") << "JPG" << "jpg" << "jpeg" << "png";
    QTest::newRow("Gif") << "Gif" << "gif" << "gif" << "gif";
    QTest::newRow("png") << "png" << "png" << "png" << "png";
    QTest::newRow("bmp") << "BMP" << "bmp" << "bmp" << "png";
    QTest::newRow("empty") << "" << "" << "" << "png";
}

void TestImageProcessing::formatNames()
{
    QFETCH(QString, input);
    QFETCH(QString, extension);
    QFETCH(QString, format);
    QFETCH(QString, web);
    QCOMPARE(imageFormatExtension(input), extension);
    QCOMPARE(imageFormatForExtension(input), format);
    QCOMPARE(webImageFormat(input), web);
}

void TestImageProcessing::animatedGifNeedsTwoFrames()
{
    struct Case { QByteArray content; bool animated; };
    const QList<Case> cases{{gifWithFrames(1), false}, {gifWithFrames(2), true}};
    for (const Case &c : cases) {
        const QString path = m_dir.filePath(QString("frames%1.gif").arg(c.animated));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        // Shows that the hand-made file is a valid picture, so a false answer comes from the frame
        // count and not from a failed read.
        QVERIFY(!QImage(path).isNull());
        QCOMPARE(isAnimatedGif(path), c.animated);
    }
    const QString png = m_dir.filePath("still.gif"); // a PNG under a GIF name
    QVERIFY(stripes(4, 4).save(png, "PNG"));
    QVERIFY(!isAnimatedGif(png));
}

void TestImageProcessing::greyMapBlurAndOperations()
{
    GreyMap map;
    QVERIFY(map.toImage().isNull());
    QVERIFY(map.allocate(9, 9));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            map.setValue(x, y, 0);
    map.setValue(4, 4, 255);
    map.blur(3);
    // The kernel's ends are 1% of its centre: the spread stops 3 pixels out.
    QVERIFY(map.value(4, 4) > map.value(5, 4));
    QVERIFY(map.value(5, 4) > map.value(6, 4));
    // The blur must spread alike in both directions: (3, 4) and (5, 4) lie one pixel left and
    // right of the centre, (4, 1) and (1, 4) three above and three to the left. (0, 4) is four
    // away and stays 0.
    QCOMPARE(map.value(3, 4), map.value(5, 4));
    QCOMPARE(map.value(4, 1), map.value(1, 4));
    QCOMPARE(map.value(0, 4), uchar(0));
    QCOMPARE(map.value(8, 8), uchar(0));

    GreyMap flat;
    QVERIFY(flat.allocate(5, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            flat.setValue(x, y, 200);
    // With a reach of 2 in a map of 5 x 3, the kernel passes an edge at each pixel. The values
    // must stay near 200 all the same, so what lies outside must not count as black; 2 allows for
    // rounding.
    flat.blur(2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            QVERIFY(std::abs(flat.value(x, y) - 200) <= 2);

    QImage alpha(2, 1, QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(0, 0, 0, 255));
    alpha.setPixel(1, 0, qRgba(0, 0, 0, 55));
    GreyMap fromAlpha;
    // The grey value is 255 minus alpha: opaque gives 0, and alpha 55 gives 200.
    QVERIFY(fromAlpha.fillFromAlpha(alpha));
    QCOMPARE(fromAlpha.value(0, 0), uchar(0));
    QCOMPARE(fromAlpha.value(1, 0), uchar(200));
    QCOMPARE(fromAlpha.toImage().pixel(1, 0), qRgb(200, 200, 200));

    GreyMap other;
    fromAlpha.copyTo(other);
    // other is a copy of its own: inverting it to 255 and 55 leaves fromAlpha at 0 and 200. Both
    // averages are then 255 / 2, rounded down to 127.
    other.invert();
    QCOMPARE(other.value(0, 0), uchar(255));
    fromAlpha.averageWith(other);
    QCOMPARE(fromAlpha.value(0, 0), uchar(127));
    QCOMPARE(fromAlpha.value(1, 0), uchar(127));
    // Where other holds 255 the value is replaced by 9; where it holds 55 the 127 stays.
    fromAlpha.maskWith(other, 9);
    QCOMPARE(fromAlpha.value(0, 0), uchar(9));
    QCOMPARE(fromAlpha.value(1, 0), uchar(127));
}

QTEST_MAIN(TestImageProcessing)
#include "test_imageprocessing.moc"
