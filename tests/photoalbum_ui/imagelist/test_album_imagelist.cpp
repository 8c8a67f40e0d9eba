// The album's image list: one row per picture in album order, thumbnails
// decoded in the loader's thread and centred on white, kept with their site
// for the very file, rotation and size they were made of, late results of an
// earlier pass dropped, and the keys and selection helpers the general sheet
// relies on.
#include "ImageKindSite.h"

#include "components/photoalbum/PhotoAlbumImageCollection.h"
#include "components/photoalbum/ui/PhotoAlbumImagesView.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "project/core/WebProject.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

namespace {

PhotoAlbumImageCollection albumOf(const QStringList &names)
{
    PhotoAlbumImageCollection images;
    for (const QString &name : names) {
        PhotoAlbumImage image;
        image.setImageName(name);
        images.append(image);
    }
    return images;
}

// The colour at the middle of a row's thumbnail; invalid without one.
QColor thumbnailColour(const PhotoAlbumImagesView &view, int row)
{
    const QIcon icon = view.item(row)->icon();
    if (icon.isNull())
        return QColor();
    const QImage image = icon.pixmap(view.iconSize()).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A picture written again under its name, as a user replaces it: another
// modification time than the one it had (a second later, whatever the
// file system's resolution).
void replacePicture(ImageKindSite &site, const QString &name, const QSize &size, const QColor &colour)
{
    const QString path = site.imagesFolder() + name;
    const QDateTime before = QFileInfo(path).lastModified();
    site.writePicture(name, size, colour);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(before.addSecs(2), QFileDevice::FileModificationTime));
}

bool allRowsHaveIcons(const PhotoAlbumImagesView &view)
{
    for (int row = 0; row < view.count(); ++row) {
        if (view.item(row)->icon().isNull())
            return false;
    }
    return true;
}

// Records the jobs a view hands to its loader and delivers results by hand.
class RecordingLoader : public PhotoAlbumImageLoader
{
public:
    using PhotoAlbumImageLoader::PhotoAlbumImageLoader;
    void load(const QVector<PhotoAlbumLoadJob> &jobs, bool threaded) override
    {
        lastJobs = jobs;
        lastThreaded = threaded;
        ++loads;
    }
    void stop() override { ++stops; }
    QVector<PhotoAlbumLoadJob> lastJobs;
    bool lastThreaded = false;
    int loads = 0;
    int stops = 0;
};

RecordingLoader *recorder = nullptr;

} // namespace

class TestAlbumImageList : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { PhotoAlbumPreviewLoader::install(); }
    void rowsFollowTheAlbum();
    void loadJobs_data();
    void loadJobs();
    void thumbnailsCentredOnWhiteAndCached();
    void lateResultsOfAnEarlierPassAreDropped();
    void rotationIsPartOfTheCacheKey();
    void sitesKeepTheirOwnThumbnails();
    void closedSiteKeepsNoThumbnail();
    void selectImagesByName_data();
    void selectImagesByName();
    void keys();
};

void TestAlbumImageList::rowsFollowTheAlbum()
{
    ImageKindSite site;
    PhotoAlbumImagesView view;
    view.setSite(&site.project);
    view.setImages(albumOf({QStringLiteral("b.png"), QStringLiteral("a.png"), QStringLiteral("b.png")}));
    QCOMPARE(view.count(), 3);
    QCOMPARE(view.imageItem(0)->name(), QStringLiteral("b.png"));
    QCOMPARE(view.imageItem(1)->data(Qt::UserRole).toString(), QStringLiteral("a.png"));
    QCOMPARE(int(view.imageItem(0)->flags()), 53);
    QCOMPARE(view.itemByName(QStringLiteral("b.png")), view.imageItem(0));
    QCOMPARE(view.itemByName(QStringLiteral("B.png")), nullptr);
    view.setImages(PhotoAlbumImageCollection());
    QCOMPARE(view.count(), 0);
}

void TestAlbumImageList::loadJobs_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("cachedFirst");
    QTest::addColumn<QStringList>("expectedKeys");
    QTest::newRow("every row") << 0 << false << QStringList{"a.png", "b.png", "c.png"};
    QTest::newRow("cached row skipped") << 0 << true << QStringList{"b.png", "c.png"};
    QTest::newRow("turned rows") << 90 << false << QStringList{"a.png", "b.png", "c.png"};
}

