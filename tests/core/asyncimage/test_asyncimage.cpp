/*
 * Checks two ways of loading pictures in the background: AsynchronousImage objects queued at one
 * shared AsyncImageFactory, and AsyncImage loaders that take turns through a common count of
 * running loads. A test starts loads on files written once at the start, then lets the QTRY macros
 * run the event loop until the notifications arrive, and compares their order, status and picture
 * sizes. The factory, its on/off switch and the running count outlive a single test, so cleanup
 * puts the switch back and waits for the count to reach zero before the next one starts.
 */
#include "core/image/AsyncImage.h"
#include "core/image/AsyncImageFactory.h"
#include "core/image/AsynchronousImage.h"

#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Fills a picture with random pixels, which PNG hardly compresses, so a large one is slow to
// decode. The seed is the sum of the sides, so a given size yields the same pixels in each run.
// Writing a line as quint32 values is right because Format_RGB32 takes four bytes per pixel, and
// the top byte is set to ff.
QImage noise(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator random(quint32(w + h));
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xff000000u | random.generate();
    }
    return image;
}

// Records the order in which objects are notified.
class Recorder : public QObject
{
    Q_OBJECT
public:
    // Entries are "name:status" from onLoaded and the bare name from onAsyncLoaded, in order of
    // arrival.
    QStringList events;
public slots:
    // sender() is null unless a signal is being delivered to this very object. The tests therefore
    // pass the recorder to load() as well as a lambda, and they name their objects so that the
    // entries can be told apart.
    void onLoaded(int status) { events << sender()->objectName() + ":" + QString::number(status); }
    void onAsyncLoaded() { events << sender()->objectName(); }
};

} // namespace

// QtTest calls the private slots in the order declared, with initTestCase once before them and
// cleanup after each test. A slot ending in _data supplies the rows for the test of the same name.
class TestAsyncImage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void missingFileIsAnsweredAtOnce();
    void deliveryCarriesImagePixmapAndStatus_data();
    void deliveryCarriesImagePixmapAndStatus();
    void queuedObjectsAreServedInArrivalOrder();
    void laterRequestReplacesQueuedOne();
    void withdrawnObjectGetsNothing();
    void switchOffLoadsSynchronously();
    void loaderCanBeDestroyedAndRecreated();
    void loadNowLeavesResultAndSignalsAlone();

    void synchronousLoadNotifiesBeforeReturning();
    void asynchronousLoadsRunOneAtATime();
    void onlyLastOfSeveralPendingRequestsIsLoaded();
    void resetCancelsWaitingRequestButNotTheNextOne();
    void failedLoadKeepsPreviousPixmap();
    void destroyingRunningLoaderWaitsForIt();

private:
    QString m_small;
    QString m_other;
    QString m_big;
    QString m_broken;
    // Removed with the files in it when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Each good picture has a size of its own (40x30, 25x50, 1600x1600), so a test can tell from the
// size alone which file was loaded.
void TestAsyncImage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_small = m_dir.filePath("small.png");
    m_other = m_dir.filePath("other.png");
    m_big = m_dir.filePath("big.png");
    m_broken = m_dir.filePath("broken.png");
    QVERIFY(noise(40, 30).save(m_small, "PNG"));
    QVERIFY(noise(25, 50).save(m_other, "PNG"));
    QVERIFY(noise(1600, 1600).save(m_big, "PNG")); // takes a while to decode
    // This file exists but cannot be decoded, which is a different failure from a missing file. It
    // is closed, and so written out, when the function returns.
    QFile broken(m_broken);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is no image");
}

// Also runs after a failed test. A load still counted as running would hold up the AsyncImage
// loads of the next test.
void TestAsyncImage::cleanup()
{
    AsyncImageFactory::setAsynchronousLoading(true);
    QTRY_COMPARE(AsyncImage::runningLoads(), 0);
}

void TestAsyncImage::missingFileIsAnsweredAtOnce()
{
    AsynchronousImage object;
    QSignalSpy spy(&object, &AsynchronousImage::loaded);
    object.load(ImageLoadRequest(m_dir.filePath("nothing.png")), nullptr, nullptr, true);
    // No event loop has run since load(), so the signal must have come from within that call.
    // Status 1 stands for failure, 0 for success.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QVERIFY(object.image().isNull());
    QVERIFY(object.pixmap().isNull());
}

