/*
 * Checks how image files are loaded at a wanted size, and what comes back when they cannot be
 * loaded. The tests write generated pictures, or deliberately broken bytes, into one temporary
 * directory and read them back through ImageLoadRequest, loadJpegScaled, readImageFileHeader and
 * the small helper functions. Expected values come from arithmetic on the sizes and, for reduced
 * JPEG decoding, from the djpeg program run on the same file. Qt Test calls initTestCase first and
 * then the test slots, once per row where a matching _data slot supplies rows.
 */
#include "core/image/ImageFileHeader.h"
#include "core/image/ImageLoadRequest.h"
#include "core/image/JpegScaledDecoder.h"

#include "TestTools.h"

#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// Red grows from left to right, green from top to bottom and blue is noise, so a shifted or badly
// scaled result shows in the pixels. The noise is seeded from the size (800 x 600 gives 6200), so
// two calls with the same size return the same picture. The max(1, ...) keeps a picture one pixel
// wide or high from dividing by zero.
QImage pattern(int w, int h, bool alpha = false)
{
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QRandomGenerator random(quint32(w * 7 + h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba((x * 255) / std::max(1, w - 1), (y * 255) / std::max(1, h - 1),
                                       int(random.bounded(256)), alpha ? (x % 2 ? 255 : 90) : 255));
    return image;
}

// Reads a binary PPM (P6) or PGM (P5) as written by djpeg.
QImage readNetpbm(const QByteArray &data)
{
    QList<QByteArray> fields;
    int pos = 0;
    // The header is four fields split by blanks: the magic, width, height and maximum value, as in
    // P6 400 300 255. The loop stops after the fourth, because the next bytes are pixels and may
    // look like blanks themselves.
    while (fields.size() < 4 && pos < data.size()) {
        while (pos < data.size() && QChar(data[pos]).isSpace())
            ++pos;
        int start = pos;
        while (pos < data.size() && !QChar(data[pos]).isSpace())
            ++pos;
        fields << data.mid(start, pos - start);
    }
    ++pos; // the single blank after the maximum value
    if (fields.size() < 4)
        return QImage();
    const bool grey = fields[0] == "P5";
    const int w = fields[1].toInt();
    const int h = fields[2].toInt();
    const int channels = grey ? 1 : 3;
    // Casting the width first makes the whole product qsizetype rather than int. Data cut short
    // ends here instead of being read past its end; a 400 x 300 colour picture needs 360000 bytes
    // after the header.
    if (data.size() - pos < qsizetype(w) * h * channels)
        return QImage();
    QImage image(w, h, QImage::Format_RGB32);
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + pos;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += channels)
            image.setPixel(x, y, grey ? qRgb(p[0], p[0], p[0]) : qRgb(p[0], p[1], p[2]));
    return image;
}

// Puts a new width and height into the first (baseline or progressive) frame header of a JPEG.
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    // Baseline frames start with the bytes ff c0, progressive ones with ff c2. After the marker
    // come two bytes of segment length and one of sample precision, which puts the height at
    // offsets 5 and 6 and the width at 7 and 8.
    int sof = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    if (sof < 0)
        sof = jpeg.indexOf(QByteArray("\xff\xc2", 2));
    if (sof < 0)
        return QByteArray();
    // Both numbers are stored high byte first: 65500 is written as ff dc. The compressed data is
    // left alone, so it no longer matches the claimed size.
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xff);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xff);
    return jpeg;
}

} // namespace

// The QFETCH names in a test must equal the column names of its _data slot. A failed QVERIFY or
// QCOMPARE returns from the function it stands in, so the lines after it rely on it having held.
class TestImageLoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void scaledDecodeMatchesDjpeg_data();
    void scaledDecodeMatchesDjpeg();
    void greyJpegGivesIndexedGreyPalette();
    void loadSizes_data();
    void loadSizes();
    void unreadableFilesFail_data();
    void unreadableFilesFail();
    void damagedJpegsNeverCrash();
    void hugeHeadersAreRefusedWithoutAllocating();
    void headersOfFilesNamedGif_data();
    void headersOfFilesNamedGif();
    void checksumAndPixmapFollowTheOptions();
    void pixmapIsNotMadeInWorkerThreads();
    void imageFileSizeAndPixmapHelpers();
    void benchmarkThumbnailDecode_data();
    void benchmarkThumbnailDecode();

