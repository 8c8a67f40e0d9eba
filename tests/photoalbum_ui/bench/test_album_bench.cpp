// Adding 50, 200 and 500 pictures of 2000 x 1500 pixels to an album through
// its general sheet (the choice answered by a fake): the interface thread's
// time until the data and the list are filled, then the time until every
// list thumbnail has arrived from the loader's thread. Then albums of 500 to
// 5,000 small pictures: the interface thread's time to add them all and to
// move one picture up the list. Last, one repaint of a 1000 x 1000 album's
// selector from ordinary cells down to 1-pixel cells at -99 % spacing (10^10
// cells asked for): the time stays that of the pixels painted.
#include "BenchmarkSizes.h"
#include "CanvasFixture.h"
#include "ImageKindSite.h"

#include "components/photoalbum/PhotoAlbumDesign.h"
#include "components/photoalbum/PhotoAlbumLayoutSettings.h"
#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/ui/InspectorPhotoAlbum_general.h"
#include "components/photoalbum/ui/PhotoAlbumImagesView.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// A new album on the canvas (item), selected: its general sheet, whose "+"
// asks the chooser installed by the caller.
InspectorPhotoAlbum_general *selectedAlbumSheet(CanvasFixture &canvas, WysiwygComponent *&item)
{
    item = canvas.addBox(10, 10, 400, 320, QStringLiteral("TmsrlDataPhotoAlbum"));
    canvas.view()->reinitialize();
    item->setSelected(true);
    canvas.scene()->selectionChange(true);
    QCoreApplication::processEvents();
    return qobject_cast<InspectorPhotoAlbum_general *>(
        canvas.view()->inspector()->sheet(QStringLiteral("InspectorPhotoAlbum_general")));
}

// Saves count JPEG pictures of the given size in the site's images folder, each
// of its own colour (marked: with a white block placed per picture too, so that
// no two large files compress alike), and installs a chooser that answers them
// all. Returns their names, or fewer when one could not be saved.
QStringList offerPictures(ImageKindSite &site, int count, QSize size, const QString &prefix, bool marked)
{
    QImage picture(size, QImage::Format_RGB32);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        picture.fill(QColor::fromHsv(i * 7 % 360, 200, 200));
        if (marked)
            QPainter(&picture).fillRect(100 + i % 50, 100, 400, 300, Qt::white);
        const QString name = prefix + QStringLiteral("%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        if (!picture.save(site.imagesFolder() + name, "JPG", 80))
            break;
        names << name;
    }
    PhotoAlbumUiServices::setImagesChooser([names](QWidget *, const QString &, const QString &) { return names; });
    return names;
}

} // namespace

class TestAlbumBench : public QObject
{
    Q_OBJECT
private slots:
    void addPictures_data();
    void addPictures();
    void manyPicturesStayResponsive_data();
    void manyPicturesStayResponsive();
    void paintingAnyLayout_data();
    void paintingAnyLayout();
};

void TestAlbumBench::addPictures_data()
{
    QTest::addColumn<int>("count");
    for (int count : benchmarkSizes({50, 200, 500}, {}))
        QTest::newRow(qPrintable(QString::number(count))) << count;
}

void TestAlbumBench::addPictures()
{
    QFETCH(int, count);
    ImageKindSite site;
    PhotoAlbumPreviewLoader::install();
    const QStringList names = offerPictures(site, count, QSize(2000, 1500), QStringLiteral("p"), true);
    QCOMPARE(names.size(), count);
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    WysiwygComponent *item = nullptr;
    InspectorPhotoAlbum_general *sheet = selectedAlbumSheet(canvas, item);
    QVERIFY(sheet);
    PhotoAlbumImagesView *list = sheet->treeview_images;
    qint64 toData = 0;
    qint64 toThumbnails = 0;
    QBENCHMARK_ONCE {
        QElapsedTimer timer;
        timer.start();
        sheet->addImage();
        toData = timer.nsecsElapsed();
        auto allLoaded = [list, count] {
            if (list->count() != count)
                return false;
            for (int row = 0; row < list->count(); ++row) {
                if (list->item(row)->icon().isNull())
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allLoaded(), 600000);
        toThumbnails = timer.nsecsElapsed();
    }
    auto *data = static_cast<TmsrlDataPhotoAlbum *>(item->componentData());
    QCOMPARE(data->img_collection.count(), count);
    qInfo("%d pictures: data and list %.1f ms (%.3f ms per picture), all thumbnails %.1f ms (%.2f ms per picture)",
          count, toData / 1e6, toData / 1e6 / count, toThumbnails / 1e6, toThumbnails / 1e6 / count);
}

void TestAlbumBench::manyPicturesStayResponsive_data()
{
    QTest::addColumn<int>("count");
    for (int count : benchmarkSizes({500, 2000, 5000}, {}))
        QTest::newRow(qPrintable(QString::number(count))) << count;
}

void TestAlbumBench::manyPicturesStayResponsive()
{
    QFETCH(int, count);
    ImageKindSite site;
    PhotoAlbumPreviewLoader::install();
    const QStringList names = offerPictures(site, count, QSize(160, 120), QStringLiteral("m"), false);
    QCOMPARE(names.size(), count);
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    WysiwygComponent *item = nullptr;
    InspectorPhotoAlbum_general *sheet = selectedAlbumSheet(canvas, item);
    QVERIFY(sheet);
    PhotoAlbumImagesView *list = sheet->treeview_images;
    qint64 toAdd = 0;
    qint64 toMove = 0;
    QBENCHMARK_ONCE {
        QElapsedTimer timer;
        timer.start();
        sheet->addImage();
        QCoreApplication::processEvents();
        toAdd = timer.nsecsElapsed();
        list->setCurrentRow(count / 2);
        timer.restart();
        sheet->upCurrentImage();
        QCoreApplication::processEvents();
        toMove = timer.nsecsElapsed();
    }
    auto *data = static_cast<TmsrlDataPhotoAlbum *>(item->componentData());
    QCOMPARE(data->img_collection.count(), count);
    QCOMPARE(data->img_collection.imageNameAt(count / 2 - 1), names.at(count / 2));
    qInfo("%d pictures: adding them %.1f ms, moving one %.1f ms", count, toAdd / 1e6, toMove / 1e6);
}

void TestAlbumBench::paintingAnyLayout_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("spacing");
    QTest::newRow("40 px, 10 %") << 40 << 10;
    QTest::newRow("10 px, no spacing") << 10 << 0;
    QTest::newRow("3 px, no spacing") << 3 << 0;
    QTest::newRow("1 px, no spacing") << 1 << 0;
    QTest::newRow("1 px, -99 %") << 1 << -99;
}

void TestAlbumBench::paintingAnyLayout()
{
    QFETCH(int, side);
    QFETCH(int, spacing);
    PhotoAlbumLayoutSettings layout;
    layout.thumbnail_size = side;
    layout.thumbnail_size_is_percent = false;
    layout.selector_images_spacing = spacing;
    const PhotoAlbumDesign design;
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    int count = 0;
    QBENCHMARK {
        image.fill(Qt::white);
        QPainter painter(&image);
        layout.paintSelector(painter, design, image.rect(), &count);
    }
    QVERIFY(count > 0);
}

QTEST_MAIN(TestAlbumBench)
#include "test_album_bench.moc"