void TestAlbumImageList::loadJobs()
{
    QFETCH(int, rotation);
    QFETCH(bool, cachedFirst);
    QFETCH(QStringList, expectedKeys);
    ImageKindSite site;
    for (const char *name : {"a.png", "b.png", "c.png"})
        site.writePicture(QLatin1String(name), QSize(20, 10), Qt::red);
    PhotoAlbumUiServices::setLoaderFactory([](QObject *parent) -> PhotoAlbumImageLoader * {
        recorder = new RecordingLoader(parent);
        return recorder;
    });
    PhotoAlbumImageCollection images = albumOf({"a.png", "b.png", "c.png"});
    for (int i = 0; i < images.count(); ++i)
        images[i].rotate(-rotation);
    if (cachedFirst) {
        // An earlier list of the site showed a.png at that size and rotation.
        PhotoAlbumImagesView earlier;
        earlier.setSite(&site.project);
        earlier.thumbnailIconSize = QSize(60, 58);
        earlier.setIconSize(earlier.thumbnailIconSize);
        earlier.setImages(images);
        QImage red(20, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        emit recorder->loaded(recorder->lastJobs.value(0).key, red);
        QVERIFY(!earlier.imageItem(0)->icon().isNull());
    }
    PhotoAlbumImagesView view;
    view.setSite(&site.project);
    view.thumbnailIconSize = QSize(60, 58);
    view.thumbnailItemSize = QSize(60, 60);
    view.setImages(images);
    QVERIFY(recorder->lastThreaded);
    QStringList keys;
    for (const PhotoAlbumLoadJob &job : recorder->lastJobs) {
        keys << job.key.section(QLatin1Char('\n'), 1);
        QCOMPARE(job.path, site.imagesFolder() + keys.last());
        QCOMPARE(job.size, QSize(60, 58));
        QVERIFY(job.crop.isEmpty());
        QCOMPARE(job.rotation, rotation);
    }
    QCOMPARE(keys, expectedKeys);
    QCOMPARE(view.imageItem(0)->icon().isNull(), !cachedFirst);
    QCOMPARE(view.imageItem(1)->sizeHint(), QSize(60, 60));
}

void TestAlbumImageList::thumbnailsCentredOnWhiteAndCached()
{
    ImageKindSite site;
    PhotoAlbumPreviewLoader::install();
    site.writePicture(QStringLiteral("wide.png"), QSize(200, 50), Qt::red);
    site.writePicture(QStringLiteral("tall.jpg"), QSize(30, 120), Qt::blue);
    PhotoAlbumImagesView view;
    view.setSite(&site.project);
    view.setThumbnailSize(62);
    view.setImages(albumOf({"wide.png", "tall.jpg", "missing.png"}));
    QTRY_VERIFY(!view.imageItem(0)->icon().isNull() && !view.imageItem(1)->icon().isNull());
    const QImage wide = view.imageItem(0)->icon().pixmap(QSize(62, 60)).toImage();
    QCOMPARE(wide.size(), QSize(62, 60));
    QCOMPARE(wide.pixelColor(31, 2), QColor(Qt::white));   // above the band
    QCOMPARE(wide.pixelColor(31, 30), QColor(Qt::red));
    const QImage tall = view.imageItem(1)->icon().pixmap(QSize(62, 60)).toImage();
    QCOMPARE(tall.pixelColor(3, 30), QColor(Qt::white));
    QVERIFY(tall.pixelColor(31, 30).blue() > 200);
    // A missing file keeps no icon and no message.
    QVERIFY(view.imageItem(2)->icon().isNull());

    // A rebuilt list shows the kept thumbnails at once, without reading
    // the files.
    view.setImages(albumOf({"wide.png"}));
    QCOMPARE(thumbnailColour(view, 0), QColor(Qt::red));

    // A picture replaced under its name is read again.
    replacePicture(site, QStringLiteral("wide.png"), QSize(200, 50), Qt::green);
    view.setImages(albumOf({"wide.png"}));
    QVERIFY(view.imageItem(0)->icon().isNull());
    QTRY_COMPARE(thumbnailColour(view, 0), QColor(Qt::green));

    // Another size is drawn anew: the file is read again (and is gone).
    QFile::remove(site.imagesFolder() + QStringLiteral("wide.png"));
    view.setThumbnailSize(80);
    QVERIFY(view.imageItem(0)->icon().isNull());
    QTest::qWait(100);
    QVERIFY(view.imageItem(0)->icon().isNull());
}

void TestAlbumImageList::lateResultsOfAnEarlierPassAreDropped()
{
    ImageKindSite site;
    PhotoAlbumUiServices::setLoaderFactory([](QObject *parent) -> PhotoAlbumImageLoader * {
        recorder = new RecordingLoader(parent);
        return recorder;
    });
    PhotoAlbumImagesView view;
    view.setSite(&site.project);
    view.setThumbnailSize(40);
    view.setImages(albumOf({"a.png"}));
    const PhotoAlbumLoadJob old = recorder->lastJobs.value(0);
    // The list is reloaded (another size) before the first result comes.
    view.setThumbnailSize(60);
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    emit recorder->loaded(old.key, red);
    QVERIFY(view.imageItem(0)->icon().isNull());
    emit recorder->loaded(recorder->lastJobs.value(0).key, red);
    QVERIFY(!view.imageItem(0)->icon().isNull());
    // Results for a row that is gone are dropped too.
    view.setImages(albumOf({"b.png"}));
    emit recorder->loaded(recorder->lastJobs.value(0).key.section('\n', 0, 0) + "\na.png", red);
    QVERIFY(view.imageItem(0)->icon().isNull());
    QVERIFY(recorder->stops >= 3);
}

void TestAlbumImageList::rotationIsPartOfTheCacheKey()
{
    ImageKindSite site;
    PhotoAlbumPreviewLoader::install();
    site.writePicture(QStringLiteral("p.png"), QSize(40, 20), Qt::green);
    PhotoAlbumImageCollection images = albumOf({"p.png"});
    PhotoAlbumImagesView view;
    view.setSite(&site.project);
    view.setThumbnailSize(50);
    view.setImages(images);
    QTRY_VERIFY(allRowsHaveIcons(view));
    // Turned, the picture is drawn anew; turned back, the first one shows at once.
    images[0].rotate(-90);
    view.setImages(images);
    QVERIFY(view.imageItem(0)->icon().isNull());
    QTRY_VERIFY(allRowsHaveIcons(view));
    images[0].rotate(90);
    view.setImages(images);
    QVERIFY(!view.imageItem(0)->icon().isNull());
}

// Two sites with pictures of the same name (a camera's): each list shows
// its own site's picture, whichever was shown before.
void TestAlbumImageList::sitesKeepTheirOwnThumbnails()
{
    PhotoAlbumPreviewLoader::install();
    ImageKindSite first;
    first.writePicture(QStringLiteral("IMG_0001.JPG"), QSize(40, 30), Qt::red);
    ImageKindSite second;
    second.writePicture(QStringLiteral("IMG_0001.JPG"), QSize(40, 30), Qt::blue);
    for (ImageKindSite *site : {&first, &second, &first}) {
        PhotoAlbumImagesView view;
        view.setSite(&site->project);
        view.setThumbnailSize(50);
        view.setImages(albumOf({"IMG_0001.JPG"}));
        QTRY_VERIFY(allRowsHaveIcons(view));
        const QColor colour = thumbnailColour(view, 0);
        if (site == &first)
            QVERIFY2(colour.red() > 200 && colour.blue() < 60, qPrintable(colour.name()));
        else
            QVERIFY2(colour.blue() > 200 && colour.red() < 60, qPrintable(colour.name()));
    }
}

// A site closed and opened again keeps no thumbnail of what its files were:
// a restore may bring back another picture with the name, size and
// modification time of the one shown.
void TestAlbumImageList::closedSiteKeepsNoThumbnail()
{
    PhotoAlbumPreviewLoader::install();
    ImageKindSite site;
    const QString path = site.imagesFolder() + site.writePicture(QStringLiteral("p.png"), QSize(40, 20), Qt::red);
    const QDateTime written = QFileInfo(path).lastModified();
    PhotoAlbumImagesView view;
    view.setSite(&site.project);
    view.setSite(&site.project);
    view.setThumbnailSize(50);
    view.setImages(albumOf({"p.png"}));
    QTRY_COMPARE(thumbnailColour(view, 0), QColor(Qt::red));

    QVERIFY(site.project.closeProject(0));
    site.writePicture(QStringLiteral("p.png"), QSize(40, 20), Qt::blue);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    QVERIFY(site.project.open(site.folder(), true));
    view.setImages(albumOf({"p.png"}));
    QVERIFY(view.imageItem(0)->icon().isNull());
    QTRY_COMPARE(thumbnailColour(view, 0), QColor(Qt::blue));
}

void TestAlbumImageList::selectImagesByName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");
    QTest::newRow("two rows, last becomes current") << QStringList{"c", "a"} << QList<int>{0, 2} << 0;
    QTest::newRow("no match clears, current stays none") << QStringList{"zz"} << QList<int>{} << -1;
    QTest::newRow("empty") << QStringList{} << QList<int>{} << -1;
}

