// Thumbnail list and its loader, and the image preview button: geometry read
// back from the pixels drawn, loading off the interface thread, following
// the tree.

#include "model/reference/ImageTransformation.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/preview/AsyncImageLoader.h"
#include "resources/preview/ImagePreview.h"
#include "resources/preview/PreviewImagesWidget.h"
#include "resources/tree/VirtualTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"

#include <QKeyEvent>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

QString writeImage(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image.save(path) ? path : QString();
}

// The bounding box of the pixels that are not fully transparent.
QRect opaqueBox(const QImage &image)
{
    QRect box;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

class PlainTree : public VirtualTreeView
{
public:
    using VirtualTreeView::VirtualTreeView;
    VirtualTreeViewItem *createItem(VirtualDir *node) override { return new VirtualTreeViewItem(this, node); }
};

// Entries straight from the test's folder (no open site needed).
class FolderPreview : public PreviewImagesWidget
{
public:
    QString folder;
    void entryFromTreeItem(VirtualTreeViewItem *treeItem, PreviewEntry &entry) override
    {
        entry.key = treeItem->key();
        entry.path = folder + entry.key;
        entry.text = treeItem->displayName();
    }
};

// Entries that take a while to complete, so that a long list is certainly
// made over several turns of the event loop; keys starting with "gone" are
// left out, as a page that cannot be read is.
class SlowPreview : public PreviewImagesWidget
{
public:
    bool completeEntry(PreviewEntry &entry) override
    {
        QThread::usleep(200);
        entry.path = QStringLiteral("/nowhere/") + entry.key;
        return !entry.key.startsWith(QLatin1String("gone"));
    }
};

// A loader whose decoding of the paths under "held/" waits until the test lets
// it go, so that a stop can be made while an image is certainly in progress.
class HeldLoader : public AsyncImageLoader
{
public:
    QSemaphore entered;
    QSemaphore release;
    std::atomic<bool> heldDone{false};

protected:
    QImage decode(const AsyncImageLoadJob &job) override
    {
        const bool held = job.path.contains(QLatin1String("/held/"));
        if (held) {
            entered.release();
            // Long enough for any machine; the test lets it go long before.
            release.tryAcquire(1, 120000);
        }
        const QImage image = AsyncImageLoader::decode(job);
        if (held)
            heldDone = true;
        return image;
    }
};

} // namespace

class TestResourcePreviews : public QObject
{
    Q_OBJECT
private slots:
    void thumbnailGeometry_data();
    void thumbnailGeometry();
    void loaderThreadedAndNot();
    void loaderStopReportsNothing();
    void stoppedLoadLeavesTheNextAlone_data();
    void stoppedLoadLeavesTheNextAlone();
    void stopLeavesTheImageInProgress_data();
    void stopLeavesTheImageInProgress();
    void listFollowsTheTree();
    void keysAreSignalled();
    void longListMadeInSlices();
    void previewButtonGeometry_data();
    void previewButtonGeometry();
    void previewButtonLoads();
};

void TestResourcePreviews::thumbnailGeometry_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QRect>("drawn"); // the rectangle the image is drawn into
    QTest::newRow("landscape") << QSize(400, 300) << QRect(0, 2, 99, 74);
    QTest::newRow("portrait") << QSize(300, 400) << QRect(20, 0, 59, 79);
}

void TestResourcePreviews::thumbnailGeometry()
{
    QFETCH(QSize, image);
    QFETCH(QRect, drawn);
    PreviewImagesWidget list;
    list.setThumbnailSize(QSize(100, 100));
    QCOMPARE(list.iconSize(), QSize(100, 80));
    QImage source(image, QImage::Format_RGB32);
    source.fill(Qt::blue);
    const QImage canvas = PreviewImagesWidget::thumbnailCanvas(source, list.iconSize());
    QCOMPARE(canvas.size(), QSize(100, 80));
    // The image fills its rectangle; the antialiased outline reaches at most
    // half a pixel beyond it; the rest of the icon stays transparent.
    QCOMPARE(canvas.pixelColor(drawn.center()), QColor(Qt::blue));
    QCOMPARE(canvas.pixelColor(drawn.left() + 2, drawn.top() + 2), QColor(Qt::blue));
    QCOMPARE(canvas.pixelColor(drawn.right() - 2, drawn.bottom() - 2), QColor(Qt::blue));
    QCOMPARE(opaqueBox(canvas), drawn.adjusted(-1, -1, 1, 1) & canvas.rect());
    const QColor outline = canvas.pixelColor(drawn.center().x(), drawn.bottom());
    QVERIFY(outline.alpha() > 0 && outline != QColor(Qt::blue));
}