private:
    QString write(const QString &name, const QImage &image, const char *format, int quality = 90);
    QTemporaryDir m_dir;
};

QString TestImageLoad::write(const QString &name, const QImage &image, const char *format, int quality)
{
    const QString path = m_dir.filePath(name);
    // The format argument decides the encoding, not the extension, which lets loadSizes store a
    // JPEG as .img. A failed save gives an empty path for the caller to test.
    if (!image.save(path, format, quality))
        return QString();
    return path;
}

void TestImageLoad::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestImageLoad::scaledDecodeMatchesDjpeg_data()
{
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<bool>("progressive");
    // 800 x 600 source: the smallest reduction still reaching the target.
    QTest::newRow("1/8") << QSize(100, 75) << "1/8" << QSize(100, 75) << false;
    QTest::newRow("1/4") << QSize(200, 150) << "1/4" << QSize(200, 150) << false;
    QTest::newRow("1/2") << QSize(400, 300) << "1/2" << QSize(400, 300) << false;
    QTest::newRow("1/1") << QSize(800, 600) << "1/1" << QSize(800, 600) << false;
    QTest::newRow("progressive 1/4") << QSize(200, 150) << "1/4" << QSize(200, 150) << true;
}

// Compares each pixel of the reduced image with the output of djpeg at the same scale. There is no
// tolerance, so a different choice of scale or colour conversion fails the test.
void TestImageLoad::scaledDecodeMatchesDjpeg()
{
    QFETCH(QSize, target);
    QFETCH(QString, scale);
    QFETCH(QSize, decoded);
    QFETCH(bool, progressive);
    REQUIRE_TOOL("djpeg");
    REQUIRE_TOOL("cjpeg");
    QString path = write("photo800.jpg", pattern(800, 600), "JPEG");
    QVERIFY(!path.isEmpty());
    if (progressive) {
        // PPM stores the pixels without loss, so cjpeg codes the same pattern; path then points to
        // the progressive file for the rest of the test.
        const QString ppm = write("photo800.ppm", pattern(800, 600), "PPM");
        path = m_dir.filePath("photo800p.jpg");
        const TestTools::RunResult cjpeg =
            TestTools::run("cjpeg", {"-progressive", "-quality", "85", "-outfile", path, ppm});
        QCOMPARE(cjpeg.exitCode, 0);
    }

    QImage image;
    QSize source;
    QVERIFY(loadJpegScaled(path, image, target, source, true));
    QCOMPARE(source, QSize(800, 600));
    QCOMPARE(image.size(), decoded); // decoded size equals the target: no further scaling

    const TestTools::RunResult djpeg = TestTools::run("djpeg", {"-scale", scale, "-ppm", path});
    QCOMPARE(djpeg.exitCode, 0);
    const QImage expected = readNetpbm(djpeg.out);
    QCOMPARE(expected.size(), decoded);
    for (int y = 0; y < decoded.height(); ++y)
        for (int x = 0; x < decoded.width(); ++x)
            QVERIFY2(image.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
}

void TestImageLoad::greyJpegGivesIndexedGreyPalette()
{
    const QString path = write("grey.jpg", pattern(64, 48).convertToFormat(QImage::Format_Grayscale8), "JPEG");
    QVERIFY(!path.isEmpty());
    QImage image;
    QSize source;
    QVERIFY(loadJpegScaled(path, image, QSize(32, 24), source, true));
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QCOMPARE(image.size(), QSize(32, 24));
    const QList<QRgb> table = image.colorTable();
    QCOMPARE(table.size(), 256);
    for (int i = 0; i < 256; ++i)
        QCOMPARE(table[i], qRgb(i, i, i));

    REQUIRE_TOOL("djpeg");
    const TestTools::RunResult djpeg = TestTools::run("djpeg", {"-scale", "1/2", path});
    QCOMPARE(djpeg.exitCode, 0);
    QVERIFY(djpeg.out.startsWith("P5"));
    QCOMPARE(readNetpbm(djpeg.out), image.convertToFormat(QImage::Format_RGB32));
}

void TestImageLoad::loadSizes_data()
{
    QTest::addColumn<QSize>("sourceSize");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("fastJpeg");
    QTest::addColumn<QSize>("expected");
    const QSize none(-1, -1);
    // One eighth of 4000 x 3000 is 500 x 375, still above the target, and fitting that into 200 x
    // 200 at 4:3 gives 200 x 150.
    QTest::newRow("4000x3000 to 200x200 through 1/8")
        << QSize(4000, 3000) << "JPEG" << QSize(200, 200) << none << true << QSize(200, 150);
    // One quarter would be 250, too small for 300, so the decoder has to stop at one half, 500,
    // and ordinary scaling does the rest.
    QTest::newRow("1000 square to 300 through 1/2")
        << QSize(1000, 1000) << "JPEG" << QSize(300, 300) << none << true << QSize(300, 300);
    // Enlarging stops at a factor of two: 100 becomes 200 although 500 is asked for. The rows
    // below show that a PNG, a JPEG with the fast path off and a request with just an area keep
    // their 100 x 100.
    QTest::newRow("small jpeg enlarged at most twice")
        << QSize(100, 100) << "JPEG" << QSize(500, 500) << none << true << QSize(200, 200);
    QTest::newRow("small jpeg enlarged 1.5 times")
        << QSize(100, 100) << "JPEG" << QSize(150, 150) << none << true << QSize(150, 150);
    QTest::newRow("small png never enlarged")
        << QSize(100, 100) << "PNG" << QSize(500, 500) << none << true << QSize(100, 100);
    QTest::newRow("fast jpeg off") << QSize(100, 100) << "JPEG" << QSize(500, 500) << none << false
                                   << QSize(100, 100);
    QTest::newRow("area only uses the ordinary decoder")
        << QSize(100, 100) << "JPEG" << none << QSize(500, 500) << true << QSize(100, 100);
    QTest::newRow("no target") << QSize(120, 80) << "JPEG" << none << none << true << QSize(120, 80);
}

void TestImageLoad::loadSizes()
{
    QFETCH(QSize, sourceSize);
    QFETCH(QString, format);
    QFETCH(QSize, target);
    QFETCH(QSize, area);
    QFETCH(bool, fastJpeg);
    QFETCH(QSize, expected);
    // The extension lies on purpose: the format is taken from the content.
    const QString path = write(QString("source_%1x%2.img").arg(sourceSize.width()).arg(sourceSize.height()),
                               pattern(sourceSize.width(), sourceSize.height()), qPrintable(format));
    QVERIFY(!path.isEmpty());

    ImageLoadRequest request(path);
    request.setSize(target);
    request.setTargetArea(area);
    request.setFastJpeg(fastJpeg);
    QImage image;
    QPixmap pixmap;
    QVERIFY(request.load(image, pixmap));
    QCOMPARE(image.size(), expected);
    QCOMPARE(pixmap.size(), expected);
    QCOMPARE(request.sourceSize(), sourceSize);
}

void TestImageLoad::unreadableFilesFail_data()
{
    QTest::addColumn<QByteArray>("content");
    // A null array means that no file is made at all, while the empty array below makes a file of
    // zero bytes; isNull() tells them apart in the test.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("text") << QByteArray("not an image at all");
    QTest::newRow("jpeg markers only") << QByteArray("\xff\xd8\xff\xd9", 4);
}

void TestImageLoad::unreadableFilesFail()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath("unreadable.jpg");
    QFile::remove(path);
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ImageLoadRequest request(path);
    request.setSize(QSize(50, 50));
    // Starts as a real 3 x 3 image, so the check below proves that a failed load clears it rather
    // than leaving old content.
    QImage image(3, 3, QImage::Format_RGB32);
    QPixmap pixmap;
    QVERIFY(!request.load(image, pixmap));
    QVERIFY(image.isNull());
    QVERIFY(pixmap.isNull());
    QCOMPARE(request.sourceSize(), QSize(0, 0));
}

