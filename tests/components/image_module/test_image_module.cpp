// The image component on the canvas, offscreen: fitting the component to a
// new picture or border, the frame shown while resizing, the composite's
// pixels, loads in the background (stale ones dropped), the least work for
// each change, and pictures dropped on it.
#include "CanvasFixture.h"
#include "ImageKindSite.h"

#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlModuleImage.h"
#include "core/painting/LargeImageWork.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"

#include <QComboBox>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QElapsedTimer>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QUndoStack>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

TmsrlModuleImage *moduleOf(WysiwygComponent *item)
{
    return item ? dynamic_cast<TmsrlModuleImage *>(item->module()) : nullptr;
}

TmsrlDataImage *dataOf(WysiwygComponent *item)
{
    return item ? dynamic_cast<TmsrlDataImage *>(item->componentData()) : nullptr;
}

// Gives the item's data a new state as an undoable property change, the way
// the inspector does.
template <typename Change>
void change(CanvasFixture &canvas, WysiwygComponent *item, Change edit)
{
    TmsrlDataImage copy;
    copy.fromXml(dataOf(item)->toXml(QStringLiteral("dump")), QStringLiteral("dump"));
    edit(copy);
    canvas.scene()->pushPropertiesChanged({ item }, { copy.toXml(QStringLiteral("dump")) });
}

// The pictures read, then composed: a component's first composition comes
// from the site's image workers, as when its page opens.
void waitForLoads(TmsrlModuleImage *module, int applied)
{
    QTRY_COMPARE_WITH_TIMEOUT(module->loadsApplied(), applied, 10000);
    module->siteImageWorkers()->waitForDone();
    QCoreApplication::processEvents();
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

} // namespace

class TestImageModule : public QObject
{
    Q_OBJECT
private slots:
    void framework();
    void newPictureFitsTheComponent_data();
    void newPictureFitsTheComponent();
    void borderGrowsAroundThePicture();
    void keepRatioFrame_data();
    void keepRatioFrame();
    void compositePixels();
    void featheredEdge();
    void shadowFallsToTheLowerRight();
    void staleLoadIsDropped();
    void pictureArrivesWhileQtsPoolIsBusy();
    void largePictureComposedInAWorker();
    void zeroInnerSizeAllocatesNothing();
    void referenceOutsideTheSiteNotRead();
    void missingPictureIsSaid_data();
    void missingPictureIsSaid();
    void leastWorkPerChange();
    void animatedGifDrawnAsIs();
    void droppedPictures();
};

void TestImageModule::framework()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    WysiwygComponent *item = canvas.addBox(20, 20, 100, 100, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    QVERIFY(module);
    QCOMPARE(module->sheetNames(),
             QStringList({ "InspectorImage_general", "InspectorHyperlink", "InspectorGeometry" }));
    QCOMPARE(module->title(), QStringLiteral("Image properties"));
    QVERIFY(module->canRotate());
    QVERIFY(!module->hasWebPreview());
    // An empty image says how to fill it.
    module->onDataChanged(QString());
    QCOMPARE(item->toolTip(), QStringLiteral("Double Click here to edit image"));
    QCOMPARE(item->minimumSize(), QSize(1, 1));
    change(canvas, item, [](TmsrlDataImage &d) { d.background().setBorderSize(4); });
    QCOMPARE(item->minimumSize(), QSize(9, 9));
    // Both pictures are published at the size they are shown at.
    QCOMPARE(dataOf(item)->roll_over.img.transformation().size(), QSize(92, 92));
    QVERIFY(!module->acceptsMimeData(nullptr));

    // Inserted from the menu by its class name, undoably.
    const int before = int(canvas.scene()->componentItems().size());
    WysiwygComponent *inserted = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataImage"));
    QVERIFY(moduleOf(inserted));
    QCOMPARE(dataOf(inserted)->geometry().size, QSize(100, 100));
    QCOMPARE(int(canvas.scene()->componentItems().size()), before + 1);
    canvas.scene()->undoStack()->undo();
    QCOMPARE(int(canvas.scene()->componentItems().size()), before);
    canvas.scene()->undoStack()->redo();
    QCOMPARE(int(canvas.scene()->componentItems().size()), before + 1);
}