void TestResourcePreviews::loaderThreadedAndNot()
{
    QTemporaryDir dir;
    QVector<AsyncImageLoadJob> jobs;
    for (int i = 0; i < 3; ++i) {
        AsyncImageLoadJob job;
        job.key = QString::number(i);
        job.path = writeImage(dir.path() + QStringLiteral("/%1.png").arg(i), QSize(200, 100));
        job.size = QSize(50, 50);
        jobs.append(job);
    }
    AsyncImageLoadJob missing;
    missing.key = "missing";
    missing.path = dir.path() + "/none.png";
    jobs.insert(1, missing);

    for (bool threaded : { true, false }) {
        AsyncImageLoader loader;
        QStringList keys;
        QList<bool> onInterfaceThread;
        connect(&loader, &AsyncImageLoader::loaded, this, [&](const QString &key, const QImage &image) {
            keys.append(key + ":" + QString::number(image.width()) + "x" + QString::number(image.height()));
            onInterfaceThread.append(QThread::currentThread() == qApp->thread());
        });
        QSignalSpy finished(&loader, &AsyncImageLoader::loadingFinished);
        loader.load(jobs, threaded);
        QVERIFY(finished.wait(PAVOLINE_TEST_WAIT_MS));
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(keys, (QStringList{ "0:50x25", "1:50x25", "2:50x25" }));
        QVERIFY(!onInterfaceThread.contains(false));
    }
}

void TestResourcePreviews::loaderStopReportsNothing()
{
    QTemporaryDir dir;
    AsyncImageLoadJob job;
    job.key = "big";
    job.path = writeImage(dir.path() + "/big.png", QSize(3000, 2000));
    job.size = QSize(50, 50);
    AsyncImageLoader loader;
    QSignalSpy loaded(&loader, &AsyncImageLoader::loaded);
    QSignalSpy finished(&loader, &AsyncImageLoader::loadingFinished);
    loader.load({ job }, true);
    loader.stop();
    QVERIFY(finished.wait(PAVOLINE_TEST_WAIT_MS));
    QCOMPARE(loaded.count(), 0);
}

void TestResourcePreviews::stoppedLoadLeavesTheNextAlone_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::newRow("threaded") << true;
    QTest::newRow("in the calling thread") << false;
}

// A load stopped (at once, or after its first picture) and followed by another:
// the second load's receiver gets its own picture, then its own end, and
// nothing of the first load, in every round.
void TestResourcePreviews::stoppedLoadLeavesTheNextAlone()
{
    QFETCH(bool, threaded);
    QTemporaryDir dir;
    QVector<AsyncImageLoadJob> first;
    for (int i = 0; i < 3; ++i) {
        AsyncImageLoadJob job;
        job.key = QStringLiteral("old%1").arg(i);
        job.path = writeImage(dir.path() + QStringLiteral("/old%1.png").arg(i), QSize(600, 400));
        job.size = QSize(50, 50);
        first.append(job);
    }
    AsyncImageLoadJob next;
    next.key = "new";
    next.path = writeImage(dir.path() + "/new.png", QSize(200, 100));
    next.size = QSize(50, 50);

    AsyncImageLoader loader;
    QStringList events;
    connect(&loader, &AsyncImageLoader::loaded, this, [&](const QString &key, const QImage &) { events.append(key); });
    connect(&loader, &AsyncImageLoader::loadingFinished, this, [&] { events.append(QStringLiteral("finished")); });
    for (int round = 0; round < 20; ++round) {
        events.clear();
        loader.load(first, threaded);
        const bool afterFirstPicture = round % 2 == 1;
        if (afterFirstPicture)
            QTRY_VERIFY_WITH_TIMEOUT(!events.isEmpty(), 600000);
        loader.stop();
        events.clear();
        loader.load({ next }, threaded);
        // What the first load queued was queued before the second load's end.
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("finished")), 600000);
        QCOMPARE(events, (QStringList{ "new", "finished" }));
    }
}