void TestImageLoad::damagedJpegsNeverCrash()
{
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(pattern(48, 40).save(&buffer, "JPEG", 80));
    }
    const QString path = m_dir.filePath("damaged.jpg");
    QRandomGenerator random(1234);
    QList<QByteArray> variants;
    // Cuts the file to growing lengths, from the two bytes of the start marker up to nearly the
    // whole. The step is 1/23 of the size; it must not round down to zero, or the loop would not
    // end.
    for (int cut = 2; cut < jpeg.size(); cut += jpeg.size() / 23)
        variants << jpeg.left(cut);
    for (int i = 0; i < 60; ++i) {
        QByteArray damaged = jpeg;
        const int at = int(random.bounded(jpeg.size()));
        damaged[at] = char(random.bounded(256));
        // Every third variant also gets a byte ff, the value that introduces JPEG markers, at a
        // place derived from the first: with 1000 bytes and at = 300 that is 2100 % 1000 = 100.
        if (i % 3 == 0)
            damaged[(at * 7) % jpeg.size()] = char(0xff);
        variants << damaged;
    }
    for (const QByteArray &variant : std::as_const(variants)) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(variant);
        file.close();
        for (const QSize &target : {QSize(24, 20), QSize(6, 5), QSize(100, 100)}) {
            ImageLoadRequest request(path);
            request.setSize(target);
            QImage image;
            QPixmap pixmap;
            const bool ok = request.load(image, pixmap);
            // Damaged data may still decode in part, so neither outcome is demanded; the return
            // value just has to agree with the image. The bound of 96 x 80 is twice the 48 x 40
            // source, the enlargement limit that loadSizes expects.
            QCOMPARE(ok, !image.isNull());
            if (ok)
                QVERIFY(image.width() <= 96 && image.height() <= 80);
        }
    }
}