// Choosing a picture turns keep-ratio on and gives the component the
// picture's proportions inside its area (200 x 200 for a small one), never
// larger than the picture, its turned centre in place and on the page.
void TestImageModule::newPictureFitsTheComponent_data()
{
    QTest::addColumn<QRect>("before");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("after");
    QTest::newRow("small component") << QRect(300, 200, 100, 100) << 0 << QSize(640, 480) << QRect(250, 175, 200, 150);
    QTest::newRow("large component") << QRect(300, 200, 300, 300) << 0 << QSize(640, 480) << QRect(300, 237, 300, 225);
    QTest::newRow("one side above 199") << QRect(300, 100, 199, 250) << 0 << QSize(640, 480) << QRect(300, 150, 199, 149);
    QTest::newRow("never enlarged") << QRect(300, 200, 300, 300) << 0 << QSize(120, 80) << QRect(390, 310, 120, 80);
    QTest::newRow("near the right edge") << QRect(700, 10, 100, 100) << 0 << QSize(640, 480) << QRect(600, 0, 200, 150);
    QTest::newRow("near the bottom") << QRect(100, 560, 100, 100) << 0 << QSize(640, 480) << QRect(50, 450, 200, 150);
    QTest::newRow("turned a quarter") << QRect(300, 200, 100, 100) << 90 << QSize(640, 480) << QRect(275, 150, 200, 150);
}

void TestImageModule::newPictureFitsTheComponent()
{
    QFETCH(QRect, before);
    QFETCH(int, rotation);
    QFETCH(QSize, picture);
    QFETCH(QRect, after);
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    WysiwygComponent *item = canvas.addBox(before.x(), before.y(), before.width(), before.height(),
                                           QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    TmsrlDataImage *data = dataOf(item);
    data->geometry().pos = before.topLeft();
    data->geometry().size = before.size();
    data->geometry().rot = rotation;
    data->geometry().kp_ratio = false;
    auto copy = data->cloneAs<TmsrlDataImage>();
    copy->roll_over.setImage(QStringLiteral("chosen.jpg"));

    PickerImageWidget picker;
    picker.setObjectName(QStringLiteral("bt_image_0"));
    picker.setSourceSize(picture);
    QVERIFY(module->applyPropertyChange(&picker, data, copy.get()));
    QCOMPARE(QRect(copy->geometry().pos, copy->geometry().size), after);
    QVERIFY(copy->geometry().kp_ratio);
    QCOMPARE(copy->geometry().size_kp_ratio, picture);

    // Another sender does not know the picture's size: the stored ratio
    // applies, and a change of nothing that matters changes nothing.
    auto same = data->cloneAs<TmsrlDataImage>();
    QVERIFY(!module->applyPropertyChange(nullptr, data, same.get()));
    QCOMPARE(same->geometry().size, data->geometry().size);
}

void TestImageModule::borderGrowsAroundThePicture()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    WysiwygComponent *item = canvas.addBox(300, 200, 100, 100, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    TmsrlDataImage *data = dataOf(item);
    data->geometry().pos = QPoint(300, 200);
    auto copy = data->cloneAs<TmsrlDataImage>();
    copy->background().setBorderSize(5);
    QComboBox borders;
    borders.setObjectName(QStringLiteral("cb_border_size"));
    QVERIFY(module->applyPropertyChange(&borders, data, copy.get()));
    QCOMPARE(QRect(copy->geometry().pos, copy->geometry().size), QRect(295, 195, 110, 110));

    // Keep-ratio turned on snaps the component to the reference proportions.
    auto snapped = data->cloneAs<TmsrlDataImage>();
    snapped->geometry().kp_ratio = false;
    data->geometry().kp_ratio = false;
    snapped->geometry().kp_ratio = true;
    snapped->geometry().size_kp_ratio = QSize(400, 100);
    data->geometry().size = QSize(300, 300);
    snapped->geometry().size = QSize(300, 300);
    QVERIFY(module->applyPropertyChange(nullptr, data, snapped.get()));
    QCOMPARE(snapped->geometry().size, QSize(300, 75));
    QCOMPARE(snapped->geometry().pos, QPoint(300, 312));
}

// While a handle is dragged, the picture shows at the reference proportions,
// anchored at the corner opposite the handle.
void TestImageModule::keepRatioFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("ratio");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QRect>("frame");
    const QSize wide(300, 300);
    const QSize ratio(100, 200);
    QTest::newRow("top-left") << wide << ratio << 0 << 0 << QRect(150, 0, 150, 300);
    QTest::newRow("top") << wide << ratio << 0 << 1 << QRect(0, 0, 150, 300);
    QTest::newRow("right") << wide << ratio << 0 << 3 << QRect(0, 0, 150, 300);
    QTest::newRow("bottom-left") << wide << ratio << 0 << 6 << QRect(150, 0, 150, 300);
    const QSize tall(200, 300);
    const QSize square(100, 100);
    QTest::newRow("tall top-left, border") << tall << square << 10 << 0 << QRect(0, 100, 200, 200);
    QTest::newRow("tall top-right, border") << tall << square << 10 << 2 << QRect(0, 100, 200, 200);
    QTest::newRow("tall bottom, border") << tall << square << 10 << 5 << QRect(0, 0, 200, 200);
    QTest::newRow("tall left, border") << tall << square << 10 << 7 << QRect(0, 0, 200, 200);
}