void TestResourcePreviews::stopLeavesTheImageInProgress_data()
{
    QTest::addColumn<bool>("nextLoad");
    QTest::addColumn<bool>("nextStopped");
    QTest::newRow("another site's load follows") << true << false;
    QTest::newRow("another load follows, stopped at once") << true << true;
    QTest::newRow("nothing follows") << false << false;
}

// A site closing stops its thumbnails' load while a picture is being
// decoded: the stop returns at once (the window does not wait for the
// picture), and the picture, decoded afterwards, never reaches the next
// load's receiver, even under the same key. A load that follows and is
// stopped before the thread could take it up still ends.
void TestResourcePreviews::stopLeavesTheImageInProgress()
{
    QFETCH(bool, nextLoad);
    QFETCH(bool, nextStopped);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("held")));
    AsyncImageLoadJob old;
    old.key = QStringLiteral("index.wpml");
    old.path = writeImage(dir.path() + QStringLiteral("/held/old.png"), QSize(200, 100));
    old.size = QSize(50, 50);
    AsyncImageLoadJob next = old;
    next.path = writeImage(dir.path() + QStringLiteral("/next.png"), QSize(100, 200));

    HeldLoader loader;
    QStringList events;
    connect(&loader, &AsyncImageLoader::loaded, this, [&](const QString &key, const QImage &image) {
        events.append(key + QLatin1Char(':') + QString::number(image.width()) + QLatin1Char('x')
                      + QString::number(image.height()));
    });
    connect(&loader, &AsyncImageLoader::loadingFinished, this, [&] { events.append(QStringLiteral("finished")); });
    loader.load({ old }, true);
    QVERIFY(loader.entered.tryAcquire(1, 600000));
    loader.stop();
    QVERIFY(!loader.heldDone);
    QVERIFY(!loader.isLoading());
    if (nextLoad) {
        loader.load({ next }, true);
        QVERIFY(loader.isLoading());
        if (nextStopped) {
            loader.stop();
            QVERIFY(!loader.isLoading());
        }
    }
    loader.release.release();
    QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("finished")), 600000);
    QTRY_VERIFY_WITH_TIMEOUT(loader.isFinished(), 600000);
    QCoreApplication::processEvents();
    const QStringList expected = nextLoad && !nextStopped
                                     ? QStringList{ QStringLiteral("index.wpml:25x50"), QStringLiteral("finished") }
                                     : QStringList{ QStringLiteral("finished") };
    QCOMPARE(events, expected);
    QVERIFY(loader.heldDone);
}

void TestResourcePreviews::listFollowsTheTree()
{
    QTemporaryDir dir;
    writeImage(dir.path() + "/a.png", QSize(40, 30));
    writeImage(dir.path() + "/b.png", QSize(40, 30));
    writeImage(dir.path() + "/c.png", QSize(40, 30));
    VirtualDir root;
    root.addFile("A", "a.png", false, 0);
    root.addFile("B", "b.png", false, 0);
    root.addFile("Sub/C", "c.png", false, 0);
    PlainTree tree;
    tree.setRootFolder(dir.path() + "/");
    tree.showVirtualFolder(&root);
    FolderPreview list;
    list.folder = dir.path() + "/";
    list.synchronizeWith(&tree);
    tree.synchronizeWith(&list);

    tree.setCurrentKey("a.png", true);
    tree.onItemSelectionChanged(true);
    QCOMPARE(list.count(), 2); // the top level's images; the folder has no thumbnail
    QCOMPARE(list.selectedKeys(), QStringList{ "a.png" });
    // The same folder again: only the selection changes.
    QListWidgetItem *first = list.item(0);
    tree.setCurrentKey("b.png", true);
    tree.onItemSelectionChanged(false);
    QCOMPARE(list.item(0), first);
    QTRY_VERIFY(!list.findItem("a.png")->icon().isNull());

    // Another folder rebuilds the list.
    tree.setCurrentKey("c.png", true);
    tree.onItemSelectionChanged(true);
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.item(0)->text(), QStringLiteral("C"));

    // The tree follows the list's selection.
    list.selectKeys({ "c.png" });
    emit list.virtualItemSelectionChanged();
    QCOMPARE(tree.selectedKeys(), QStringList{ "c.png" });

    // A stale key is ignored.
    list.setCurrentItem(nullptr);
    QMetaObject::invokeMethod(&list, "loaded", Q_ARG(QString, "stale"), Q_ARG(QImage, QImage(5, 5, QImage::Format_RGB32)));
}

