// Growth of the image import with the batch size and with a folder already
// full, of the tree fill with the number of files, and of the thumbnail
// loading with the number of images (decoded off the interface thread).
// By default (and in CI) only small sizes run; PAVOLINE_FULL_BENCHMARKS=1 runs
// the full sizes (about half an hour).

#include "BenchmarkSizes.h"
#include "project/virtualdir/AsyncImageInsertion.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/preview/AsyncImageLoader.h"
#include "resources/tree/VirtualTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool fullRun()
{
    return fullBenchmarks();
}

// A photograph-like JPEG, different for every seed.
void writePhoto(const QString &path, int seed, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Format_RGB32 stores 32 bits per pixel, so a row can be filled directly as QRgb values.
        // This avoids a setPixel call for each of the twelve million pixels of a full-size
        // photograph.
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The masks wrap each channel into 0..255. With seed 1, the pixel x = 40, y = 0 has red
        // (280 + 13) & 0xff = 37, green 1 and blue 40 + 31 = 71.
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 7 + seed * 13) & 0xff, (y * 5 + seed) & 0xff, ((x ^ y) + seed * 31) & 0xff);
    }
    image.save(path, "JPEG", 85);
}

class PlainTree : public VirtualTreeView
{
public:
    VirtualTreeViewItem *createItem(VirtualDir *node) override { return new VirtualTreeViewItem(this, node); }
};

// Counts the decodes and those made on the interface thread, then leaves the work to the base
// class, so the measured time is still that of real decoding.
class RecordingLoader : public AsyncImageLoader
{
public:
    // Atomic because decode() may increment the counters on another thread than the one that reads
    // them at the end of the test.
    QAtomicInt onInterfaceThread = 0;
    QAtomicInt runs = 0;

protected:
    QImage decode(const AsyncImageLoadJob &job) override
    {
        ++runs;
        if (QThread::currentThread() == qApp->thread())
            ++onInterfaceThread;
        return AsyncImageLoader::decode(job);
    }
};

} // namespace

class BenchResources : public QObject
{
    Q_OBJECT
private slots:
    void import_data();
    void import();
    void treeFill_data();
    void treeFill();
    void thumbnails_data();
    void thumbnails();
};

void BenchResources::import_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("existing");
    QTest::addColumn<QSize>("size");
    const QSize photo(4000, 3000);
    // The early return keeps the full rows out of a small run. In both sets one batch size is run
    // with an empty and with a full folder, so the difference shows what the existing images cost.
    if (!fullRun()) {
        QTest::newRow("4 into an empty folder") << 4 << 0 << QSize(1600, 1200);
        QTest::newRow("4 into 2000 images") << 4 << 2000 << QSize(1600, 1200);
        return;
    }
    QTest::newRow("10 into an empty folder") << 10 << 0 << photo;
    QTest::newRow("50 into an empty folder") << 50 << 0 << photo;
    QTest::newRow("200 into an empty folder") << 200 << 0 << photo;
    QTest::newRow("50 into 2000 images") << 50 << 2000 << photo;
}

void BenchResources::import()
{
    QFETCH(int, count);
    QFETCH(int, existing);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QString sources = dir.path() + "/sources/";
    const QString images = dir.path() + "/images/";
    QDir().mkpath(sources);
    QDir().mkpath(images);
    VirtualDir root;
    for (int i = 0; i < existing; ++i) {
        const QString name = QStringLiteral("tmsrl_old%1.png").arg(i);
        QImage tiny(4, 4, QImage::Format_RGB32);
        tiny.fill(QColor::fromRgb(QRandomGenerator::global()->generate()));
        // The first pixel holds the index, so no two of the existing pictures are equal, whatever
        // random colour fills the rest.
        tiny.setPixel(0, 0, uint(i));
        tiny.save(images + name, "PNG");
        quint16 crc = 0;
        QFile file(images + name);
        file.open(QIODevice::ReadOnly);
        // The checksum is taken over the bytes of the encoded PNG, so the file has to be saved and
        // read back before it can be registered.
        crc = qChecksum(QByteArrayView(file.readAll()));
        // Files are spread over 40 virtual folders: number 85 goes to "Folder 5", and 2000 images
        // make 50 per folder.
        root.addFile(QStringLiteral("Folder %1/%2").arg(i % 40).arg(name), name, false, crc);
    }
    QVector<InfoInsertion> records;
    for (int i = 0; i < count; ++i) {
        const QString path = sources + QStringLiteral("photo%1.jpg").arg(i);
        writePhoto(path, i, size);
        InfoInsertion record;
        record.sourcePath = path;
        record.folder = images;
        record.virtualFolder = "Batch/";
        records.append(record);
    }
    QElapsedTimer timer;
    timer.start();
    // Run once only: a second pass over the same records would meet the pictures the first one had
    // imported and measure something else. Preparing the photographs stays outside the timer.
    QBENCHMARK_ONCE {
        AsyncImageInsertion insertion(nullptr, records, &root);
        QVERIFY(insertion.exec(nullptr));
        QCOMPARE(insertion.results().size(), count);
    }
    const double perImage = double(timer.elapsed()) / count;
    qInfo().noquote() << QStringLiteral("import %1 x %2x%3 into %4 images: %5 ms per image")
                             .arg(count)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(existing)
                             .arg(perImage, 0, 'f', 1);
}