void TestImageLoad::hugeHeadersAreRefusedWithoutAllocating()
{
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(pattern(16, 16).save(&buffer, "JPEG", 80));
    }
    const QByteArray huge = withFrameSize(jpeg, 65500, 65500);
    QVERIFY(!huge.isEmpty());
    const QString path = m_dir.filePath("huge.jpg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(huge);
    file.close();

    // Full size would be 17 GB: both decoders refuse it.
    for (const QSize &target : {QSize(65500, 65500), QSize(-1, -1)}) {
        ImageLoadRequest request(path);
        request.setSize(target);
        QImage image;
        QPixmap pixmap;
        QVERIFY(!request.load(image, pixmap));
        QVERIFY(image.isNull());
    }
    QImage image;
    QSize source;
    QVERIFY(!loadJpegScaled(path, image, QSize(65500, 65500), source, true));
    QCOMPARE(source, QSize(65500, 65500)); // the header was read before the refusal

    // A progressive file keeps coefficients of the whole image even when
    // decoded at 1/8: the library refuses the buffers instead of allocating
    // gigabytes.
    REQUIRE_TOOL("cjpeg");
    const QString ppm = write("small.ppm", pattern(16, 16), "PPM");
    const QString progressivePath = m_dir.filePath("progressive.jpg");
    QCOMPARE(TestTools::run("cjpeg", {"-progressive", "-outfile", progressivePath, ppm}).exitCode, 0);
    QFile progressive(progressivePath);
    QVERIFY(progressive.open(QIODevice::ReadOnly));
    // The contents are read and the file closed before it is opened again with Truncate, which
    // empties it; a QFile that is open cannot be opened a second time.
    const QByteArray hugeProgressive = withFrameSize(progressive.readAll(), 65500, 65500);
    progressive.close();
    QVERIFY(!hugeProgressive.isEmpty());
    QVERIFY(progressive.open(QIODevice::WriteOnly | QIODevice::Truncate));
    progressive.write(hugeProgressive);
    progressive.close();
    QVERIFY(!loadJpegScaled(progressivePath, image, QSize(200, 200), source, true));
    QCOMPARE(source, QSize(65500, 65500));
}

void TestImageLoad::headersOfFilesNamedGif_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    // Qt writes no GIF: the smallest one, a pixel.
    const QByteArray gif = QByteArray::fromHex("474946383961010001008000000000" "00ffffff21f90401000000002c00000000"
                                               "010001000002024401003b");
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(pattern(12, 7).save(&buffer, "PNG"));
    }
    // The test stores each row as picture.gif, so the format column shows what the content says,
    // not the extension: the PNG must answer png.
    QTest::newRow("a GIF") << gif << true << QSize(1, 1) << QByteArray("gif");
    QTest::newRow("a PNG") << png << true << QSize(12, 7) << QByteArray("png");
    // No signature, and a screen and a picture of 11308 x 11308 pixels: the
    // GIF reader decoded it, half a gigabyte, to answer.
    QTest::newRow("damaged") << (QByteArray(1, '\0') + QByteArray(29, ',')) << false << QSize(-1, -1) << QByteArray();
}