// A long list is made a slice at a time: a selection asked meanwhile is made
// at its end, entries left out never show, and a list set again meanwhile
// replaces it whole.
void TestResourcePreviews::longListMadeInSlices()
{
    QVector<PreviewEntry> entries;
    for (int i = 0; i < 300; ++i)
        entries.append({QStringLiteral("Page %1").arg(i), QStringLiteral("p%1").arg(i), QString()});
    entries.insert(150, {QStringLiteral("Unreadable"), QStringLiteral("gone"), QString()});
    SlowPreview list;
    QVERIFY(list.setEntries(entries, 1));
    QVERIFY(list.isFilling());
    QVERIFY(list.count() < 300);
    list.selectKeys({QStringLiteral("p299")});
    QTRY_VERIFY(!list.isFilling());
    QCOMPARE(list.count(), 300);
    QCOMPARE(list.selectedKeys(), QStringList{QStringLiteral("p299")});
    QVERIFY(!list.findItem(QStringLiteral("gone")));
    QCOMPARE(list.findItem(QStringLiteral("p151"))->text(), QStringLiteral("Page 151"));
    QCOMPARE(list.findItem(QStringLiteral("p151"))->path(), QStringLiteral("/nowhere/p151"));

    // Set again while filling: only the new entries show.
    QVERIFY(list.setEntries(entries, 2));
    QVERIFY(list.isFilling());
    const QVector<PreviewEntry> few{{QStringLiteral("One"), QStringLiteral("one"), QString()}};
    QVERIFY(list.setEntries(few, 3));
    QVERIFY(!list.isFilling());
    QTest::qWait(50);
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.item(0)->text(), QStringLiteral("One"));
}

void TestResourcePreviews::keysAreSignalled()
{
    PreviewImagesWidget list;
    QSignalSpy deleted(&list, &PreviewImagesWidget::sig_keyDelete);
    QSignalSpy returned(&list, &PreviewImagesWidget::sig_keyReturn);
    QTest::keyClick(&list, Qt::Key_Delete);
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Enter);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(returned.count(), 1);
}

void TestResourcePreviews::previewButtonGeometry_data()
{
    QTest::addColumn<QSize>("pixmap");
    QTest::addColumn<QSize>("button");
    QTest::addColumn<QRect>("drawn");
    QTest::newRow("snapshot") << QSize(400, 300) << QSize(111, 91) << QRect(4, 7, 103, 77);
    QTest::newRow("tiny button") << QSize(400, 300) << QSize(10, 10) << QRect(3, 3, 5, 5);
}

void TestResourcePreviews::previewButtonGeometry()
{
    QFETCH(QSize, pixmap);
    QFETCH(QSize, button);
    QFETCH(QRect, drawn);
    QCOMPARE(ImagePreview::thumbnailRect(pixmap, button), drawn);
}

void TestResourcePreviews::previewButtonLoads()
{
    QTemporaryDir dir;
    const QString path = writeImage(dir.path() + "/snap.png", QSize(400, 300));
    int clicks = 0;
    ImagePreview preview(nullptr, "footer", [&] { ++clicks; });
    QCOMPARE(preview.objectName(), QStringLiteral("footer"));
    preview.preferredSize = QSize(111, 91);
    QCOMPARE(preview.sizeHint(), QSize(111, 91));
    preview.resize(111, 91);
    preview.setImage(path, ImageTransformation());
    QTRY_COMPARE(preview.sourceSize(), QSize(400, 300));
    const QImage grabbed = preview.grab().toImage();
    // The thumbnail (red) fills its rectangle inside the black outline.
    QCOMPARE(grabbed.pixelColor(55, 45), QColor(Qt::red));
    QCOMPARE(grabbed.pixelColor(4, 45), QColor(Qt::black));
    QCOMPARE(grabbed.pixelColor(55, 7), QColor(Qt::black));
    QVERIFY(grabbed.pixelColor(55, 5) != QColor(Qt::red));
    preview.click();
    QCOMPARE(clicks, 1);
    preview.setImage(QString(), ImageTransformation());
    QCOMPARE(preview.sourceSize(), QSize(-1, -1));
    preview.preferredSize = QSize(0, 0);
    QCOMPARE(preview.sizeHint(), preview.QWidget::sizeHint());
}

QTEST_MAIN(TestResourcePreviews)
#include "test_resource_previews.moc"