void TestImageModule::keepRatioFrame()
{
    QFETCH(QSize, size);
    QFETCH(QSize, ratio);
    QFETCH(int, border);
    QFETCH(int, handle);
    QFETCH(QRect, frame);
    QCOMPARE(TmsrlModuleImage::keepRatioFrame(size, ratio, border, QSize(1, 1), handle), frame);
    // Never below the item's minimum size.
    QCOMPARE(TmsrlModuleImage::keepRatioFrame(QSize(50, 50), QSize(100, 1), 0, QSize(10, 10), 4).size(),
             QSize(50, 10));
}

// Border colour at the edge, the picture inside, transparent rounded
// corners, the opacity applied to what is shown only; the picture is
// decoded at the inner size.
void TestImageModule::compositePixels()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    const QString ref = site.writePicture(QStringLiteral("red.png"), QSize(640, 480), Qt::red);
    WysiwygComponent *item = canvas.addBox(20, 20, 100, 60, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    change(canvas, item, [&](TmsrlDataImage &d) {
        d.roll_over.setImage(ref);
        d.background().setBorderSize(5);
        d.background().borderColor().setColor(Qt::blue);
        d.background().setCornerSize(20);
        d.roll_over.opacity = 50;
    });
    waitForLoads(module, 1);
    QCOMPARE(module->picture().size(), QSize(90, 50));
    const QImage composite = module->composite();
    QCOMPARE(composite.size(), QSize(100, 60));
    QCOMPARE(alphaAt(composite, 0, 0), 0);
    QCOMPARE(alphaAt(composite, 99, 59), 0);
    QCOMPARE(QColor(composite.pixel(50, 2)), QColor(Qt::blue));
    QCOMPARE(QColor(composite.pixel(50, 30)), QColor(Qt::red));
    QCOMPARE(alphaAt(composite, 50, 30), 255);
    const int shown = alphaAt(module->shownImage(), 50, 30);
    QVERIFY2(shown > 115 && shown < 140, qPrintable(QString::number(shown)));
    // Drawn over a white page: the corners show the page, not a dark box.
    QImage page(100, 60, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    module->paint(&painter);
    painter.end();
    QCOMPARE(page.pixel(0, 0), QColor(Qt::white).rgba());
    QCOMPARE(page.pixel(99, 59), QColor(Qt::white).rgba());
    const QColor middle = page.pixel(50, 30); // half red over white
    QVERIFY2(middle.red() > 245 && middle.green() > 110 && middle.green() < 145, qPrintable(middle.name()));
}

void TestImageModule::featheredEdge()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    const QString ref = site.writePicture(QStringLiteral("red.jpg"), QSize(50, 50), Qt::red);
    WysiwygComponent *item = canvas.addBox(20, 20, 100, 100, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    change(canvas, item, [&](TmsrlDataImage &d) {
        d.roll_over.setImage(ref);
        d.background().setBorderBlur(10);
    });
    waitForLoads(module, 1);
    const QImage composite = module->composite();
    // The alpha rises from the edge towards the inside.
    const int edge = alphaAt(composite, 1, 50);
    const int near = alphaAt(composite, 12, 50);
    const int inside = alphaAt(composite, 50, 50);
    QVERIFY2(edge < near && near < inside, qPrintable(QStringLiteral("%1 %2 %3").arg(edge).arg(near).arg(inside)));
    QCOMPARE(inside, 255);
    QVERIFY(edge < 40);
}

void TestImageModule::shadowFallsToTheLowerRight()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    const QString ref = site.writePicture(QStringLiteral("red.jpg"), QSize(50, 50), Qt::red);
    WysiwygComponent *item = canvas.addBox(20, 20, 80, 60, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    change(canvas, item, [&](TmsrlDataImage &d) { d.roll_over.setImage(ref); });
    waitForLoads(module, 1);
    QVERIFY(module->shadow().isNull());
    const int compositesBefore = module->compositesBuilt();
    change(canvas, item, [&](TmsrlDataImage &d) { d.type_effect = TmsrlDataImage::ShadowEffect; });
    QCOMPARE(module->compositesBuilt(), compositesBefore);
    QCOMPARE(module->shadow().size(), QSize(92, 72));

    QImage canvasImage(120, 100, QImage::Format_ARGB32_Premultiplied);
    canvasImage.fill(Qt::transparent);
    {
        QPainter painter(&canvasImage);
        painter.translate(20, 20);
        module->paint(&painter);
    }
    // Right of and below the picture the shadow shows; left of and above it
    // much less.
    const int right = alphaAt(canvasImage, 20 + 81, 20 + 30);
    const int below = alphaAt(canvasImage, 20 + 40, 20 + 61);
    const int left = alphaAt(canvasImage, 20 - 3, 20 + 30);
    QVERIFY2(right > 0 && below > 0 && left < right,
             qPrintable(QStringLiteral("%1 %2 %3").arg(right).arg(below).arg(left)));
    const QColor grey = QColor::fromRgba(canvasImage.pixel(20 + 81, 20 + 30));
    QCOMPARE(grey.red(), grey.blue());
}

// Qt's painting splits large fills over its global pool and waits for them:
// a picture read there would wait behind them, and they behind it. With
// every thread of that pool held, the picture still arrives. Only the
// module's own queued calls are delivered meanwhile: a paint of the window
// would wait for the held pool.
void TestImageModule::pictureArrivesWhileQtsPoolIsBusy()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    const QString ref = site.writePicture(QStringLiteral("held.png"), QSize(40, 40), Qt::blue);
    WysiwygComponent *item = canvas.addBox(20, 20, 60, 60, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    QCoreApplication::processEvents();
    const int applied = module->loadsApplied();

    QThreadPool *qtPool = QThreadPool::globalInstance();
    const int threads = qtPool->maxThreadCount();
    QSemaphore started;
    QSemaphore release;
    for (int i = 0; i < threads; ++i) {
        qtPool->start([&] {
            started.release();
            release.acquire();
        });
    }
    started.acquire(threads);
    dataOf(item)->roll_over.setImage(ref);
    module->reloadImage(dataOf(item));
    QElapsedTimer waited;
    waited.start();
    while (module->loadsApplied() == applied && waited.elapsed() < 10000) {
        QCoreApplication::sendPostedEvents(module, QEvent::MetaCall);
        QThread::msleep(5);
    }
    const bool arrived = module->loadsApplied() > applied;
    release.release(threads);
    qtPool->waitForDone();
    QVERIFY(arrived);
    canvas.waitForDrawing();
    QCOMPARE(QColor(module->composite().pixel(30, 30)), QColor(Qt::blue));
}

// Loads started one after the other: only the last one's picture shows,
// whatever order they finish in.
void TestImageModule::staleLoadIsDropped()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    const QString big = site.writePicture(QStringLiteral("big.png"), QSize(2000, 1500), Qt::green);
    const QString small = site.writePicture(QStringLiteral("small.png"), QSize(10, 10), Qt::blue);
    WysiwygComponent *item = canvas.addBox(20, 20, 100, 100, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    TmsrlDataImage *data = dataOf(item);
    const int started = module->loadsStarted();
    data->roll_over.setImage(big);
    module->reloadImage(data);
    data->roll_over.setImage(small);
    module->reloadImage(data);
    QCOMPARE(module->loadsStarted(), started + 2);
    waitForLoads(module, 1);
    imageWorkers(&site.project)->waitForDone(10000);
    QTest::qWait(100);
    QCOMPARE(module->loadsApplied(), 1);
    QCOMPARE(QColor(module->composite().pixel(50, 50)), QColor(Qt::blue));
}

// A picture component past a million pixels is composed in a worker: the
// canvas shows a veil where it goes until it comes, then the picture with its
// border and shadow.
void TestImageModule::largePictureComposedInAWorker()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    const QString ref = site.writePicture(QStringLiteral("green.png"), QSize(1500, 1000), Qt::green);
    WysiwygComponent *item = canvas.addBox(0, 0, 1500, 1000, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    TmsrlDataImage *data = dataOf(item);
    data->type_effect = TmsrlDataImage::ShadowEffect;
    data->background().setBorderSize(2);
    data->roll_over.setImage(ref);
    module->reloadImage(data);
    QImage target(1520, 1020, QImage::Format_ARGB32_Premultiplied);
    const auto painted = [&] {
        target.fill(Qt::white);
        QPainter painter(&target);
        module->paint(&painter);
    };
    if (module->shownImage().isNull()) {
        painted();
        const QColor veiled = target.pixel(750, 500);
        QVERIFY(veiled != QColor(Qt::white));
        QVERIFY(veiled != QColor(Qt::green));
    }
    QTRY_COMPARE_WITH_TIMEOUT(module->shownImage().size(), QSize(1500, 1000), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QColor(module->composite().pixel(750, 500)) == QColor(Qt::green), 20000);
    QCOMPARE(module->shadow().size(), QSize(1512, 1012));
    painted();
    QCOMPARE(QColor(target.pixel(750, 500)), QColor(Qt::green));
}

// A border wider than half the component (read from a file) leaves no
// picture area: nothing is read or allocated for it.
void TestImageModule::zeroInnerSizeAllocatesNothing()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    const QString ref = site.writePicture(QStringLiteral("red.jpg"), QSize(50, 50), Qt::red);
    WysiwygComponent *item = canvas.addBox(20, 20, 40, 40, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    const int started = module->loadsStarted();
    change(canvas, item, [&](TmsrlDataImage &d) {
        d.roll_over.setImage(ref);
        d.background().setBorderSize(20);
    });
    QCOMPARE(module->loadsStarted(), started);
    QVERIFY(module->picture().isNull());
    canvas.waitForDrawing();
    QCOMPARE(module->composite().size(), QSize(40, 40));
    QImage target(60, 60, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    module->paint(&painter);
}

// A page file may name a picture outside the images folder: it is not read.
void TestImageModule::referenceOutsideTheSiteNotRead()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    QTemporaryDir elsewhere;
    QImage outside(20, 20, QImage::Format_RGB32);
    outside.fill(Qt::red);
    outside.save(elsewhere.filePath(QStringLiteral("secret.png")));
    WysiwygComponent *item = canvas.addBox(20, 20, 40, 40, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    TmsrlDataImage *data = dataOf(item);
    const int started = module->loadsStarted();
    for (const QString &ref : { QStringLiteral("../../secret.png"), elsewhere.filePath(QStringLiteral("secret.png")) }) {
        data->roll_over.setImage(ref);
        module->reloadImage(data);
        QCOMPARE(module->loadsStarted(), started);
        QVERIFY(module->picture().isNull());
    }
}

void TestImageModule::missingPictureIsSaid_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the file's bytes; empty: no file
    QTest::newRow("file gone") << QByteArray();
    QTest::newRow("file damaged") << QByteArray("not a picture at all");
}

// A frame whose picture cannot be read says so, naming the picture, where
// the user sees the empty frame; the picture back, the notice goes.
void TestImageModule::missingPictureIsSaid()
{
    QFETCH(QByteArray, bytes);
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    WysiwygComponent *item = canvas.addBox(20, 20, 120, 80, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    const QString ref = QStringLiteral("holiday.jpg");
    if (!bytes.isEmpty()) {
        QDir().mkpath(site.imagesFolder());
        QFile file(site.imagesFolder() + ref);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QSize size = dataOf(item)->geometry().size;
    const auto painted = [&] {
        QImage target(size, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        module->paint(&painter);
        painter.end();
        return target;
    };
    int applied = module->loadsApplied();
    change(canvas, item, [&](TmsrlDataImage &d) { d.roll_over.setImage(ref); });
    waitForLoads(module, ++applied);
    QVERIFY(module->picture().isNull());
    QVERIFY2(module->missingPictureNotice().contains(ref), qPrintable(module->missingPictureNotice()));
    // Drawn: without the notice the frame (no border) is all transparent.
    const QImage shown = painted();
    bool drawn = false;
    for (int y = 0; y < shown.height() && !drawn; ++y)
        for (int x = 0; x < shown.width() && !drawn; ++x)
            drawn = qAlpha(shown.pixel(x, y)) > 0;
    QVERIFY(drawn);

    site.writePicture(ref, QSize(120, 80), Qt::green);
    module->reloadImage(dataOf(item));
    waitForLoads(module, ++applied);
    QVERIFY(!module->picture().isNull());
    QVERIFY(module->missingPictureNotice().isEmpty());
}

// An opacity change re-applies the opacity only, a border colour
// recomposites without reading the file, a new picture reads it; undo too.
void TestImageModule::leastWorkPerChange()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    const QString first = site.writePicture(QStringLiteral("one.jpg"), QSize(50, 50), Qt::red);
    const QString second = site.writePicture(QStringLiteral("two.jpg"), QSize(50, 50), Qt::blue);
    WysiwygComponent *item = canvas.addBox(20, 20, 100, 100, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    change(canvas, item, [&](TmsrlDataImage &d) { d.roll_over.setImage(first); });
    waitForLoads(module, 1);

    int loads = module->loadsStarted();
    int composites = module->compositesBuilt();
    change(canvas, item, [](TmsrlDataImage &d) { d.roll_over.opacity = 30; });
    QCOMPARE(module->loadsStarted(), loads);
    QCOMPARE(module->compositesBuilt(), composites);
    QVERIFY(alphaAt(module->shownImage(), 50, 50) < 100);

    change(canvas, item, [](TmsrlDataImage &d) { d.background().borderColor().setColor(Qt::green); });
    QCOMPARE(module->loadsStarted(), loads);
    QCOMPARE(module->compositesBuilt(), composites + 1);

    change(canvas, item, [&](TmsrlDataImage &d) { d.roll_over.setImage(second); });
    QCOMPARE(module->loadsStarted(), loads + 1);
    waitForLoads(module, 2);
    QVERIFY(QColor(module->composite().pixel(50, 50)).blue() > 200);

    // The property changes of one component merge into one undo step: undo
    // takes the picture away (nothing to read), redo reads it again.
    canvas.scene()->undoStack()->undo();
    QVERIFY(!dataOf(item)->roll_over.img.hasRef());
    QCOMPARE(module->loadsStarted(), loads + 1);
    canvas.scene()->undoStack()->redo();
    QCOMPARE(module->loadsStarted(), loads + 2);
    waitForLoads(module, 3);
    QVERIFY(QColor(module->composite().pixel(50, 50)).blue() > 200);
}

void TestImageModule::animatedGifDrawnAsIs()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    const QString ref = site.writePicture(QStringLiteral("anim.gif"), QSize(20, 20), Qt::red);
    WysiwygComponent *item = canvas.addBox(20, 20, 60, 60, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    change(canvas, item, [&](TmsrlDataImage &d) {
        d.roll_over.setImage(ref);
        d.has_animated_gif = true;
        d.roll_over.opacity = 20;
        d.type_effect = TmsrlDataImage::ShadowEffect;
    });
    waitForLoads(module, 1);
    QVERIFY(!module->canRotate());
    QImage target(100, 100, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        painter.translate(20, 20);
        module->paint(&painter);
    }
    // Full opacity, no shadow.
    QCOMPARE(alphaAt(target, 50, 50), 255);
    QCOMPARE(alphaAt(target, 20 + 63, 50), 0);
}

// One dropped picture becomes the normal picture, undoably and without
// resizing; two stay in the library and leave the component as it was.
void TestImageModule::droppedPictures()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    QTemporaryDir outside;
    const auto picture = [&](const QString &name, const QColor &color) {
        QImage image(64, 32, QImage::Format_RGB32);
        image.fill(color);
        const QString path = outside.filePath(name);
        image.save(path);
        return QUrl::fromLocalFile(path);
    };
    WysiwygComponent *item = canvas.addBox(20, 20, 100, 100, QStringLiteral("TmsrlDataImage"));
    TmsrlModuleImage *module = moduleOf(item);
    const int undoSteps = canvas.scene()->undoStack()->count();

    QMimeData two;
    two.setUrls({ picture(QStringLiteral("a.png"), Qt::red), picture(QStringLiteral("b.png"), Qt::blue) });
    QVERIFY(module->acceptsMimeData(&two));
    QGraphicsSceneDragDropEvent dropTwo(QEvent::GraphicsSceneDrop);
    dropTwo.setMimeData(&two);
    module->dropMimeData(&dropTwo);
    QVERIFY(!dataOf(item)->roll_over.img.hasRef());
    QCOMPARE(canvas.scene()->undoStack()->count(), undoSteps);
    QCOMPARE(QDir(site.imagesFolder()).entryList(QDir::Files, QDir::Name).size()
                 + QDir(site.imagesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 0,
             true);

    QMimeData one;
    one.setUrls({ picture(QStringLiteral("c.png"), Qt::green) });
    QGraphicsSceneDragDropEvent dropOne(QEvent::GraphicsSceneDrop);
    dropOne.setMimeData(&one);
    module->dropMimeData(&dropOne);
    TmsrlDataImage *data = dataOf(item);
    QVERIFY(data->roll_over.img.hasRef());
    QVERIFY(QFileInfo::exists(site.imagesFolder() + data->roll_over.img.ref()));
    QCOMPARE(data->geometry().size_kp_ratio, QSize(64, 32));
    QCOMPARE(data->geometry().size, QSize(100, 100));
    QCOMPARE(canvas.scene()->undoStack()->count(), undoSteps + 1);
    canvas.scene()->undoStack()->undo();
    QVERIFY(!dataOf(item)->roll_over.img.hasRef());
}

QTEST_MAIN(TestImageModule)
#include "test_image_module.moc"