void TestAlbumImageList::selectImagesByName()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    PhotoAlbumImagesView view;
    view.setImages(albumOf({"a", "b", "c"}));
    view.imageItem(1)->setSelected(true);
    view.setCurrentItem(nullptr);
    view.selectImages(names);
    QList<int> rows;
    for (int row = 0; row < view.count(); ++row) {
        if (view.item(row)->isSelected())
            rows << row;
    }
    QCOMPARE(rows, selected);
    QCOMPARE(view.currentRow(), current);
}

void TestAlbumImageList::keys()
{
    PhotoAlbumImagesView view;
    view.setImages(albumOf({"a", "b"}));
    QSignalSpy returns(&view, &PhotoAlbumImagesView::sig_keyReturn);
    QSignalSpy deletes(&view, &PhotoAlbumImagesView::sig_keyDelete);
    QSignalSpy doubles(&view, &PhotoAlbumImagesView::sig_keyDoubleClic);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Delete);
    QCOMPARE(returns.count(), 1);
    QCOMPARE(deletes.count(), 0);
    // A double click on a row reports it; one on the empty area (no item) does not.
    emit view.itemDoubleClicked(view.item(0));
    QCOMPARE(doubles.count(), 1);
    view.onItemDoubleClicked(nullptr);
    QCOMPARE(doubles.count(), 1);
}

QTEST_MAIN(TestAlbumImageList)
#include "test_album_imagelist.moc"