void TestImageLoad::headersOfFilesNamedGif()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    const QString path = m_dir.filePath("picture.gif");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    const ImageFileHeader header = readImageFileHeader(path);
    // A file that is there but is no image differs from a missing one: exists stays true while
    // readable is false and the size invalid.
    QVERIFY(header.exists);
    QCOMPARE(header.readable, readable);
    QCOMPARE(header.size, size);
    QCOMPARE(header.format, format);
}

void TestImageLoad::checksumAndPixmapFollowTheOptions()
{
    const QString path = write("sum.png", pattern(20, 10), "PNG");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const quint16 expected = qChecksum(file.readAll());

    ImageLoadRequest request(path);
    QImage image;
    QPixmap pixmap;
    QVERIFY(request.load(image, pixmap));
    QCOMPARE(request.checksum(), quint16(0));
    QVERIFY(!pixmap.isNull());

    request.setComputeChecksum(true);
    request.setMakePixmap(false);
    // The pixmap still holds the result of the first load, so it must be cleared when none is
    // asked for.
    QVERIFY(request.load(image, pixmap));
    QCOMPARE(request.checksum(), expected);
    QVERIFY(pixmap.isNull());
    QVERIFY(!image.isNull());

    request.resetOptions();
    QCOMPARE(request.checksum(), quint16(0));
    QCOMPARE(request.path(), path);
    QCOMPARE(request.processing().sourcePath, path);
}

// QPixmap belongs to the GUI thread, so a load in another thread must succeed with the image alone
// and leave the pixmap null.
void TestImageLoad::pixmapIsNotMadeInWorkerThreads()
{
    const QString path = write("worker.png", pattern(30, 30), "PNG");
    bool ok = false;
    QSize size;
    bool pixmapNull = false;
    // The lambda writes to these locals by reference; they are read after wait() has returned
    // true, when the thread has finished and no lock is needed.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        ImageLoadRequest request(path);
        QImage image;
        QPixmap pixmap;
        ok = request.load(image, pixmap);
        size = image.size();
        pixmapNull = pixmap.isNull();
    }));
    worker->start();
    QVERIFY(worker->wait(30000));
    const auto result = std::make_tuple(ok, size, pixmapNull);
    QVERIFY(std::get<0>(result));
    QCOMPARE(std::get<1>(result), QSize(30, 30));
    QVERIFY(std::get<2>(result));
}

void TestImageLoad::imageFileSizeAndPixmapHelpers()
{
    const QString png = write("size.png", pattern(37, 23), "PNG");
    QCOMPARE(imageFileSize(png), QSize(37, 23));
    QCOMPARE(imageFileSize(m_dir.filePath("nothing.png")), QSize(0, 0));

    // A name outside Latin-1 still loads.
    const QString accented = write(QString::fromUtf8("фото-ü.jpg"), pattern(300, 200), "JPEG");
    QVERIFY(!accented.isEmpty());
    QSize source;
    // 300 x 200 shrinks by 5 to fit 60 x 60, giving 60 x 40, while source receives the size of the
    // file.
    const QPixmap pixmap = loadImagePixmap(accented, QSize(60, 60), &source);
    QCOMPARE(pixmap.size(), QSize(60, 40));
    QCOMPARE(source, QSize(300, 200));
    QVERIFY(loadImagePixmap(m_dir.filePath("nothing.png"), QSize(10, 10)).isNull());
}

// A thumbnail of a large photograph: decoded reduced by the JPEG library,
// against a full decode followed by scaling.
void TestImageLoad::benchmarkThumbnailDecode_data()
{
    QTest::addColumn<bool>("fastJpeg");
    QTest::newRow("scaled decode") << true;
    QTest::newRow("full decode") << false;
}

void TestImageLoad::benchmarkThumbnailDecode()
{
    QFETCH(bool, fastJpeg);
    const QString path = m_dir.filePath("bench.jpg");
    // The first row creates the file and the second uses it again, so both time the same picture.
    if (!QFile::exists(path))
        QVERIFY(pattern(2400, 1800).save(path, "JPEG", 90));
    ImageLoadRequest request(path);
    request.setSize(QSize(160, 160));
    request.setFastJpeg(fastJpeg);
    request.setMakePixmap(false);
    QImage image;
    QPixmap pixmap;
    QBENCHMARK {
        QVERIFY(request.load(image, pixmap));
    }
    QCOMPARE(image.size(), QSize(160, 120));
}

// Creates the application object, which pixmaps need, and runs the slots. The moc output is
// included because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestImageLoad)
#include "test_imageload.moc"