void TestAsyncImage::deliveryCarriesImagePixmapAndStatus_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QSize>("size");
    QTest::newRow("good") << "small.png" << 0 << QSize(40, 30);
    // A null image reports the size 0x0, whereas a default QSize() is -1x-1, so the zeros are
    // spelled out.
    QTest::newRow("undecodable") << "broken.png" << 1 << QSize(0, 0);
}

void TestAsyncImage::deliveryCarriesImagePixmapAndStatus()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QSize, size);
    AsynchronousImage object;
    QStringList order;
    // image_loaded has two signatures, so qOverload must pick one for each connection. The signal
    // that names its object is expected first, then the one with the image alone, then loaded.
    connect(&object, qOverload<const AsynchronousImage *, QImage>(&AsynchronousImage::image_loaded), this,
            [&](const AsynchronousImage *from, QImage) { order << (from == &object ? "object" : "other"); });
    connect(&object, qOverload<QImage>(&AsynchronousImage::image_loaded), this, [&](QImage) { order << "image"; });
    connect(&object, &AsynchronousImage::loaded, this, [&](int s) {
        // The entry is added before the checks because a failing QCOMPARE leaves only this lambda.
        // The test is then marked as failed, but the wait for three entries still ends.
        order << "loaded" + QString::number(s);
        // Receivers find the results in place when notified.
        QCOMPARE(object.image().size(), size);
        QCOMPARE(object.pixmap().size(), size);
    });

    ImageLoadRequest request(m_dir.filePath(file));
    // The wanted size is larger than the 40x30 picture, and the result is expected to stay 40x30:
    // a picture is not enlarged to fill the request.
    request.setSize(QSize(100, 100));
    object.load(request, nullptr, nullptr, true);
    QTRY_COMPARE(order.size(), 3);
    QCOMPARE(order, QStringList({"object", "image", "loaded" + QString::number(status)}));
    if (status == 0)
        QCOMPARE(object.request().sourceSize(), size);
}

void TestAsyncImage::queuedObjectsAreServedInArrivalOrder()
{
    Recorder recorder;
    // QObjects can be neither copied nor moved, so the vector holds pointers. It is declared after
    // the recorder and thus destroyed before it, which keeps the recorder alive for the callbacks.
    std::vector<std::unique_ptr<AsynchronousImage>> objects;
    for (const char *name : {"A", "B", "C", "D", "E"}) {
        objects.push_back(std::make_unique<AsynchronousImage>());
        objects.back()->setObjectName(name);
        objects.back()->load(ImageLoadRequest(m_small), &recorder, [&recorder](int status) { recorder.onLoaded(status); }, true);
    }
    // C is withdrawn before the event loop has run, so four of the five objects report and the
    // others keep their order.
    objects[2]->clear();
    QTRY_COMPARE(recorder.events.size(), 4);
    QCOMPARE(recorder.events, QStringList({"A:0", "B:0", "D:0", "E:0"}));
    QVERIFY(objects[2]->image().isNull());
}

void TestAsyncImage::laterRequestReplacesQueuedOne()
{
    Recorder recorder;
    AsynchronousImage busy;
    busy.setObjectName("busy");
    // The big picture goes first, so both requests for the second object are made while the loader
    // has other work.
    busy.load(ImageLoadRequest(m_big), &recorder, [&recorder](int status) { recorder.onLoaded(status); }, true);

    AsynchronousImage object;
    object.setObjectName("object");
    object.load(ImageLoadRequest(m_small), &recorder, [&recorder](int status) { recorder.onLoaded(status); }, true);
    object.load(ImageLoadRequest(m_other), &recorder, [&recorder](int status) { recorder.onLoaded(status); }, true);
    QTRY_COMPARE(recorder.events.size(), 2);
    // One entry for "object", not two: the request for the 40x30 file is dropped without a
    // notification, and only the 25x50 one is answered.
    QCOMPARE(recorder.events, QStringList({"busy:0", "object:0"}));
    QCOMPARE(object.request().path(), m_other);
    QCOMPARE(object.image().size(), QSize(25, 50));
}

void TestAsyncImage::withdrawnObjectGetsNothing()
{
    Recorder recorder;
    AsynchronousImage object;
    object.setObjectName("object");
    object.load(ImageLoadRequest(m_big), &recorder, [&recorder](int status) { recorder.onLoaded(status); }, true);
    QTRY_VERIFY(AsyncImageFactory::existingInstance()->isRunning());
    object.clear(); // while it is decoded, or just before

    // The loader serves the next object only after dropping the withdrawn one.
    AsynchronousImage sentinel;
    sentinel.setObjectName("sentinel");
    sentinel.load(ImageLoadRequest(m_small), &recorder, [&recorder](int status) { recorder.onLoaded(status); }, true);
    QTRY_COMPARE(recorder.events, QStringList({"sentinel:0"}));
    // One more pass over the event queue, to catch a notification for the withdrawn object that
    // might trail behind the sentinel's.
    QCoreApplication::processEvents();
    QCOMPARE(recorder.events, QStringList({"sentinel:0"}));
    QVERIFY(object.image().isNull());
    QVERIFY(object.pixmap().isNull());
}