void BenchResources::treeFill_data()
{
    QTest::addColumn<int>("files");
    QTest::newRow("1,000 files in 100 folders") << 1000;
    if (fullRun())
        QTest::newRow("10,000 files in 100 folders") << 10000;
}

void BenchResources::treeFill()
{
    QFETCH(int, files);
    QTemporaryDir dir;
    VirtualDir root;
    for (int i = 0; i < files; ++i) {
        // The inner block destroys the QFile, which writes and closes it, before its key is
        // registered. Each key thus has a real one-byte file behind it.
        const QString key = QStringLiteral("file%1.png").arg(i);
        {
            QFile file(dir.path() + "/" + key);
            file.open(QIODevice::WriteOnly);
            file.write("x");
        }
        root.addFile(QStringLiteral("Folder %1/Name %2").arg(i % 100).arg(i), key, false, 0);
    }
    PlainTree tree;
    tree.setRootFolder(dir.path() + "/");
    QElapsedTimer timer;
    timer.start();
    QBENCHMARK_ONCE {
        tree.showVirtualFolder(&root);
    }
    // Nanoseconds are divided by 1000 and by the number of files: 50 ms for 1,000 files prints as
    // 50.0 us per file.
    qInfo().noquote() << QStringLiteral("tree fill of %1 files: %2 us per file")
                             .arg(files)
                             .arg(double(timer.nsecsElapsed()) / 1000.0 / files, 0, 'f', 1);
    // Names go to folder i % 100, and both rows have at least 100 files, so the top level must
    // hold exactly the 100 folders and no file.
    QCOMPARE(tree.topLevelItemCount(), 100);
}

void BenchResources::thumbnails_data()
{
    QTest::addColumn<int>("images");
    QTest::newRow("100 images") << 100;
    if (fullRun())
        QTest::newRow("1,000 images") << 1000;
}

void BenchResources::thumbnails()
{
    QFETCH(int, images);
    QTemporaryDir dir;
    QVector<AsyncImageLoadJob> jobs;
    for (int i = 0; i < images; ++i) {
        AsyncImageLoadJob job;
        job.key = QString::number(i);
        job.path = dir.path() + QStringLiteral("/%1.jpg").arg(i);
        writePhoto(job.path, i, QSize(640, 480));
        job.size = QSize(100, 80);
        jobs.append(job);
    }
    RecordingLoader loader;
    int loaded = 0;
    // The context object lives in the interface thread, so a signal emitted by a worker is queued
    // to it and a plain int is enough for the count.
    connect(&loader, &AsyncImageLoader::loaded, this, [&] { ++loaded; });
    // Created before load(), so that the end of the loading can't be missed. The wait below runs
    // the event loop, which also delivers the queued signals, for ten minutes at most.
    QSignalSpy finished(&loader, &AsyncImageLoader::loadingFinished);
    QElapsedTimer timer;
    timer.start();
    QBENCHMARK_ONCE {
        loader.load(jobs, true);
        QVERIFY(finished.wait(600000));
    }
    qInfo().noquote() << QStringLiteral("thumbnails of %1 images: %2 ms per image")
                             .arg(images)
                             .arg(double(timer.elapsed()) / images, 0, 'f', 2);
    QCOMPARE(loaded, images);
    // No picture may be decoded on the interface thread, and each must be decoded exactly once:
    // fewer runs would mean missing thumbnails, more would mean wasted work.
    QCOMPARE(int(loader.onInterfaceThread), 0);
    QCOMPARE(int(loader.runs), images);
}

// Written out instead of QTEST_MAIN so that the timeout, one hour in milliseconds, is in the
// environment before qExec starts. The tree is a widget, hence the QApplication.
int main(int argc, char *argv[])
{
    // Two hundred photographs take longer than a test function may by default.
    qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    QApplication app(argc, argv);
    BenchResources bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_resources.moc"