void TestAsyncImage::switchOffLoadsSynchronously()
{
    // The switch is static and affects later loads of other objects too; cleanup turns it on
    // again. With it off, the signal has to arrive before load() returns, so the count is checked
    // without waiting.
    AsyncImageFactory::setAsynchronousLoading(false);
    AsynchronousImage object;
    QSignalSpy spy(&object, &AsynchronousImage::loaded);
    object.load(ImageLoadRequest(m_small), nullptr, nullptr, true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    QCOMPARE(object.pixmap().size(), QSize(40, 30));
}

void TestAsyncImage::loaderCanBeDestroyedAndRecreated()
{
    // The QPointer turns null once the loader is really gone, which may take some turns of the
    // event loop after destroyInstance().
    QPointer<AsyncImageFactory> first = AsyncImageFactory::instance();
    AsyncImageFactory::destroyInstance();
    QTRY_VERIFY(first.isNull());
    QVERIFY(!AsyncImageFactory::existingInstance());

    AsynchronousImage object;
    QSignalSpy spy(&object, &AsynchronousImage::loaded);
    object.load(ImageLoadRequest(m_small), nullptr, nullptr, true);
    // existingInstance() was null just before, so it is the load itself that created the new
    // loader.
    QVERIFY(AsyncImageFactory::existingInstance());
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
}

void TestAsyncImage::loadNowLeavesResultAndSignalsAlone()
{
    AsynchronousImage object;
    QSignalSpy spy(&object, &AsynchronousImage::loaded);
    ImageLoadRequest request(m_other);
    request.setSize(QSize(10, 10));
    const QImage image = object.loadNow(request);
    // The 25x50 picture is fitted into 10x10 with its proportions kept: the height sets the factor
    // 10/50, and 25 times 0.2 gives a width of 5.
    QCOMPARE(image.size(), QSize(5, 10));
    // The object does take over the request, including the size found in the file, while its image
    // and pixmap stay null.
    QCOMPARE(object.request().sourceSize(), QSize(25, 50));
    QVERIFY(object.image().isNull());
    QVERIFY(object.pixmap().isNull());
    QCOMPARE(spy.count(), 0);
}

void TestAsyncImage::synchronousLoadNotifiesBeforeReturning()
{
    // The loader deletes itself, so it must be on the heap, and the QPointer shows when it has
    // gone. Deletion has to wait until after load() returns, since the pixmap is still read below.
    QPointer<AsyncImage> loader = new AsyncImage;
    QSignalSpy spy(loader.data(), &AsyncImage::loaded);
    loader->setDeleteWhenDone(true);
    loader->load(ImageLoadRequest(m_small), nullptr, nullptr, false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(loader->pixmap().size(), QSize(40, 30));
    QCOMPARE(AsyncImage::runningLoads(), 0);
    QTRY_VERIFY(loader.isNull()); // deleted through the event loop
}

void TestAsyncImage::asynchronousLoadsRunOneAtATime()
{
    Recorder recorder;
    AsyncImage first;
    first.setObjectName("first");
    AsyncImage second;
    second.setObjectName("second");
    first.load(ImageLoadRequest(m_big), &recorder, [&recorder] { recorder.onAsyncLoaded(); }, true);
    second.load(ImageLoadRequest(m_small), &recorder, [&recorder] { recorder.onAsyncLoaded(); }, true);
    QVERIFY(first.isRunning());
    QVERIFY(!second.isRunning()); // waits for the first, retried every 100 ms
    QCOMPARE(AsyncImage::runningLoads(), 1);
    QTRY_COMPARE(recorder.events.size(), 2);
    // The small picture would decode sooner, but its loader starts only after the big one has
    // ended.
    QCOMPARE(recorder.events, QStringList({"first", "second"}));
    QCOMPARE(second.pixmap().size(), QSize(40, 30));
    QCOMPARE(first.pixmap().size(), QSize(1600, 1600));
}

void TestAsyncImage::onlyLastOfSeveralPendingRequestsIsLoaded()
{
    AsyncImage loader;
    QSignalSpy spy(&loader, &AsyncImage::loaded);
    loader.load(ImageLoadRequest(m_big), nullptr, nullptr, true);
    QVERIFY(loader.isRunning());
    loader.load(ImageLoadRequest(m_small), nullptr, nullptr, true);
    loader.load(ImageLoadRequest(m_broken), nullptr, nullptr, true);
    loader.load(ImageLoadRequest(m_other), nullptr, nullptr, true);
    // Waits for at least one signal and then for all loading to end, so that a surplus signal is
    // caught by the exact count below instead of being missed.
    QTRY_VERIFY(spy.count() >= 1);
    QTRY_VERIFY(AsyncImage::runningLoads() == 0 && !loader.isRunning());
    // The big load that was already running is not reported either, once newer requests have come
    // in.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(loader.request().path(), m_other);
    QCOMPARE(loader.pixmap().size(), QSize(25, 50));
}

void TestAsyncImage::resetCancelsWaitingRequestButNotTheNextOne()
{
    Recorder recorder;
    AsyncImage busy;
    busy.setObjectName("busy");
    AsyncImage waiting;
    waiting.setObjectName("waiting");
    busy.load(ImageLoadRequest(m_big), &recorder, [&recorder] { recorder.onAsyncLoaded(); }, true);
    waiting.load(ImageLoadRequest(m_small), &recorder, [&recorder] { recorder.onAsyncLoaded(); }, true);
    waiting.reset();

    // Let the busy load end and several retry periods pass.
    QTRY_COMPARE(recorder.events, QStringList({"busy"}));
    bool periodsPassed = false;
    // 350 ms spans three of the 100 ms retries, enough for a request that survived reset() to show
    // up.
    QTimer::singleShot(350, this, [&] { periodsPassed = true; });
    QTRY_VERIFY(periodsPassed);
    QCOMPARE(recorder.events, QStringList({"busy"}));
    QVERIFY(waiting.pixmap().isNull());

    // A request that waits after a reset is served.
    busy.load(ImageLoadRequest(m_big), &recorder, [&recorder] { recorder.onAsyncLoaded(); }, true);
    waiting.load(ImageLoadRequest(m_other), &recorder, [&recorder] { recorder.onAsyncLoaded(); }, true);
    // The busy loader is at work again, so this request has to wait just as the cancelled one did.
    QVERIFY(!waiting.isRunning());
    QTRY_COMPARE(recorder.events, QStringList({"busy", "busy", "waiting"}));
    QCOMPARE(waiting.pixmap().size(), QSize(25, 50));
}

void TestAsyncImage::failedLoadKeepsPreviousPixmap()
{
    AsyncImage loader;
    QSignalSpy spy(&loader, &AsyncImage::loaded);
    loader.load(ImageLoadRequest(m_small), nullptr, nullptr, true);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(loader.pixmap().size(), QSize(40, 30));

    // Starts at 1 for the good load above. Each failed load must still send its signal, so the
    // count goes to 2 and then 3 while the 40x30 pixmap stays.
    int notified = 1;
    for (const QString &path : {m_broken, m_dir.filePath("nothing.png")}) {
        loader.load(ImageLoadRequest(path), nullptr, nullptr, true);
        ++notified;
        QTRY_COMPARE(spy.count(), notified);
        QCOMPARE(loader.pixmap().size(), QSize(40, 30));
    }
    loader.reset();
    QVERIFY(loader.pixmap().isNull());
    // After reset() there is no earlier pixmap to keep, so a failed load leaves it null.
    loader.load(ImageLoadRequest(m_broken), nullptr, nullptr, false);
    QVERIFY(loader.pixmap().isNull());
}

void TestAsyncImage::destroyingRunningLoaderWaitsForIt()
{
    auto *loader = new AsyncImage;
    loader->load(ImageLoadRequest(m_big), nullptr, nullptr, true);
    // Makes sure that the delete below meets a load in progress.
    QVERIFY(loader->isRunning());
    delete loader; // waits; the count of running loads is given back
    QCOMPARE(AsyncImage::runningLoads(), 0);

    AsyncImage next;
    QSignalSpy spy(&next, &AsyncImage::loaded);
    next.load(ImageLoadRequest(m_small), nullptr, nullptr, true);
    // Nothing left blocks it: the new load ends with the new picture. Whether
    // its thread still runs at this point depends on the machine's speed.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(next.image().size(), QSize(40, 30));
}

// Pixmaps need a QGuiApplication, so the main function without a GUI would not do here.
QTEST_MAIN(TestAsyncImage)
#include "test_asyncimage.moc"
